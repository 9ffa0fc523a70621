#!/usr/bin/env python3
"""Makes a long scanned document from the scans of the corpus, repeated in turn until it has the
pages asked for, and optionally measures `quillo-bench ocr-pdf` on it with GNU time.

    bench/scanned-book.py [--corpus DIR] [--pages 1000] OUT.pdf
    bench/scanned-book.py --pages 1000 --measure [--jobs 8] [--bench build/bench/quillo-bench] OUT.pdf

Every repetition is made from a copy of its file under a name of its own, so that qpdf copies
its objects again: each page has images of its own, as the pages of a real scanned book have.
With --measure the document is recognised and the line of `ocr-pdf` is printed with the peak
resident size (GNU time's "Maximum resident set size") and the load average before and after.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

from comparison import SCANS, loadavg


def page_count(path):
    out = subprocess.run(["qpdf", "--show-npages", path], stdout=subprocess.PIPE, check=True)
    return int(out.stdout)


def make(corpus, pages, out):
    work = tempfile.mkdtemp(prefix="scanned-book-")
    try:
        sources = [(name, page_count(os.path.join(corpus, "scans", name))) for name in SCANS]
        specs, total, copy = [], 0, 0
        while total < pages:
            for name, count in sources:
                if total >= pages:
                    break
                take = min(count, pages - total)
                copied = os.path.join(work, f"{copy:04d}-{name}")
                shutil.copyfile(os.path.join(corpus, "scans", name), copied)
                specs += [copied, f"1-{take}"]
                total += take
                copy += 1
        subprocess.run(["qpdf", "--empty", "--warning-exit-0", "--pages"] + specs + ["--", out], check=True)
    finally:
        shutil.rmtree(work)


def measure(bench, jobs, path):
    result = path[:-4] + ".ocr.pdf"
    before = loadavg()
    proc = subprocess.run(["/usr/bin/time", "-v", bench, "ocr-pdf", "--jobs", str(jobs), path, result],
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    after = loadavg()
    err = proc.stderr.decode("utf-8", "replace")
    line = (proc.stdout.decode("utf-8", "replace").strip().splitlines() or [""])[-1]
    peak = re.search(r"Maximum resident set size \(kbytes\): (\d+)", err)
    wall = re.search(r"Elapsed \(wall clock\) time.*: (\S+)", err)
    print(f"jobs={jobs} {line} peak_rss_mb={int(peak.group(1)) / 1024:.0f} wall={wall.group(1) if wall else '?'} "
          f"exit={proc.returncode} load_before={before} load_after={after}")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--corpus", default=os.environ.get("QUILLO_CORPUS_DIR", "/work/shared/corpus"))
    parser.add_argument("--pages", type=int, default=1000)
    parser.add_argument("--measure", action="store_true")
    parser.add_argument("--jobs", type=int, default=8)
    parser.add_argument("--bench", default=os.path.join(here, "..", "build", "bench", "quillo-bench"))
    parser.add_argument("out")
    args = parser.parse_args()
    for tool in ["qpdf"] + (["/usr/bin/time"] if args.measure else []):
        if not shutil.which(tool):
            sys.exit(f"missing {tool}")
    if not os.path.exists(args.out) or page_count(args.out) != args.pages:
        make(args.corpus, args.pages, args.out)
    print(f"{args.out}: {page_count(args.out)} pages, {os.path.getsize(args.out)} bytes")
    if args.measure:
        measure(args.bench, args.jobs, args.out)


if __name__ == "__main__":
    main()
