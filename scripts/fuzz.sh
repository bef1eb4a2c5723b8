#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Copyright 2026 The Zebrik Authors
# Builds the libFuzzer targets with clang and runs each for SECONDS (default 30):
#   scripts/fuzz.sh [SECONDS] [TARGET...]
# ZEBRIK_FUZZ_NO_BUILD=1 skips the build (to run a second target beside one
# already running); ZEBRIK_FUZZ_DIR names the build folder (default build-fuzz);
# ZEBRIK_FUZZ_ARGS adds libFuzzer flags (for instance -len_control=0).
# Corpora grow in DIR/corpus/TARGET, crashes land in DIR/artifacts, and the whole
# libFuzzer output of the last run of each target is in DIR/logs/TARGET.log.
# Exits non-zero on the first finding. The 30 s timeout leaves room for a
# loaded machine: one input normally takes milliseconds.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
seconds=${1:-30}
shift || true
dir=${ZEBRIK_FUZZ_DIR:-build-fuzz}

if [ "${ZEBRIK_FUZZ_NO_BUILD:-0}" != 1 ]; then
    bash scripts/install-deps.sh
    CXX=clang++ bash scripts/build.sh "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DZEBRIK_BUILD_FUZZERS=ON -DZEBRIK_BUILD_TESTS=OFF -DZEBRIK_BUILD_TOOLS=OFF >/dev/null
fi

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for binary in "$dir"/fuzz/fuzz_*; do
        name=$(basename "$binary")
        [ -f "$binary" ] && [ -x "$binary" ] && [ "$name" != fuzz_seeds ] && targets+=("$name")
    done
fi

"$dir"/fuzz/fuzz_seeds "$dir"/seeds
mkdir -p "$dir"/artifacts "$dir"/logs
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for target in "${targets[@]}"; do
    corpus=$dir/corpus/$target
    log=$dir/logs/$target.log
    mkdir -p "$corpus"
    seeds=$dir/seeds/${target#fuzz_}
    [ -d "$seeds" ] && cp -n "$seeds"/* "$corpus"/ 2>/dev/null || true
    echo "== $target for ${seconds}s"
    status=0
    "$dir/fuzz/$target" "$corpus" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 \
        -max_len=65536 -artifact_prefix="$dir/artifacts/$target-" -print_final_stats=1 \
        ${ZEBRIK_FUZZ_ARGS:-} >"$log" 2>&1 || status=$?
    grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units|stat::peak_rss_mb|Done)' "$log" || true
    # Slow units are no finding: on a loaded machine a process at low priority
    # can wait seconds for a core. Crashes, timeouts, leaks and OOMs are.
    findings=$(find "$dir/artifacts" -name "$target-crash-*" -o -name "$target-timeout-*" \
        -o -name "$target-leak-*" -o -name "$target-oom-*")
    if [ "$status" -ne 0 ] || [ -n "$findings" ]; then
        grep -E -A40 '^==[0-9]+==(ERROR|WARNING)|runtime error|deadly signal|ALARM|out-of-memory' "$log" | head -80 >&2 || true
        echo "$target: finding (exit $status) in $dir/artifacts, log $log" >&2
        exit 1
    fi
done
