#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Copyright 2026 The Zebrik Authors
# The main job: install what is needed, build, generate one symbol of every
# symbology with `zebrik generate` into out/symbols, scan each image back with
# `zebrik scan`, and print a table with a verdict per symbology.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"

bash scripts/install-deps.sh
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

zebrik=build/tools/zebrik
out=out/symbols
rm -rf "$out"
mkdir -p "$out"

# type       scanner format  payload
samples=(
    "qrcode      QRCode      Zebrik: barcodes for Qt 6"
    "datamatrix  DataMatrix  Zebrik Data Matrix"
    "aztec       Aztec       Zebrik Aztec Code 2026"
    "code39      Code39      ZEBRIK-39"
    "code93      Code93      Zebrik-93"
    "code128     Code128     Zebrik 128 #2026"
    "pdf417      PDF417      Zebrik PDF417 stacked symbol"
    "ean13       EAN13       590123412345"
    "itf         ITF         12345678901231"
    "codabar     Codabar     A40156B"
)

# Width and height from the PNG header (IHDR, bytes 16 to 23, big-endian).
png_size() {
    local b
    read -r -a b < <(od -An -tu1 -j16 -N8 "$1")
    echo "$(( (b[0]<<24) | (b[1]<<16) | (b[2]<<8) | b[3] ))x$(( (b[4]<<24) | (b[5]<<16) | (b[6]<<8) | b[7] ))"
}

# The verdict on what `zebrik scan` read from FILE: the symbology must match
# and the text must be the payload, allowing for what the symbology adds
# (EAN-13's check digit, Codabar's start and stop characters).
verdict() {
    local file=$1 format=$2 payload=$3 line read_format read_text
    if ! line=$("$zebrik" scan "$file" 2>/dev/null); then
        echo "NOT READ"
        return 1
    fi
    IFS=$'\t' read -r _ read_format read_text _ <<<"$line"
    if [ "$read_format" != "$format" ]; then
        echo "WRONG FORMAT: read as $read_format"
        return 1
    fi
    local inner=${payload:1:${#payload}-2} # a Codabar payload without its start and stop
    case "$read_text" in
        "$payload") echo "read back" ;;
        *"$payload"*) echo "read back as '$read_text'" ;;
        "$inner") echo "read back as '$read_text' (start/stop not reported)" ;;
        *) echo "WRONG TEXT: '$read_text'"; return 1 ;;
    esac
}

failures=0
printf '%-11s %-30s %-10s %s\n' TYPE PAYLOAD SIZE VERDICT
for sample in "${samples[@]}"; do
    read -r type format payload <<<"$sample"
    file="$out/$type.png"
    if "$zebrik" generate --type "$type" --output "$file" "$payload" 2>"$out/$type.err"; then
        size=$(png_size "$file")
        result=$(verdict "$file" "$format" "$payload") || failures=$((failures + 1))
    elif grep -q "not available in this build" "$out/$type.err"; then
        size=-
        result="not available in this build"
    else
        size=-
        result="NOT MADE: $(tr '\n' ' ' < "$out/$type.err")"
        failures=$((failures + 1))
    fi
    printf '%-11s %-30s %-10s %s\n' "$type" "$payload" "$size" "$result"
    rm -f "$out/$type.err"
done
echo
echo "Images in $out. Symbols not read back: $failures."
[ "$failures" -eq 0 ]
