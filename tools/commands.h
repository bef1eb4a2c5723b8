// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <QtCore/QStringList>

// Each subcommand takes its own arguments (the subcommand name first, as
// argv[0] of a program) and returns the process exit status:
// 0 success, 1 failure of the job, 2 usage error.
enum ExitStatus { ExitSuccess = 0, ExitFailure = 1, ExitUsage = 2, ExitUnreadable = 3 };

int runGenerate(const QStringList &arguments);
int runMeCard(const QStringList &arguments);
int runScan(const QStringList &arguments);
