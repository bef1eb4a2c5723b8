#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
# Copyright 2026 The Zebrik Authors
"""Generates the still-image picture set: every symbology the scanner reads,
three payloads each, plain and under nine distortions at three strengths.

Symbols come from zint, distortions from ImageMagick; every random choice
(noise, clutter) is drawn from a seed derived from the picture's name, so the
set is the same on every machine with the same Debian packages.

Usage: generate_pictures.py [OUTPUT_DIR]   (default: build/pictures)
Writes OUTPUT_DIR/*.png|jpg and OUTPUT_DIR/manifest.tsv
(file, symbology, distortion, strength, expected contents separated by |).
"""

import concurrent.futures
import os
import random
import shutil
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))


def convert_tool():
    # /usr/bin/convert is ImageMagick itself; a convert elsewhere on PATH may
    # be a wrapper around it.
    return "/usr/bin/convert" if os.path.exists("/usr/bin/convert") else "convert"


CONVERT = convert_tool()
# From fonts-dejavu-core; ImageMagick's default font may be missing.
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def gtin_check(digits):
    """The GS1 check digit of a digit string without it (GS1 General
    Specifications, 7.9.1): weights 3 and 1 from the right."""
    total = sum(int(d) * (3 if i % 2 == 0 else 1) for i, d in enumerate(reversed(digits)))
    return str((10 - total % 10) % 10)


def upce_to_upca(upce7):
    """Expands number system and six UPC-E digits to the eleven UPC-A digits
    before the check digit (GS1 General Specifications, 5.2.2.4.2)."""
    ns, d = upce7[0], upce7[1:]
    last = d[5]
    if last in "012":
        body = d[0:2] + last + "0000" + d[2:5]
    elif last == "3":
        body = d[0:3] + "00000" + d[3:5]
    elif last == "4":
        body = d[0:4] + "00000" + d[4]
    else:
        body = d[0:5] + "0000" + last
    return ns + body


def ean13(p):
    full = p + gtin_check(p)
    return [full] + ([full[1:]] if full.startswith("0") else [])


def ean8(p):
    return [p + gtin_check(p)]


def upca(p):
    full = p + gtin_check(p)
    return [full, "0" + full]


def upce(p):
    upc_a = upce_to_upca(p)
    check = gtin_check(upc_a)
    return [p + check, upc_a + check, "0" + upc_a + check]


def databar(p):
    gtin = p + gtin_check(p)
    return [gtin, "01" + gtin]


def same(p):
    return [p]


def gs1_brackets(p):
    return [p.replace("[", "(").replace("]", ")")]


def codabar(p):
    return [p, p[1:-1]]


# Zebrik's format name, zint's symbology, zint options, payloads, the
# contents a correct read may give (readers differ in how they show check
# digits, UPC-E expansion, Codabar start/stop and GS1 element strings).
SYMBOLOGIES = [
    ("Aztec", "AZTEC", [], ["Zebrik Aztec", "https://example.com/a?id=4711&lang=en", "Bar codes on parcels: 3 of 12, fragile, this side up!"], same),
    ("Codabar", "CODABAR", [], ["A40156B", "C1234-5678$D", "B31117013206375A"], codabar),
    ("Code39", "CODE39", [], ["ZEBRIK", "CODE-39 TEST", "A1B2C3D4"], same),
    ("Code93", "CODE93", [], ["ZEBRIK93", "CODE 93-$/+%", "TEST1234"], same),
    ("Code128", "CODE128", [], ["Zebrik-128", "0123456789012345", "Hello, World!"], same),
    ("DataBar", "DBAR_OMN", [], ["0950110153000", "0400638133393", "1234567890123"], databar),
    ("DataBarExpanded", "DBAR_EXP", [], ["[01]98898765432106[3202]012345", "[01]09501101530003[10]ABC123", "[01]04012345678901[17]261231[21]X9"], gs1_brackets),
    ("DataMatrix", "DATAMATRIX", [], ["Zebrik Data Matrix", "0123456789", "Lot 7731-B / exp 2027-01 / line 4, shift 2"], same),
    ("EAN8", "EANX", [], ["9638507", "5512345", "0123456"], ean8),
    ("EAN13", "EANX", [], ["400638133393", "978020137962", "590123412345"], ean13),
    ("ITF", "C25INTER", [], ["12345678", "0123456789", "98765432109876"], same),
    ("MaxiCode", "MAXICODE", [], ["Zebrik MaxiCode", "Parcel 123456", "MAXICODE TEST 42"], same),
    ("PDF417", "PDF417", [], ["Zebrik PDF417", "Boarding pass ZB 1234 seat 12A", "PDF417 with numbers 1234567890"], same),
    ("QRCode", "QRCODE", [], ["Zebrik", "https://example.com/q?x=12345", "MECARD:N:Doe,Jane;TEL:+1555123;;"], same),
    ("UPCA", "UPCA", [], ["03600029145", "01234567890", "72527273070"], upca),
    ("UPCE", "UPCE", [], ["0123456", "0654321", "0425261"], upce),
]

