#!/usr/bin/env bash
# The main job: install what is needed, build, generate one symbol of every
# symbology with `zebrik generate` into out/symbols, and print what was made.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"

bash scripts/install-deps.sh
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

zebrik=build/tools/zebrik
out=out/symbols
rm -rf "$out"
mkdir -p "$out"

# type   payload
samples=(
    "qrcode      Zebrik: barcodes for Qt 6"
    "datamatrix  Zebrik Data Matrix"
    "aztec       Zebrik Aztec Code 2026"
    "code39      ZEBRIK-39"
    "code93      Zebrik-93"
    "code128     Zebrik 128 #2026"
    "pdf417      Zebrik PDF417 stacked symbol"
    "ean13       590123412345"
    "itf         12345678901231"
    "codabar     A40156B"
)

# Width and height from the PNG header (IHDR, bytes 16 to 23, big-endian).
png_size() {
    local b
    read -r -a b < <(od -An -tu1 -j16 -N8 "$1")
    echo "$(( (b[0]<<24) | (b[1]<<16) | (b[2]<<8) | b[3] ))x$(( (b[4]<<24) | (b[5]<<16) | (b[6]<<8) | b[7] ))"
}

printf '%-11s %-32s %-12s %s\n' TYPE PAYLOAD SIZE FILE
for sample in "${samples[@]}"; do
    type=${sample%% *}
    payload=$(echo "${sample#* }" | sed 's/^ *//')
    file="$out/$type.png"
    if "$zebrik" generate --type "$type" --output "$file" "$payload" 2>"$out/$type.err"; then
        size=$(png_size "$file")
        printf '%-11s %-32s %-12s %s\n' "$type" "$payload" "$size" "$file"
    else
        printf '%-11s %-32s %-12s %s\n' "$type" "$payload" "-" "not made: $(tr '\n' ' ' < "$out/$type.err")"
    fi
    rm -f "$out/$type.err"
done
