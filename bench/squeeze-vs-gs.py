#!/usr/bin/env python3
"""Squeezes the scans and born-digital files of the corpus with quillo-bench and with Ghostscript
and writes a Markdown table of seconds and bytes per file, with totals and output checks.

    bench/squeeze-vs-gs.py [--bench build/bench/quillo-bench] [--corpus DIR] [--jobs 8]
                           [--modes strong,medium,low] [--out table.md] [--keep DIR]

Pairs: strong against -dPDFSETTINGS=/screen, medium against /ebook, low against /printer.
Every output is checked with `qpdf --check`, for its page count, for the orientation of each
page as shown (the rotation of an image page is part of its pixels, so the shown width and
height are compared, not /Rotate), for the words of each page that had text, and for its size:
at most 2 % plus 2 KB (a new information dictionary) larger than its input. The totals end with
the targets: bytes of strong and medium at most Ghostscript's, time of every mode at most
Ghostscript's, on the scans and on the born-digital files.
"""

import os
import re
import shutil
import sys
import tempfile

import comparison

GS_SETTINGS = {"strong": "/screen", "medium": "/ebook", "low": "/printer"}


def run(cmd, timeout=1800):
    return comparison.run(cmd, timeout=timeout)


def page_info(path):
    """Page count and, per page, the shown (width, height) in points."""
    proc, _ = run(["pdfinfo", "-f", "1", "-l", "100000", path])
    if proc.returncode != 0:
        return None, []
    text = proc.stdout.decode("utf-8", "replace")
    m = re.search(r"^Pages:\s+(\d+)", text, re.M)
    pages = int(m.group(1)) if m else None
    sizes, rots = {}, {}
    for m in re.finditer(r"^Page\s+(\d+) size:\s+([\d.]+) x ([\d.]+)", text, re.M):
        sizes[int(m.group(1))] = (float(m.group(2)), float(m.group(3)))
    for m in re.finditer(r"^Page\s+(\d+) rot:\s+(-?\d+)", text, re.M):
        rots[int(m.group(1))] = int(m.group(2))
    shown = []
    for n in sorted(sizes):
        w, h = sizes[n]
        if rots.get(n, 0) % 180:
            w, h = h, w
        shown.append((w, h))
    return pages, shown


def page_words(path, pages):
    words = []
    for n in range(1, (pages or 0) + 1):
        proc, _ = run(["pdftotext", "-q", "-f", str(n), "-l", str(n), path, "-"])
        words.append(proc.stdout.decode("utf-8", "replace").split() if proc.returncode == 0 else None)
    return words


def same_shape(a, b):
    """Same orientation and proportions within 1 %, as the page is shown."""
    (aw, ah), (bw, bh) = a, b
    if min(aw, ah, bw, bh) <= 0:
        return False
    return abs(aw / ah - bw / bh) <= 0.01 * (aw / ah)


def check(src, out, reference):
    """A short verdict for one output: "ok" or what failed."""
    if not os.path.exists(out):
        return "no output"
    problems = []
    proc, _ = run(["qpdf", "--check", out])
    if proc.returncode not in (0, 3):  # 3: warnings only
        problems.append("qpdf --check failed")
    pages, shown = page_info(out)
    if pages != reference["pages"]:
        problems.append(f"pages {pages} != {reference['pages']}")
    else:
        turned = sum(1 for a, b in zip(shown, reference["shown"]) if not same_shape(a, b))
        if turned:
            problems.append(f"{turned} page(s) turned")
        words = page_words(out, pages)
        lost = sum(1 for a, b in zip(reference["words"], words) if a and sorted(a) != sorted(b or []))
        if lost:
            problems.append(f"text differs on {lost} page(s)")
    grown = os.path.getsize(out) - reference["bytes"]
    if grown > 0.02 * reference["bytes"] + 2048:
        problems.append(f"{100.0 * grown / reference['bytes']:+.1f} % larger")
    return "ok" if not problems else "; ".join(problems)


def ghostscript(src, out, setting, reuse):
    """Runs gs once; with a kept folder, a run that has its seconds noted is not repeated."""
    return comparison.run_once(["gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=pdfwrite",
                                f"-dPDFSETTINGS={setting}", "-dAutoRotatePages=/None",
                                f"-sOutputFile={out}", src], out, reuse, timeout=1800)


