#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Copyright 2026 The Zebrik Authors
# Runs every test of a build folder (but the install test, which runs cmake)
# once under valgrind memcheck and reports
# definite leaks and memory errors per test:
#   scripts/memcheck.sh [BUILD_DIR] [CTEST REGEX]   (default build; RelWithDebInfo)
# Logs go to BUILD_DIR/memcheck/TEST.log. Qt's and the graphics stack's
# one-time allocations are "still reachable" or "possibly lost", not counted.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-build}
[[ $dir = /* ]] || dir=$here/$dir
regex=${2:-.}
out=$dir/memcheck
mkdir -p "$out"
# Qt's ffmpeg media backend loads libhwy, whose start-up code runs RDTSCP,
# an instruction valgrind 3.19 cannot execute (SIGILL); GStreamer's does not.
export QT_QPA_PLATFORM=offscreen QT_MEDIA_BACKEND=gstreamer

failed=0
# "name<TAB>command" for every test CTest knows.
tests=$(cd "$dir" && ctest -N -V -R "$regex" -E install | awk '
    /^[0-9]+: Test command: / { sub(/^[0-9]+: Test command: /, ""); command = $0 }
    /^ *Test +#[0-9]+: / { print $3 "\t" command }')
while IFS=$'\t' read -r name command; do
    [ -n "$name" ] || continue
    log=$out/$name.log
    start=$SECONDS
    timeout 3600 valgrind --tool=memcheck --leak-check=full --errors-for-leak-kinds=definite \
        --show-leak-kinds=definite --error-exitcode=99 --num-callers=30 --log-file="$log" \
        --suppressions="$here/scripts/valgrind.supp" \
        $command >"$out/$name.out" 2>&1
    status=$?
    definite=$(grep -E 'definitely lost:' "$log" | tail -1 | sed 's/.*definitely lost: *//')
    errors=$(grep -E 'ERROR SUMMARY:' "$log" | tail -1 | sed 's/.*ERROR SUMMARY: *//')
    printf '%-28s exit %-3s %5ss  definitely lost: %-28s errors: %s\n' "$name" "$status" \
        "$((SECONDS - start))" "${definite:-?}" "${errors:-?}"
    [ "$status" -eq 0 ] || failed=1
done <<<"$tests"
exit $failed
