// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <QtCore/QList>

// The README's code blocks, as extractsnippets generates them.
struct ReadmeCppBlock
{
    int line;      // of the block's opening fence in README.md
    void (*run)(); // runs the block as a member function of a QObject
};

struct ReadmeQmlBlock
{
    int line;
    const char *source;
};

QList<ReadmeCppBlock> readmeCppBlocks();
QList<ReadmeQmlBlock> readmeQmlBlocks();
