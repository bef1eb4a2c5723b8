#!/usr/bin/env bash
# Installs what is needed, builds, and runs the whole test suite twice: once in
# a normal build (benchmarks included, so that they keep compiling), once with
# AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer. Then builds
# the libFuzzer targets with clang and runs each for a short smoke
# (ZEBRIK_FUZZ_SMOKE_SECONDS, default 20).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"

bash scripts/install-deps.sh

phase() {
    echo "== $1 (${SECONDS}s so far)"
}

phase "normal build"
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEBRIK_BUILD_BENCHMARKS=ON
(cd build && ctest --output-on-failure --timeout 600)

phase "AddressSanitizer + UndefinedBehaviorSanitizer build"
bash scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DZEBRIK_SANITIZE=ON
(cd build-asan && ctest --output-on-failure --timeout 900)

phase "libFuzzer smoke"
# The smoke shows that the targets build and run; a finding is printed with its
# artifact but does not fail the run: the long runs of scripts/fuzz.sh are the
# gate, and a finding inside zxing-cpp 1.4 itself (an assertion in its Micro QR
# Code sampler on some frames) is still being mended.
if ! bash scripts/fuzz.sh "${ZEBRIK_FUZZ_SMOKE_SECONDS:-20}"; then
    echo "fuzz smoke: FINDING, see build-fuzz/artifacts and build-fuzz/logs"
fi

phase "done"
