#!/usr/bin/env python3
"""Recognises the scans of the corpus with `quillo-bench ocr-pdf` and with OCRmyPDF and writes a
Markdown report: seconds, output bytes, words found, `qpdf --check`, and word-box alignment.

    bench/ocr-vs-ocrmypdf.py [--bench build/bench/quillo-bench] [--corpus DIR] [--jobs 8]
                             [--out report.md] [--keep DIR] [--only NAME] [--reuse-ocrmypdf]
                             [--dpi D]

Both tools get the same number of jobs: `ocrmypdf -j N --output-type pdf` (with `--redo-ocr` for
a file that already carries text) and `quillo-bench ocr-pdf --jobs N` (with `--dpi D`, our pages
are read at D dpi instead of the engine's own choice).

Words: the words `pdftotext` finds in each output are counted against a reference where one
exists (linn.txt for the files made from linn.png, once per page for cardinal.pdf). A file that
carries text of its own is counted against that text (the scanner's own recognition); our
output keeps the page's own text and draws no recognised layer over it, so ours are the words
the recognition stored, and OCRmyPDF's, where it kept the input's text beside its own, are
counted without the input's words. Elsewhere the two outputs are compared with each other. Words are compared
case-folded, with punctuation at their ends removed, as multisets.

Alignment: `ocr-pdf --boxes FILE` writes the boxes Tesseract reported, mapped to the page as
shown (points, origin top left); they are matched by text with the words `pdftotext -bbox` finds
in our output on the same page, and the largest distance of any edge is reported.
"""

import collections
import json
import os
import re
import shutil
import sys
import tempfile
import unicodedata

import comparison
from comparison import SCANS, loadavg, run, run_once

# Files made from linn.png: how many copies of linn.txt they hold.
LINN = {"linn.pdf": 1, "ccitt.pdf": 1, "cardinal.pdf": 4, "rotated_skew.pdf": 1, "skew.pdf": 1}
# Files whose pages are checked for alignment (upright and every quarter turn among them).
ALIGN = ["linn.pdf", "cardinal.pdf", "rotated_skew.pdf", "issue5747.pdf"]
TOLERANCE = 2.0  # points

WORD = re.compile(r'<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">(.*?)</word>')
PAGE = re.compile(r"<page width=")


def normalise(token):
    token = unicodedata.normalize("NFKC", token).casefold()
    token = token.replace("\u2019", "'").replace("\u2018", "'").replace("\u2014", "-").replace("\u2013", "-")
    start, end = 0, len(token)
    while start < end and unicodedata.category(token[start])[0] in "PS":
        start += 1
    while end > start and unicodedata.category(token[end - 1])[0] in "PS":
        end -= 1
    return token[start:end]


def words_of_text(text):
    return collections.Counter(w for w in (normalise(t) for t in text.split()) if w)


def pdf_words(path):
    proc, _ = run(["pdftotext", "-q", "-enc", "UTF-8", path, "-"])
    return words_of_text(proc.stdout.decode("utf-8", "replace")) if proc.returncode == 0 else collections.Counter()


def common(a, b):
    return sum((a & b).values())


def recognised_words(boxes_file):
    words = collections.Counter()
    with open(boxes_file, encoding="utf-8") as f:
        for page in json.load(f)["pages"]:
            words.update(w for w in (normalise(t) for p in page["words"] for t in p["text"].split()) if w)
    return words


def has_text(path):
    return sum(pdf_words(path).values()) > 0


def qpdf_check(path):
    proc, _ = run(["qpdf", "--check", path])
    # 0: fine, 3: warnings only.
    return {0: "ok", 3: "warnings"}.get(proc.returncode, f"failed ({proc.returncode})")


def unescape(text):
    return text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", '"').replace("&apos;", "'").replace("&amp;", "&")


