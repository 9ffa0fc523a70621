#!/usr/bin/env bash
# Compares `quillo-bench ocr` with the tesseract command on the same images:
#   bench/ocr-compare.sh [--bench build/bench/quillo-bench] IMAGE...
# Prints one line per run: who, jobs, pages, seconds, seconds per page. The tesseract command
# runs one process per image, 8 at a time for the parallel run, each with OMP_THREAD_LIMIT=1
# (as the application limits itself); the line "tesseract-omp" lets it use its own threads.
set -euo pipefail

BENCH=build/bench/quillo-bench
if [ "${1:-}" = "--bench" ]; then BENCH=$2; shift 2; fi
[ $# -gt 0 ] || { echo "usage: $0 [--bench PATH] IMAGE..." >&2; exit 2; }
command -v tesseract >/dev/null || { echo "the tesseract command is not installed" >&2; exit 2; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
n=$#

seconds() { local s e; s=$(date +%s%N); "$@" >/dev/null 2>&1; e=$(date +%s%N); awk -v d=$((e - s)) 'BEGIN { print d / 1e9 }'; }
row() { awk -v who="$1" -v jobs="$2" -v n="$n" -v s="$3" \
        'BEGIN { printf "%-14s jobs=%-2s pages=%-3s seconds=%7.2f per-page=%6.3f\n", who, jobs, n, s, s / n }'; }

tess() {  # jobs, extra environment
    local jobs=$1; shift
    printf '%s\0' "$@" | env ${TESS_ENV:-} xargs -0 -P "$jobs" -I{} sh -c 'tesseract "$1" "$2/$(basename "$1")" -l eng' _ {} "$out"
}

for jobs in 1 8; do
    row quillo-bench "$jobs" "$(seconds "$BENCH" ocr --jobs "$jobs" "$@")"
    row tesseract "$jobs" "$(TESS_ENV=OMP_THREAD_LIMIT=1 seconds tess "$jobs" "$@")"
done
row tesseract-omp 8 "$(TESS_ENV= seconds tess 8 "$@")"
