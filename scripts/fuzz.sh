#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for SECONDS (default 30):
#   scripts/fuzz.sh [SECONDS] [TARGET...]
# Corpora grow in build-fuzz/corpus/TARGET; crashes land in build-fuzz/artifacts.
# Exits non-zero on the first finding.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
seconds=${1:-30}
shift || true

bash scripts/install-deps.sh
CXX=clang++ bash scripts/build.sh build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZEBRIK_BUILD_FUZZERS=ON -DZEBRIK_BUILD_TESTS=OFF -DZEBRIK_BUILD_TOOLS=OFF >/dev/null

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for binary in build-fuzz/fuzz/fuzz_*; do
        name=$(basename "$binary")
        [ "$name" = fuzz_seeds ] || targets+=("$name")
    done
fi

build-fuzz/fuzz/fuzz_seeds build-fuzz/seeds
mkdir -p build-fuzz/artifacts
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for target in "${targets[@]}"; do
    corpus=build-fuzz/corpus/$target
    mkdir -p "$corpus"
    seeds=build-fuzz/seeds/${target#fuzz_}
    [ -d "$seeds" ] && cp -n "$seeds"/* "$corpus"/ 2>/dev/null || true
    echo "== $target for ${seconds}s"
    "build-fuzz/fuzz/$target" "$corpus" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
        -max_len=65536 -artifact_prefix="build-fuzz/artifacts/$target-" -print_final_stats=1 2>&1 \
        | grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units|stat::peak_rss_mb|==[0-9]+==ERROR|SUMMARY|Done)' || true
    if ls build-fuzz/artifacts/"$target"-* >/dev/null 2>&1; then
        echo "$target: finding in build-fuzz/artifacts" >&2
        exit 1
    fi
done
