#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Copyright 2026 The Zebrik Authors
# Generates the HTML API reference of both libraries and the QML module with
# Doxygen into BUILD/docs/html (BUILD defaults to build); open
# BUILD/docs/html/index.html. Fails, printing the warnings, when a public
# declaration is undocumented or a comment is malformed.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
case "$build" in /*) ;; *) build="$here/$build" ;; esac
out="$build/docs"

if ! command -v doxygen >/dev/null; then
    echo "docs.sh: doxygen is not installed (scripts/install-deps.sh installs it)" >&2
    exit 2
fi
version=$(sed -n 's/^ *VERSION \([0-9.]*\)$/\1/p' "$here/CMakeLists.txt" | head -n1)
# The installed headers: those the CMake files hand to zebrik_public_headers(),
# and the QML module's types.
headers=$(cd "$here" && for cmakelists in generator/*/CMakeLists.txt scanner/*/CMakeLists.txt; do
    for header in $(sed -n 's/^zebrik_public_headers([a-z]* *\(.*\))$/\1/p' "$cmakelists"); do
        echo "$here/$(dirname "$cmakelists")/$header"
    done
done)
headers="$headers $(ls "$here"/qml/*.h)"
rm -rf "$out"
mkdir -p "$out"
sed -e "s|@SOURCE@|$here|g" -e "s|@OUTPUT@|$out|g" -e "s|@VERSION@|$version|g" \
    -e "s|@HEADERS@|$(echo $headers)|" \
    "$here/docs/Doxyfile.in" > "$out/Doxyfile"
status=0
(cd "$here" && doxygen "$out/Doxyfile") || status=$?
if [ -s "$out/warnings.log" ] || [ "$status" -ne 0 ]; then
    cat "$out/warnings.log" >&2 || true
    echo "docs.sh: the reference has warnings; document every public declaration" >&2
    exit 1
fi
echo "docs.sh: $out/html/index.html"
