#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Copyright 2026 The Zebrik Authors
# Lays out every C++ source of the working tree (tracked, or new and not
# ignored) with clang-format 14 and the repository's .clang-format. With
# --check it changes nothing and fails, naming the files, when any source is
# not laid out so.
set -euo pipefail
cd "$(dirname "$0")/.."

format=$(command -v clang-format-14 || command -v clang-format)
mapfile -t sources < <(git ls-files --cached --others --exclude-standard '*.cpp' '*.h')

if [ "${1:-}" = "--check" ]; then
    if ! "$format" --dry-run -Werror "${sources[@]}" 2>/dev/null; then
        "$format" --dry-run "${sources[@]}" 2>&1 | grep -o '^[^:]*' | sort -u | sed 's/^/not formatted: /'
        echo "run: bash scripts/format.sh" >&2
        exit 1
    fi
    echo "format: ${#sources[@]} sources laid out as .clang-format says"
else
    "$format" -i "${sources[@]}"
fi
