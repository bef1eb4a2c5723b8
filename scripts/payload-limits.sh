#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Copyright 2026 The Zebrik Authors
# Time and peak memory of one symbol from a 1 MB and a 10 MB payload, for
# every type and three kinds of payload, each case in a process of its own:
#   scripts/payload-limits.sh [BUILD_DIR]   (default build, configured with
#   -DZEBRIK_BUILD_BENCHMARKS=ON; a Release or RelWithDebInfo build)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dir=$here/${1:-build}
cmake --build "$dir" --target payloadlimits_probe >/dev/null
names=(QRCode DataMatrix Aztec Code39 Code93 Code128 PDF417 EAN13 ITF Codabar)
printf '%-10s %9s %-6s %8s %9s %9s %s\n' type bytes kind ms base_MiB peak_MiB symbol
for type in 0 1 2 3 4 5 6 7 8 9; do
    for bytes in 1000000 10000000; do
        for kind in digits text binary; do
            line=$(timeout 600 "$dir/bench/payloadlimits_probe" "$type" "$bytes" "$kind" 2>/dev/null) \
                || line="$type $bytes $kind failed(exit $?)"
            set -- $line
            printf '%-10s %9s %-6s %8s %9s %9s %s %s\n' "${names[$type]}" "$2" "$3" "$4" "$5" "$6" "$7" "${8:-}"
        done
    done
done
