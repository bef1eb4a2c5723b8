#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Copyright 2026 The Zebrik Authors
# Installs the Debian 12 packages that building, testing and benchmarking need.
# Idempotent: when everything is installed it only checks and returns.
set -euo pipefail

packages=(
    # build
    cmake ninja-build g++ pkg-config
    # libraries
    qt6-base-dev qt6-multimedia-dev libqrencode-dev libdmtx-dev libzxing-dev
    # SVG output and its tests, the font of human-readable text
    qt6-svg-dev fonts-dejavu-core
    # the QML module, its tests and the Qt Quick examples
    qt6-declarative-dev qml6-module-qtquick qml6-module-qtquick-window
    qml6-module-qtquick-layouts qml6-module-qtquick-controls qml6-module-qtquick-templates
    qml6-module-qtqml-workerscript qml6-module-qtmultimedia qml6-module-qttest
    # tests: video files for the video scanner tests, sanitizers and fuzzing with
    # clang, memcheck (scripts/memcheck.sh)
    ffmpeg clang libclang-rt-14-dev valgrind
    # benchmarks and cross-checks with independent encoders
    libbenchmark-dev libzint-dev zint dmtx-utils zbar-tools zxing-cpp-tools imagemagick
    # the still-image picture set and reader comparison (bench/compare)
    python3
    # formatting, static analysis and the API reference
    clang-format clang-tidy doxygen
    # pictures of the example applications (scripts/screenshots.sh)
    xvfb xauth
)

# Node.js and npm run the zxing-wasm reader of bench/compare/compare.py. A
# Node.js from elsewhere that brings its own npm is kept: Debian's npm would
# conflict with it.
if ! command -v npm >/dev/null 2>&1; then
    packages+=(nodejs npm)
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
    sudo=sudo
else
    sudo=
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
