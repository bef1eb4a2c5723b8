#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
# Copyright 2026 The Zebrik Authors
"""Reads the picture set with `zebrik scan`, with zxing-cpp 1.4's own
command-line reader (ZXingReader, Debian's zxing-cpp-tools) and with the
zxing-cpp 3 reader compiled to WebAssembly (the zxing-wasm npm package, run
under Node), and prints per symbology and per distortion how many pictures
each reads, their union, and what only `zebrik scan` reads. A read whose
content differs from the encoded payload is a misread, and listed.

Usage: compare.py [--pictures DIR] [--zebrik PATH] [--no-wasm] [--no-zxing]
The picture set is generated first when DIR has no manifest.tsv; zxing-wasm
is installed on first use into bench/compare/zxing-wasm (git-ignored).
"""

import argparse
import collections
import json
import os
import resource
import shutil
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
WASM_VERSION = "3.1.8"
WASM_PREFIX = os.path.join(HERE, "zxing-wasm")
BATCH = 25

READERS = ("wasm", "zxing14", "zebrik")
TITLES = {"wasm": "zxing-wasm", "zxing14": "ZXingReader 1.4", "zebrik": "zebrik scan"}


def normalised(text):
    """Content as compared: GS1 element strings without their parentheses,
    without a leading symbology identifier."""
    if text.startswith("]") and len(text) >= 3:
        text = text[3:]
    return text.replace("(", "").replace(")", "")


def load_manifest(directory):
    rows = []
    with open(os.path.join(directory, "manifest.tsv"), encoding="utf-8") as manifest:
        header = manifest.readline().rstrip("\n").split("\t")
        for line in manifest:
            row = dict(zip(header, line.rstrip("\n").split("\t")))
            row["expected"] = {normalised(t) for t in row["expected"].split("|")}
            rows.append(row)
    return rows


def batches(items, size):
    for start in range(0, len(items), size):
        yield items[start:start + size]


class Timed:
    """Wall and CPU seconds (the reader's process, user and system) of the
    batches run within it."""

    def __init__(self):
        self.wall = {}
        self.cpu = {}

    def run(self, key, command):
        started, children = time.monotonic(), resource.getrusage(resource.RUSAGE_CHILDREN)
        run = subprocess.run(command, capture_output=True, text=True)
        ended = resource.getrusage(resource.RUSAGE_CHILDREN)
        self.wall[key] = time.monotonic() - started
        self.cpu[key] = ended.ru_utime - children.ru_utime + ended.ru_stime - children.ru_stime
        return run


def read_with_zebrik(zebrik, paths, timed):
    """{path: [(format, text)]}; each batch's time in @p timed."""
    found = {}
    for number, batch in enumerate(batches(paths, BATCH)):
        out = timed.run(number, [zebrik, "scan", "--json", *batch]).stdout
        for line in out.splitlines():
            record = json.loads(line)
            entry = found.setdefault(record["file"], [])
            if record.get("found"):
                entry.append((record["format"], record.get("text", "hex:" + record.get("bytes", ""))))
        for path in batch:
            found.setdefault(path, None)  # None: the process ended before this picture
    return found


def parse_zxing_lines(out, batch):
    found = {}
    for line in out.splitlines():
        parts = line.split(" ", 2)
        if len(parts) < 2 or parts[0] not in batch:
            continue
        entry = found.setdefault(parts[0], [])
        if parts[1] != "None" and len(parts) == 3:
            entry.append((parts[1], parts[2][1:-1]))
    return found


def read_with_zxing(paths, timed):
    """zxing-cpp 1.4 aborts on some pictures (assertions are on in Debian's
    build): a batch that dies is read again one picture at a time, and its
    time left out of @p timed."""
    found = {}
    for number, batch in enumerate(batches(paths, BATCH)):
        run = timed.run(number, ["ZXingReader", "-1", *batch])
        if run.returncode == 0:
            found.update(parse_zxing_lines(run.stdout, batch))
            continue
        del timed.wall[number], timed.cpu[number]
        for path in batch:
            single = subprocess.run(["ZXingReader", "-1", path], capture_output=True, text=True)
            found[path] = parse_zxing_lines(single.stdout, [path]).get(path, []) if single.returncode == 0 else None
    return found


def install_wasm():
    modules = os.path.join(WASM_PREFIX, "node_modules")
    if not os.path.exists(os.path.join(modules, "zxing-wasm", "package.json")):
        if not shutil.which("npm"):
            sys.exit("compare.py: npm is missing; run scripts/install-deps.sh --compare")
        subprocess.run(["npm", "install", "--prefix", WASM_PREFIX, "--no-audit", "--no-fund",
                        f"zxing-wasm@{WASM_VERSION}"], check=True, stdout=subprocess.DEVNULL)
    return modules


def read_with_wasm(paths):
    modules = install_wasm()
    run = subprocess.run(["node", os.path.join(HERE, "wasmread.mjs"), modules], input="\n".join(paths) + "\n",
                         capture_output=True, text=True, check=True)
    found = {}
    for line in run.stdout.splitlines():
        record = json.loads(line)
        found[record["file"]] = [(r["format"], r["text"]) for r in record["results"]]
    return found


