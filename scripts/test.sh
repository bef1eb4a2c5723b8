#!/usr/bin/env bash
# Installs what is needed, builds, and runs the whole test suite twice: once in
# a normal build (benchmarks included, so that they keep compiling), once with
# AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"

bash scripts/install-deps.sh

echo "== normal build"
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEBRIK_BUILD_BENCHMARKS=ON
(cd build && ctest --output-on-failure --timeout 600)

echo "== AddressSanitizer + UndefinedBehaviorSanitizer build"
bash scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DZEBRIK_SANITIZE=ON
(cd build-asan && ctest --output-on-failure --timeout 900)
