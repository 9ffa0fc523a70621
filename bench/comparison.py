"""What the scripts that set quillo-bench against other tools share: running a command with its
seconds, a reference tool's run kept between sessions, the common options, the table's output
and the load."""

import argparse
import os
import subprocess
import sys
import time

# The scans of the corpus that the recognition is measured on (in its folder "scans").
SCANS = ["linn.pdf", "ccitt.pdf", "c02-22.pdf", "francais.pdf", "cardinal.pdf",
         "rotated_skew.pdf", "issue12963.pdf", "issue5747.pdf"]


def run(cmd, timeout=3600, env=None):
    """Runs a command with its output captured; answers the finished process and its seconds."""
    start = time.monotonic()
    proc = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=timeout, env=env)
    return proc, time.monotonic() - start


class Kept:
    """Stands for a run that was not repeated: it succeeded and said nothing."""
    returncode = 0
    stdout = b""
    stderr = b""


def run_once(cmd, out, reuse, timeout=3600):
    """Runs a tool that writes `out`; with `reuse`, a run whose output and seconds are kept beside
    it is not repeated. Answers the process (a `Kept` for a run not repeated) and its seconds."""
    seconds_file = out + ".seconds"
    if reuse and os.path.exists(out) and os.path.exists(seconds_file):
        with open(seconds_file, encoding="utf-8") as f:
            return Kept(), float(f.read())
    proc, seconds = run(cmd, timeout=timeout)
    if proc.returncode == 0:
        with open(seconds_file, "w", encoding="utf-8") as f:
            f.write(f"{seconds:.3f}")
    return proc, seconds


def parser(description, only_help):
    """The options every comparison takes: the harness, the corpus, the jobs, where the table
    goes, a folder to keep the outputs in and a filter of the files."""
    here = os.path.dirname(os.path.abspath(__file__))
    p = argparse.ArgumentParser(description=description)
    p.add_argument("--bench", default=os.path.join(here, "..", "build", "bench", "quillo-bench"))
    p.add_argument("--corpus", default=os.environ.get("QUILLO_CORPUS_DIR", "/work/shared/corpus"))
    p.add_argument("--jobs", default="8")
    p.add_argument("--out", default="-")
    p.add_argument("--keep", help="folder to keep the outputs in")
    p.add_argument("--only", help=only_help)
    return p


def write_lines(lines, out):
    """Writes the table's lines to the file `out`, or to the standard output for "-"."""
    text = "\n".join(lines) + "\n"
    if out == "-":
        sys.stdout.write(text)
    else:
        with open(out, "w", encoding="utf-8") as f:
            f.write(text)


def loadavg():
    with open("/proc/loadavg", encoding="utf-8") as f:
        return " ".join(f.read().split()[:3])