def verdict(reads, expected):
    """(read correctly, wrong contents) of one reader on one picture."""
    if not reads:
        return False, []
    ok = any(normalised(text) in expected for _, text in reads)
    wrong = [f"{fmt}:{text}" for fmt, text in reads if normalised(text) not in expected]
    return ok, wrong


def table(title, groups):
    columns = ["pictures", *[TITLES[r] for r in READERS[:2]], "union", TITLES["zebrik"], "zebrik alone",
               "union, not zebrik"]
    width = max(len(title), *(len(k) for k in groups)) + 2
    lines = [title.ljust(width) + " | ".join(c.rjust(8) for c in columns)]
    totals = collections.Counter()
    for key, counts in groups.items():
        totals.update(counts)
        lines.append(key.ljust(width) + " | ".join(str(counts[c]).rjust(max(8, len(c))) for c in columns))
    lines.append("total".ljust(width) + " | ".join(str(totals[c]).rjust(max(8, len(c))) for c in columns))
    return "\n".join(lines)


def print_times(zebrik, zxing, pictures):
    """Milliseconds a picture, process start and picture loading included:
    zebrik scan on the whole set, and both readers on the batches that
    ZXingReader read without aborting."""
    def per_picture(seconds, count):
        return 1000 * seconds / count

    print(f"zebrik scan, whole set: {per_picture(sum(zebrik.wall.values()), pictures):.1f} ms a picture, "
          f"{per_picture(sum(zebrik.cpu.values()), pictures):.1f} ms of CPU")
    if not zxing.wall:
        print("ZXingReader: not timed")
        return
    count = sum(len(batch) for number, batch in enumerate(batches(range(pictures), BATCH)) if number in zxing.wall)
    for title, our_times, their_times in (("wall", zebrik.wall, zxing.wall), ("CPU", zebrik.cpu, zxing.cpu)):
        ours = per_picture(sum(our_times[n] for n in their_times), count)
        theirs = per_picture(sum(their_times.values()), count)
        print(f"{title}, the {count} pictures of the batches ZXingReader read whole (of {BATCH}, process start "
              f"included): zebrik scan {ours:.1f} ms a picture, ZXingReader {theirs:.1f} ms ({ours / theirs:.2f}x)")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pictures", default=os.path.join(REPO, "build", "pictures"))
    parser.add_argument("--zebrik", default=os.path.join(REPO, "build", "tools", "zebrik"))
    parser.add_argument("--no-wasm", action="store_true", help="leave out zxing-wasm")
    parser.add_argument("--no-zxing", action="store_true", help="leave out ZXingReader")
    args = parser.parse_args()

    pictures = os.path.abspath(args.pictures)
    if not os.path.exists(os.path.join(pictures, "manifest.tsv")):
        subprocess.run([sys.executable, os.path.join(HERE, "generate_pictures.py"), pictures], check=True)
    rows = load_manifest(pictures)
    paths = [os.path.join(pictures, row["file"]) for row in rows]

    reads = {}
    zebrik_time, zxing_time = Timed(), Timed()
    reads["zebrik"] = read_with_zebrik(os.path.abspath(args.zebrik), paths, zebrik_time)
    reads["zxing14"] = {} if args.no_zxing else read_with_zxing(paths, zxing_time)
    reads["wasm"] = {} if args.no_wasm else read_with_wasm(paths)

    by_symbology = collections.OrderedDict()
    by_distortion = collections.OrderedDict()
    misreads, missed, crashes = [], [], []
    with open(os.path.join(pictures, "results.tsv"), "w", encoding="utf-8") as results:
        results.write("file\t" + "\t".join(READERS) + "\n")
        for row, path in zip(rows, paths):
            ok = {}
            for reader in READERS:
                got = reads[reader].get(path, [])
                if got is None:
                    crashes.append(f"{row['file']}: {TITLES[reader]} ended abnormally")
                ok[reader], wrong = verdict(got, row["expected"])
                for w in wrong:
                    misreads.append(f"{row['file']}: {TITLES[reader]} read {w}")
            union = ok["wasm"] or ok["zxing14"]
            counts = collections.Counter({"pictures": 1, TITLES["wasm"]: ok["wasm"], TITLES["zxing14"]: ok["zxing14"],
                                          "union": union, TITLES["zebrik"]: ok["zebrik"],
                                          "zebrik alone": ok["zebrik"] and not union,
                                          "union, not zebrik": union and not ok["zebrik"]})
            if union and not ok["zebrik"]:
                missed.append(row["file"] + " (" + ", ".join(TITLES[r] for r in READERS[:2] if ok[r]) + ")")
            by_symbology.setdefault(row["symbology"], collections.Counter()).update(counts)
            by_distortion.setdefault(row["distortion"], collections.Counter()).update(counts)
            results.write(row["file"] + "\t" + "\t".join("1" if ok[r] else "0" for r in READERS) + "\n")

    print(table("symbology", by_symbology))
    print()
    print(table("distortion", by_distortion))
    print()
    print_times(zebrik_time, zxing_time, len(paths))
    for title, items in (("misreads", misreads), ("read by zxing-wasm or ZXingReader, not by zebrik scan", missed),
                         ("readers that ended abnormally", crashes)):
        print(f"\n{title}: {len(items)}")
        for item in items:
            print("  " + item)
    return 1 if any(m.split(": ", 1)[1].startswith(TITLES["zebrik"]) for m in misreads) else 0


if __name__ == "__main__":
    sys.exit(main())
