#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Copyright 2026 The Zebrik Authors
# Takes a picture of each example application, offscreen, into docs/:
# docs/widgets-generator.png and docs/qml-scanner.png (the scanner playing a
# video of a QR Code, made with the generator example and ffmpeg).
# Usage: scripts/screenshots.sh [BUILD] (default build, already built).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
case "$build" in /*) ;; *) build="$here/$build" ;; esac
export QT_QPA_PLATFORM=offscreen QT_MEDIA_BACKEND=ffmpeg

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/examples/widgets-generator/widgets-generator" --type qr --text 'https://zebrik.example/widgets' \
    --foreground '#1a237e' --background '#fffde7' --screenshot "$here/docs/widgets-generator.png"

# Five seconds of a QR Code on grey paper, then the paper alone.
"$build/examples/widgets-generator/widgets-generator" --type qr --text 'Scanned in Qt Quick' \
    --save "$work/symbol.png"
ffmpeg -hide_banner -loglevel error -y -f lavfi -i color=0xc8c8c0:size=640x360:duration=6:rate=10 \
    -i "$work/symbol.png" -filter_complex '[0][1]overlay=x=300:y=70:enable=lt(t\,5)' \
    -c:v libx264 -pix_fmt yuv420p "$work/video.mp4"
# Offscreen, Qt Quick has only its software renderer, which draws no video;
# under Xvfb it renders with OpenGL (Mesa).
if command -v xvfb-run >/dev/null; then
    display=(xvfb-run --auto-servernum --server-args='-screen 0 1024x768x24' env QT_QPA_PLATFORM=xcb)
else
    echo "screenshots.sh: xvfb-run is not installed; the scanner's picture will show no video" >&2
    display=()
fi
"${display[@]}" "$build/examples/qml-scanner/qml-scanner" --file "$work/video.mp4" --quit-after-ms 60000 \
    --screenshot "$here/docs/qml-scanner.png" >/dev/null
echo "screenshots.sh: docs/widgets-generator.png docs/qml-scanner.png"