STRENGTHS = (1, 2, 3)
DISTORTIONS = ["rotated", "scaled", "blurred", "noisy", "lowcontrast", "perspective", "clutter", "jpeg", "inverted"]

# ImageMagick arguments per distortion and strength, applied to the grey base
# picture (3-pixel modules, a white margin).
SIMPLE = {
    ("rotated", 1): ["-background", "white", "-rotate", "7"],
    ("rotated", 2): ["-background", "white", "-rotate", "22"],
    ("rotated", 3): ["-background", "white", "-rotate", "45"],
    ("scaled", 1): ["-resize", "50%"],
    ("scaled", 2): ["-resize", "36%"],
    ("scaled", 3): ["-resize", "27%"],
    ("blurred", 1): ["-blur", "0x1.2"],
    ("blurred", 2): ["-blur", "0x2"],
    ("blurred", 3): ["-blur", "0x2.8"],
    ("lowcontrast", 1): ["+level", "35%,65%"],
    ("lowcontrast", 2): ["+level", "43%,57%"],
    ("lowcontrast", 3): ["+level", "47%,53%"],
    ("inverted", 1): ["-negate"],
    ("inverted", 2): ["-background", "white", "-rotate", "15", "-negate"],
    ("inverted", 3): ["-blur", "0x1.4", "+level", "30%,70%", "-negate"],
}
NOISE = {1: "1.5", 2: "3", 3: "5"}
JPEG_QUALITY = {1: "25", 2: "12", 3: "5"}
PERSPECTIVE = {1: 0.08, 2: 0.16, 3: 0.25}


def seed_of(name):
    return zlib.crc32(name.encode()) & 0x7FFFFFFF


def run(args):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def size_of(path):
    out = subprocess.run(["identify", "-format", "%w %h", path], check=True, capture_output=True, text=True).stdout
    w, h = out.split()
    return int(w), int(h)


def make_base(zint_type, options, payload, path):
    data_args = ["--gs1"] if payload.startswith("[") else []
    run(["zint", "-b", zint_type, "--scale=1.5", *options, *data_args, "-d", payload, "-o", path + ".zint.png"])
    run([CONVERT, path + ".zint.png", "-colorspace", "Gray", "-bordercolor", "white", "-border", "16", path])
    os.remove(path + ".zint.png")


def clutter_args(name, strength, width, height):
    """A canvas twice the symbol's size with seeded shapes and text, the
    symbol pasted where it does not touch them."""
    rng = random.Random(seed_of(name))
    cw, ch = width * 2, height * 2
    sx, sy = rng.randrange(0, cw - width), rng.randrange(0, ch - height)
    draws = []
    for _ in range(12 * strength):
        grey = rng.randrange(0, 200)
        kind = rng.choice(["rectangle", "line", "circle", "text"])
        x, y = rng.randrange(cw), rng.randrange(ch)
        if kind == "rectangle":
            draws += ["-fill", f"gray{grey * 100 // 255}", "-draw",
                      f"rectangle {x},{y} {x + rng.randrange(4, 60)},{y + rng.randrange(4, 60)}"]
        elif kind == "line":
            draws += ["-stroke", f"gray{grey * 100 // 255}", "-strokewidth", str(rng.randrange(1, 4)), "-draw",
                      f"line {x},{y} {rng.randrange(cw)},{rng.randrange(ch)}", "-stroke", "none"]
        elif kind == "circle":
            draws += ["-fill", f"gray{grey * 100 // 255}", "-draw", f"circle {x},{y} {x + rng.randrange(3, 30)},{y}"]
        else:
            words = "".join(rng.choice("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789") for _ in range(rng.randrange(4, 14)))
            draws += ["-font", FONT, "-fill", f"gray{grey * 100 // 255}", "-pointsize", str(rng.randrange(10, 28)), "-draw",
                      f"text {x},{y} '{words}'"]
    background = ["-size", f"{cw}x{ch}", "xc:gray92"] + draws
    shading = []
    if strength == 3:
        # Uneven light: a left-to-right fall-off multiplied over everything.
        shading = ["(", "-size", f"{cw}x{ch}", "gradient:gray100-gray55", "-rotate", "90", "-resize", f"{cw}x{ch}!",
                   ")", "-compose", "Multiply", "-composite"]
    return background, (sx, sy), shading


