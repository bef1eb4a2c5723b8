#!/usr/bin/env bash
# Installs the Debian 12 packages that building, testing and benchmarking need.
# Idempotent: when everything is installed it only checks and returns.
set -euo pipefail

packages=(
    # build
    cmake ninja-build g++ pkg-config
    # libraries
    qt6-base-dev qt6-multimedia-dev libqrencode-dev libdmtx-dev libzxing-dev
    # tests: video files for the video scanner tests, sanitizers and fuzzing with
    # clang, memcheck (scripts/memcheck.sh)
    ffmpeg clang libclang-rt-14-dev valgrind
    # benchmarks and cross-checks with independent encoders
    libbenchmark-dev libzint-dev zint dmtx-utils
)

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