def bbox_words(path):
    """Per page (0-based), the words pdftotext -bbox gives: (text, x0, y0, x1, y1) as shown."""
    proc, _ = run(["pdftotext", "-q", "-bbox", "-enc", "UTF-8", path, "-"])
    pages = []
    for line in proc.stdout.decode("utf-8", "replace").splitlines():
        if PAGE.search(line):
            pages.append([])
            continue
        m = WORD.search(line)
        if m and pages:
            pages[-1].append((unescape(m.group(5)),) + tuple(float(m.group(i)) for i in range(1, 5)))
    return pages


def alignment(boxes_file, out_pdf, src_pdf):
    """(words, matched, max deviation, words beyond the tolerance) per page of our output.
    Words that stand where the input already had them are the page's own text, not ours."""
    with open(boxes_file, encoding="utf-8") as f:
        reported = json.load(f)["pages"]
    own = bbox_words(src_pdf)
    found = bbox_words(out_pdf)
    for index, page in enumerate(found):
        mine = own[index] if index < len(own) else []
        found[index] = [w for w in page if not any(
            m[0] == w[0] and max(abs(m[i] - w[i]) for i in range(1, 5)) < 0.1 for m in mine)]
    rows = []
    for page in reported:
        index = page["index"]
        candidates = collections.defaultdict(list)
        for w in (found[index] if index < len(found) else []):
            candidates[w[0]].append(w[1:])
        words = [w for w in page["words"] if w["text"].strip()]
        matched, worst, beyond = 0, 0.0, 0
        for w in words:
            box = w["box"]
            best = None
            for c in candidates.get(w["text"].strip(), []):
                d = max(abs(c[i] - box[i]) for i in range(4))
                best = d if best is None or d < best else best
            if best is None:
                continue
            matched += 1
            worst = max(worst, best)
            beyond += best > TOLERANCE
        rows.append({"page": index + 1, "rotation": page.get("rotation", 0), "words": len(words),
                     "matched": matched, "worst": worst, "beyond": beyond})
    return rows


def ocrmypdf(src, out, jobs, redo, reuse):
    cmd = ["ocrmypdf", "-j", str(jobs), "--output-type", "pdf"] + (["--redo-ocr"] if redo else []) + [src, out]
    proc, seconds = run_once(cmd, out, reuse)
    return proc.returncode, seconds, proc.stderr.decode("utf-8", "replace").strip().splitlines()[-1:]