def perspective_args(strength, width, height):
    k = PERSPECTIVE[strength]
    w, h = width - 1, height - 1
    corners = [(0, 0, 0, 0), (w, 0, w * (1 - k / 2), h * k), (w, h, w * (1 - k / 2), h * (1 - k)), (0, h, 0, h)]
    return ["-virtual-pixel", "white", "-distort", "Perspective",
            " ".join(f"{a:.1f},{b:.1f} {c:.1f},{d:.1f}" for a, b, c, d in corners)]


def make_picture(job):
    out_dir, symbology, zint_type, options, payload, p, distortion, strength = job
    name = f"{symbology}-{distortion}-{strength}-p{p}"
    with tempfile.TemporaryDirectory() as tmp:
        base = os.path.join(tmp, "base.png")
        make_base(zint_type, options, payload, base)
        suffix = ".jpg" if distortion == "jpeg" else ".png"
        target = os.path.join(out_dir, name + suffix)
        if distortion == "plain":
            shutil.copy(base, target)
        elif (distortion, strength) in SIMPLE:
            run([CONVERT, base, *SIMPLE[(distortion, strength)], target])
        elif distortion == "noisy":
            run([CONVERT, base, "-seed", str(seed_of(name)), "-attenuate", NOISE[strength], "+noise", "Gaussian",
                 "-colorspace", "Gray", target])
        elif distortion == "jpeg":
            run([CONVERT, base, "-quality", JPEG_QUALITY[strength], target])
        elif distortion == "perspective":
            width, height = size_of(base)
            run([CONVERT, base, *perspective_args(strength, width, height), target])
        elif distortion == "clutter":
            width, height = size_of(base)
            background, (x, y), shading = clutter_args(name, strength, width, height)
            run([CONVERT, *background, base, "-geometry", f"+{x}+{y}", "-composite", *shading,
                 "-colorspace", "Gray", target])
        else:
            raise ValueError(distortion)
    return os.path.basename(target)


def main():
    out_dir = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(REPO, "build", "pictures"))
    os.makedirs(out_dir, exist_ok=True)
    jobs, rows = [], []
    for symbology, zint_type, options, payloads, expected in SYMBOLOGIES:
        plans = [("plain", 0, p) for p in range(len(payloads))]
        for d_index, distortion in enumerate(DISTORTIONS):
            for strength in STRENGTHS:
                plans.append((distortion, strength, (d_index + strength) % len(payloads)))
        for distortion, strength, p in plans:
            payload = payloads[p]
            jobs.append((out_dir, symbology, zint_type, options, payload, p, distortion, strength))
            rows.append((symbology, distortion, strength, "|".join(expected(payload))))
    workers = max(1, min(2, os.cpu_count() or 1))
    with concurrent.futures.ThreadPoolExecutor(workers) as pool:
        files = list(pool.map(make_picture, jobs))
    with open(os.path.join(out_dir, "manifest.tsv"), "w", encoding="utf-8") as manifest:
        manifest.write("file\tsymbology\tdistortion\tstrength\texpected\n")
        for file, (symbology, distortion, strength, expected) in zip(files, rows):
            manifest.write(f"{file}\t{symbology}\t{distortion}\t{strength}\t{expected}\n")
    print(f"{len(files)} pictures in {out_dir}")


if __name__ == "__main__":
    main()
