#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Copyright 2026 The Zebrik Authors
# Runs clang-tidy (the checks of .clang-tidy) over the sources of the
# libraries, the tool and the QML module, from the compile database of the
# build in DIR (default build-tidy, configured and built here if missing; a
# build made with -DCMAKE_EXPORT_COMPILE_COMMANDS=ON can be named instead):
#   scripts/tidy.sh [DIR]
# Exits non-zero on any finding. One clang-tidy per core.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
dir=${1:-build-tidy}

if [ ! -f "$dir/compile_commands.json" ]; then
    bash scripts/install-deps.sh
    # The sources need the generated headers (export macros, moc output).
    bash scripts/build.sh "$dir" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
        -DZEBRIK_BUILD_TESTS=OFF
fi

# clang does not know some of GCC's code generation flags; drop them from a
# copy of the database so that they do not count as findings.
mkdir -p "$dir/tidy"
sed -e 's/ -fvect-cost-model=[a-z]*//g' "$dir/compile_commands.json" >"$dir/tidy/compile_commands.json"

mapfile -t sources < <(git ls-files 'generator/*.cpp' 'scanner/*.cpp' 'tools/*.cpp' 'qml/*.cpp')
start=$SECONDS
status=0
printf '%s\n' "${sources[@]}" \
    | xargs -P "$(nproc)" -I{} sh -c 'echo "clang-tidy {}"; clang-tidy -p "$1" --quiet "{}" 2>/dev/null' _ "$dir/tidy" \
    || status=1
echo "clang-tidy: ${#sources[@]} files in $((SECONDS - start)) s"
exit $status