def files_of(corpus):
    rows = []
    with open(os.path.join(corpus, "INDEX.tsv"), encoding="utf-8") as index:
        next(index)
        for line in index:
            path = line.split("\t")[0]
            if path.startswith(("scans/", "born-digital/")) and path.endswith(".pdf"):
                rows.append(path)
    return rows


def main():
    parser = comparison.parser(__doc__.splitlines()[0], "substring of the paths to run")
    parser.add_argument("--modes", default="strong,medium,low")
    parser.add_argument("--gs-only", action="store_true", help="run Ghostscript only (fills --keep)")
    args = parser.parse_args()

    for tool in ("gs", "qpdf", "pdfinfo", "pdftotext"):
        if not shutil.which(tool):
            sys.exit(f"missing {tool}")
    work = args.keep or tempfile.mkdtemp(prefix="squeeze-vs-gs-")
    os.makedirs(work, exist_ok=True)

    files = [f for f in files_of(args.corpus) if not args.only or args.only in f]
    references = {}
    for f in files:
        src = os.path.join(args.corpus, f)
        pages, shown = page_info(src)
        references[f] = {"pages": pages, "shown": shown, "words": page_words(src, pages),
                         "bytes": os.path.getsize(src)}

    lines = []
    targets = []
    for mode in args.modes.split(","):
        setting = GS_SETTINGS[mode]
        lines.append(f"\n### {mode} (ours, {args.jobs} jobs) against Ghostscript {setting}\n")
        lines.append("| file | pages | input bytes | ours s | ours bytes | gs s | gs bytes | ours check | gs check |")
        lines.append("|---|---:|---:|---:|---:|---:|---:|---|---|")
        totals = {}
        for f in files:
            src = os.path.join(args.corpus, f)
            stem = f.replace("/", "_")[:-4]
            ours = os.path.join(work, f"{stem}.{mode}.quillo.pdf")
            gs = os.path.join(work, f"{stem}.{mode}.gs.pdf")
            if args.gs_only:
                ghostscript(src, gs, setting, reuse=True)
                continue
            proc, ours_s = run([args.bench, "squeeze", "--mode", mode, "--jobs", args.jobs, src, ours])
            last = proc.stdout.decode("utf-8", "replace").strip().splitlines()[-1:] or [""]
            m = re.search(r"seconds=([\d.]+)", last[0])
            if m:
                ours_s = float(m.group(1))
            gproc, gs_s = ghostscript(src, gs, setting, reuse=bool(args.keep))
            ref = references[f]
            ours_b = os.path.getsize(ours) if proc.returncode == 0 and os.path.exists(ours) else None
            gs_b = os.path.getsize(gs) if gproc.returncode == 0 and os.path.exists(gs) else None
            ours_c = check(src, ours, ref) if ours_b is not None else f"exit {proc.returncode}"
            gs_c = check(src, gs, ref) if gs_b is not None else f"exit {gproc.returncode}"
            group = f.split("/")[0]
            t = totals.setdefault(group, [0, 0.0, 0, 0.0, 0, 0])
            t[0] += ref["bytes"]
            t[1] += ours_s
            t[2] += ours_b or 0
            t[3] += gs_s
            t[4] += gs_b or 0
            t[5] += 1
            lines.append(f"| {f} | {ref['pages']} | {ref['bytes']} | {ours_s:.2f} | {ours_b} | "
                         f"{gs_s:.2f} | {gs_b} | {ours_c} | {gs_c} |")
            print(lines[-1], file=sys.stderr, flush=True)
        for group, t in totals.items():
            lines.append(f"| **total {group}** ({t[5]} files) | | {t[0]} | {t[1]:.2f} | {t[2]} | "
                         f"{t[3]:.2f} | {t[4]} | | |")
            bytes_met = "yes" if t[2] <= t[4] else "**no**"
            if mode == "low":
                bytes_met = "(no target)"
            targets.append(f"| {mode} | {group} | {t[1]:.2f} s / {t[3]:.2f} s | "
                           f"{'yes' if t[1] <= t[3] else '**no**'} | {t[2]} / {t[4]} | {bytes_met} |")
    if targets and not args.gs_only:
        lines.append("\n### Targets\n")
        lines.append("| mode | files | time: ours / gs | met | bytes: ours / gs | met |")
        lines.append("|---|---|---|---|---|---|")
        lines.extend(targets)

    comparison.write_lines(lines, args.out)


if __name__ == "__main__":
    main()
