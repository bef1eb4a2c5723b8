#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Copyright 2026 The Zebrik Authors
# Builds the video-scanner tests with clang and ThreadSanitizer into their own
# build folder and runs them: scripts/tsan.sh [DIR] (default build-tsan).
# Qt itself is not instrumented; scripts/tsan.supp lists, each with its
# reason, what that makes ThreadSanitizer misread inside Qt. One report is
# still left that no suppression can name without hiding our own accesses:
# QThreadPool threads of a JPEG conversion copying their shared name inside
# Qt Core (tst_videoscanner, the JPEG rows), so that test still fails here.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dir=$here/${1:-build-tsan}
# The tests with threads: tst_videoscannerframe reads frames on one thread,
# and its 2^28-pixel frame takes too long under the tool.
tests=(tst_videoscanner tst_videoscannerworker tst_videoplayback)

launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$here" -B "$dir" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" \
    -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread -DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=thread \
    -DZEBRIK_BUILD_TOOLS=OFF -DZEBRIK_BUILD_QML=OFF -DZEBRIK_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$dir" --target "${tests[@]}"

# Every report is printed, and a test with any fails (exit status 66);
# second_deadlock_stack: both stacks of a lock-order inversion.
export TSAN_OPTIONS="suppressions=$here/scripts/tsan.supp halt_on_error=0 exitcode=66 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
pattern=$(IFS='|'; echo "^(${tests[*]})\$")
(cd "$dir" && ctest --output-on-failure --timeout 900 -R "$pattern")
