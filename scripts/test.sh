#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Copyright 2026 The Zebrik Authors
# Installs what is needed, checks the layout of the sources, builds, and runs the whole test suite twice: once in
# a normal build (benchmarks included, so that they keep compiling; clang-tidy
# runs over its compile database), once with
# AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer. Then builds
# the libFuzzer targets with clang and runs each for a short smoke
# (ZEBRIK_FUZZ_SMOKE_SECONDS, default 20). Every build makes compiler warnings
# errors (-Wall -Wextra; Qt's and ZXing's headers are system headers).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"

bash scripts/install-deps.sh

phase() {
    echo "== $1 (${SECONDS}s so far)"
}

phase "source layout"
bash scripts/format.sh --check

phase "normal build"
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEBRIK_BUILD_BENCHMARKS=ON -DZEBRIK_WERROR=ON \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
(cd build && ctest --output-on-failure --timeout 600)

phase "static analysis"
# clang-tidy over the compile database of the normal build: about 7 minutes
# of processor time, under 4 on two idle cores.
bash scripts/tidy.sh build

phase "API reference"
bash scripts/docs.sh build

phase "AddressSanitizer + UndefinedBehaviorSanitizer build"
bash scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DZEBRIK_SANITIZE=ON -DZEBRIK_WERROR=ON
(cd build-asan && ctest --output-on-failure --timeout 900)

phase "libFuzzer smoke"
# A short run of every target from its seeds; any finding fails the run. The
# fixed seed makes a failure repeatable from a clean clone.
ZEBRIK_FUZZ_ARGS=${ZEBRIK_FUZZ_ARGS:--seed=1} bash scripts/fuzz.sh "${ZEBRIK_FUZZ_SMOKE_SECONDS:-20}"

phase "done"