def main():
    parser = comparison.parser(__doc__.splitlines()[0], "substring of the file names to run")
    parser.add_argument("--dpi", help="the resolution our recognition reads pages at")
    parser.add_argument("--reuse-ocrmypdf", action="store_true",
                        help="with --keep: do not run OCRmyPDF again where its output and seconds are kept")
    args = parser.parse_args()

    for tool in ("ocrmypdf", "qpdf", "pdftotext"):
        if not shutil.which(tool):
            sys.exit(f"missing {tool} (see bench/README.md)")
    work = args.keep or tempfile.mkdtemp(prefix="ocr-vs-ocrmypdf-")
    os.makedirs(work, exist_ok=True)
    with open(os.path.join(args.corpus, "images", "linn.txt"), encoding="utf-8") as f:
        linn = words_of_text(f.read())

    files = [f for f in SCANS if not args.only or args.only in f]
    lines = [f"Load average before: {loadavg()} ({os.cpu_count()} CPUs).", "",
             "| file | pages | ours s | ours bytes | OCRmyPDF s | OCRmyPDF bytes | reference | ours correct / found | OCRmyPDF correct / found | qpdf ours | qpdf OCRmyPDF |",
             "|---|---:|---:|---:|---:|---:|---|---:|---:|---|---|"]
    totals = [0.0, 0, 0.0, 0]
    align_rows = []
    for name in files:
        src = os.path.join(args.corpus, "scans", name)
        stem = name[:-4]
        ours = os.path.join(work, f"{stem}.quillo.pdf")
        boxes = os.path.join(work, f"{stem}.boxes.json")
        theirs = os.path.join(work, f"{stem}.ocrmypdf.pdf")
        input_words = pdf_words(src)
        redo = sum(input_words.values()) > 0

        proc, ours_s = run([args.bench, "ocr-pdf", "--jobs", args.jobs, "--boxes", boxes]
                           + (["--dpi", args.dpi] if args.dpi else []) + [src, ours])
        last = (proc.stdout.decode("utf-8", "replace").strip().splitlines() or [""])[-1]
        m = re.search(r"pages=(\d+) words=(\d+) seconds=([\d.]+)", last)
        pages = int(m.group(1)) if m else 0
        if m:
            ours_s = float(m.group(3))
        ok_ours = proc.returncode == 0 and os.path.exists(ours)
        code, theirs_s, err = ocrmypdf(src, theirs, args.jobs, redo, args.reuse_ocrmypdf)
        ok_theirs = code == 0 and os.path.exists(theirs)

        ours_w = pdf_words(ours) if ok_ours else collections.Counter()
        theirs_w = pdf_words(theirs) if ok_theirs else collections.Counter()
        if name in LINN:
            reference = collections.Counter({w: n * LINN[name] for w, n in linn.items()})
            label = "linn.txt" + (f" × {LINN[name]}" if LINN[name] > 1 else "")
        elif redo:
            # Our page keeps its own text and gets no recognised layer over it, so ours are the
            # words the recognition stored. OCRmyPDF replaces text it takes for
            # OCR and keeps other text beside its own: then only what it added counts.
            ours_w = recognised_words(boxes) if ok_ours else collections.Counter()
            if sum(theirs_w.values()) > 1.5 * sum(input_words.values()) and \
                    common(theirs_w, input_words) >= 0.95 * sum(input_words.values()):
                theirs_w = theirs_w - input_words
            reference = input_words
            label = "input's own text"
        else:
            reference = None
            label = "each other"
        if reference is not None:
            ours_c, theirs_c = common(ours_w, reference), common(theirs_w, reference)
        else:
            ours_c = theirs_c = common(ours_w, theirs_w)
        ours_b = os.path.getsize(ours) if ok_ours else None
        theirs_b = os.path.getsize(theirs) if ok_theirs else None
        lines.append(f"| {name} | {pages} | {ours_s:.2f} | {ours_b} | {theirs_s:.2f} | {theirs_b} | {label} | "
                     f"{ours_c} / {sum(ours_w.values())} | {theirs_c} / {sum(theirs_w.values())} | "
                     f"{qpdf_check(ours) if ok_ours else 'exit ' + str(proc.returncode)} | "
                     f"{qpdf_check(theirs) if ok_theirs else 'exit ' + str(code) + ' ' + ' '.join(err)} |")
        print(lines[-1], file=sys.stderr, flush=True)
        totals[0] += ours_s
        totals[1] += ours_b or 0
        totals[2] += theirs_s
        totals[3] += theirs_b or 0
        if ok_ours and name in ALIGN and os.path.exists(boxes):
            for row in alignment(boxes, ours, src):
                align_rows.append((name, row))
    ratio = totals[0] / totals[2] if totals[2] else float("nan")
    lines.append(f"| **total** | | {totals[0]:.2f} | {totals[1]} | {totals[2]:.2f} | {totals[3]} | | | | | |")
    lines += ["", f"Time ratio ours / OCRmyPDF: {ratio:.2f}. Load average after: {loadavg()}.", "",
              f"Alignment (boxes of `pdftotext -bbox` in our output against Tesseract's, tolerance {TOLERANCE} pt):", "",
              "| file | page | shown rotation | words | matched by text | largest deviation pt | beyond tolerance |",
              "|---|---:|---:|---:|---:|---:|---:|"]
    for name, r in align_rows:
        lines.append(f"| {name} | {r['page']} | {r['rotation']} | {r['words']} | {r['matched']} | {r['worst']:.2f} | {r['beyond']} |")

    comparison.write_lines(lines, args.out)


if __name__ == "__main__":
    main()
