#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Copyright 2026 The Zebrik Authors
# Builds the libFuzzer targets with clang and runs each for SECONDS (default 30):
#   scripts/fuzz.sh [--fresh-seed] [SECONDS] [TARGET...]
# ZEBRIK_FUZZ_NO_BUILD=1 skips the build (to run a second target beside one
# already running); ZEBRIK_FUZZ_DIR names the build folder (default build-fuzz);
# ZEBRIK_FUZZ_ARGS adds libFuzzer flags (for instance -seed=1 or -len_control=0).
# Corpora grow in DIR/corpus/TARGET, crashes land in DIR/artifacts, and the whole
# libFuzzer output of the last run of each target is in DIR/logs/TARGET.log.
# Every target also runs the inputs kept in fuzz/regressions/TARGET first.
#
# Without --fresh-seed: exits non-zero on the first finding (CI's smoke, which
# passes a fixed -seed so that a failure repeats from a clean clone).
# With --fresh-seed: every target gets a new random seed, printed so that a run
# can be repeated with ZEBRIK_FUZZ_ARGS=-seed=N; each finding is minimised
# (libFuzzer's -minimize_crash=1, for ZEBRIK_FUZZ_MINIMIZE_SECONDS, default
# 120) and kept as fuzz/regressions/TARGET/KIND-HASH, which the test suite
# replays (tests/fuzz). All targets run; the exit status says whether any found
# something. The 30 s timeout leaves room for a loaded machine: one input
# normally takes milliseconds.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
fresh=0
if [ "${1:-}" = --fresh-seed ]; then
    fresh=1
    shift
fi
seconds=${1:-30}
shift || true
dir=${ZEBRIK_FUZZ_DIR:-build-fuzz}

if [ "${ZEBRIK_FUZZ_NO_BUILD:-0}" != 1 ]; then
    bash scripts/install-deps.sh
    # Warnings are errors here too: clang warns about things gcc lets pass.
    if ! output=$(CXX=clang++ bash scripts/build.sh "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DZEBRIK_BUILD_FUZZERS=ON -DZEBRIK_BUILD_TESTS=OFF -DZEBRIK_BUILD_TOOLS=OFF -DZEBRIK_WERROR=ON 2>&1); then
        echo "$output" | grep -v '^\[[0-9]*/[0-9]*\] ' | tail -60 >&2
        echo "the fuzz build failed" >&2
        exit 1
    fi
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
export LSAN_OPTIONS=suppressions=$here/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
limits=(-timeout=30 -rss_limit_mb=4096 -max_len=65536)

# Minimises the finding $2 of target $1 and keeps it under fuzz/regressions.
keep_finding() {
    local target=$1 artifact=$2 kind minimised kept
    kind=$(basename "$artifact")
    kind=${kind#"$target"-}
    kind=${kind%%-*}
    minimised=$dir/artifacts/$target-minimised-$(basename "$artifact")
    "$dir/fuzz/$target" "$artifact" -minimize_crash=1 "${limits[@]}" \
        -max_total_time="${ZEBRIK_FUZZ_MINIMIZE_SECONDS:-120}" \
        -exact_artifact_path="$minimised" >>"$dir/logs/$target.minimise.log" 2>&1 || true
    # A leak or an out-of-memory may not minimise; keep it whole then.
    [ -s "$minimised" ] || minimised=$artifact
    mkdir -p "fuzz/regressions/$target"
    for kept in "fuzz/regressions/$target"/*; do
        if [ -f "$kept" ] && cmp -s "$kept" "$minimised"; then
            echo "$target: $artifact is $kept, kept already" >&2
            return
        fi
    done
    kept=fuzz/regressions/$target/$kind-$(sha1sum "$minimised" | cut -c1-12)
    cp "$minimised" "$kept"
    echo "$target: kept $kept ($(stat -c %s "$kept") bytes, from $artifact)" >&2
}

found=0
for target in "${targets[@]}"; do
    corpus=$dir/corpus/$target
    log=$dir/logs/$target.log
    mkdir -p "$corpus"
    seeds=$dir/seeds/${target#fuzz_}
    [ -d "$seeds" ] && cp -n "$seeds"/* "$corpus"/ 2>/dev/null || true
    corpora=("$corpus")
    [ -d "fuzz/regressions/$target" ] && corpora+=("fuzz/regressions/$target")
    seed_args=()
    if [ "$fresh" = 1 ]; then
        seed=$(( $(od -An -N4 -tu4 /dev/urandom) % 2147483646 + 1 ))
        seed_args=(-seed="$seed")
        echo "== $target for ${seconds}s, seed $seed"
    else
        echo "== $target for ${seconds}s"
    fi
    stamp=$dir/logs/$target.start
    touch "$stamp"
    status=0
    "$dir/fuzz/$target" "${corpora[@]}" -max_total_time="$seconds" "${limits[@]}" \
        -artifact_prefix="$dir/artifacts/$target-" -print_final_stats=1 \
        "${seed_args[@]}" ${ZEBRIK_FUZZ_ARGS:-} >"$log" 2>&1 || status=$?
    grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units|stat::peak_rss_mb|Done)' "$log" || true
    # Slow units are no finding: on a loaded machine a process at low priority
    # can wait seconds for a core. Crashes, timeouts, leaks and OOMs are.
    findings=$(find "$dir/artifacts" -newer "$stamp" \( -name "$target-crash-*" -o -name "$target-timeout-*" \
        -o -name "$target-leak-*" -o -name "$target-oom-*" \))
    if [ "$status" -ne 0 ] || [ -n "$findings" ]; then
        grep -E -A40 '^==[0-9]+==(ERROR|WARNING)|runtime error|deadly signal|ALARM|out-of-memory' "$log" | head -80 >&2 || true
        echo "$target: finding (exit $status) in $dir/artifacts, log $log" >&2
        [ "$fresh" = 1 ] || exit 1
        found=1
        for artifact in $findings; do
            keep_finding "$target" "$artifact"
        done
    fi
done
exit "$found"
