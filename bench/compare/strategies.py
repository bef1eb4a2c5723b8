#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
# Copyright 2026 The Zebrik Authors
"""What each further read of a still picture adds on the picture set, and what
it costs. Runs strategy_probe (the plain read and each strategy alone, CPU time
of each) over every picture, then prints per strategy:

- alone: pictures it reads correctly by itself; misread: wrong contents;
- adds: pictures that the plain read and the strategies before it miss and it
  reads, in the scanner's order;
- ms a picture: its mean cost over the pictures it runs on in that order;
- the average cost of a thorough scan over the set, as the scanner's order
  gives it, and with each strategy left out in turn.

Usage: strategies.py [--pictures DIR] [--probe PATH] [--order a,b,...]
(--order: another order or subset of fixedthreshold, inverted,
smoothed, doubled, to compare with the scanner's own)
"""

import argparse
import collections
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
from compare import batches, load_manifest, normalised  # noqa: E402

def probe_rows(probe, paths):
    """{path: {strategy: (milliseconds, content)}}, each picture's strategies
    in the scanner's order"""
    rows = collections.defaultdict(dict)
    for batch in batches(paths, 25):
        out = subprocess.run([probe, *batch], capture_output=True, text=True, check=True).stdout
        for line in out.splitlines():
            path, strategy, milliseconds, content = (line.split("\t") + [""])[:4]
            rows[path][strategy] = (float(milliseconds), content)
    return rows


def outcome(content, expected):
    """'read', 'misread' or None (nothing found)."""
    if not content:
        return None
    return "read" if normalised(content) in expected else "misread"


def simulate(rows, expected, order):
    """(mean milliseconds a picture, pictures read, misreads, {strategy: [adds, runs, ms]})"""
    total, read, misread = 0.0, 0, 0
    per = {s: [0, 0, 0.0] for s in order}
    for path, strategies in rows.items():
        milliseconds, content = strategies["plain"]
        total += milliseconds
        result = outcome(content, expected[path])
        for strategy in order:
            if result:
                break
            milliseconds, content = strategies[strategy]
            total += milliseconds
            per[strategy][1] += 1
            per[strategy][2] += milliseconds
            result = outcome(content, expected[path])
            if result == "read":
                per[strategy][0] += 1
        read += result == "read"
        misread += result == "misread"
    return total / len(rows), read, misread, per


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pictures", default=os.path.join(REPO, "build", "pictures"))
    parser.add_argument("--probe", default=os.path.join(REPO, "build", "bench", "strategy_probe"))
    parser.add_argument("--order", help="strategies to try, comma-separated (default: the scanner's)")
    args = parser.parse_args()

    pictures = os.path.abspath(args.pictures)
    if not os.path.exists(os.path.join(pictures, "manifest.tsv")):
        subprocess.run([sys.executable, os.path.join(HERE, "generate_pictures.py"), pictures], check=True)
    manifest = load_manifest(pictures)
    expected = {os.path.join(pictures, row["file"]): row["expected"] for row in manifest}
    rows = probe_rows(os.path.abspath(args.probe), list(expected))
    scanner_order = [s for s in next(iter(rows.values())) if s != "plain"]
    order = args.order.split(",") if args.order else scanner_order

    alone = collections.Counter()
    wrong = collections.Counter()
    for path, strategies in rows.items():
        for strategy, (_, content) in strategies.items():
            result = outcome(content, expected[path])
            alone[strategy] += result == "read"
            wrong[strategy] += result == "misread"

    mean, read, misread, per = simulate(rows, expected, order)
    print(f"{len(rows)} pictures; plain read: {alone['plain']} read, "
          f"{sum(m for m, _ in (s['plain'] for s in rows.values())) / len(rows):.2f} ms a picture")
    print(f"{'strategy':16}{'alone':>7}{'misread':>9}{'adds':>6}{'runs':>6}{'ms a run':>10}")
    for strategy in order:
        adds, runs, milliseconds = per[strategy]
        print(f"{strategy:16}{alone[strategy]:>7}{wrong[strategy]:>9}{adds:>6}{runs:>6}"
              f"{milliseconds / runs if runs else 0:>10.2f}")
    print(f"\nin this order: {read} read, {misread} misread, {mean:.2f} ms a picture")
    for left_out in order:
        mean_without, read_without, _, _ = simulate(rows, expected, [s for s in order if s != left_out])
        print(f"  without {left_out:15} {read_without} read, {mean_without:.2f} ms a picture")
    return 1 if misread else 0


if __name__ == "__main__":
    sys.exit(main())
