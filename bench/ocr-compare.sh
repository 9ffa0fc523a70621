#!/usr/bin/env bash
# Compares `quillo-bench ocr` with the tesseract command on the same images:
#   bench/ocr-compare.sh [--bench build/bench/quillo-bench] [--omp] IMAGE...
# Prints one line per run: who, jobs, pages, wall seconds, wall seconds per page and CPU seconds
# (user + system) per page. The tesseract command runs one process per image, 8 at a time for
# the parallel run, each with OMP_THREAD_LIMIT=1 (as the application limits itself); with --omp
# a last line "tesseract-omp" lets each of the 8 processes use its own OpenMP threads (slow on
# a busy machine: the threads spin while they wait).
set -euo pipefail

BENCH=build/bench/quillo-bench
OMP=0
while [ $# -gt 0 ]; do
    case $1 in
    --bench) BENCH=$2; shift 2 ;;
    --omp) OMP=1; shift ;;
    *) break ;;
    esac
done
[ $# -gt 0 ] || { echo "usage: $0 [--bench PATH] [--omp] IMAGE..." >&2; exit 2; }
command -v tesseract >/dev/null || { echo "the tesseract command is not installed" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "GNU time (/usr/bin/time) is needed" >&2; exit 2; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
n=$#

# who, jobs, command...: runs the command and prints its line.
measure() {
    local who=$1 jobs=$2
    shift 2
    /usr/bin/time -o "$out/time" -f '%e %U %S' "$@" >/dev/null 2>&1
    awk -v who="$who" -v jobs="$jobs" -v n="$n" '{
        printf "%-14s jobs=%-2s pages=%-3s seconds=%7.2f per-page=%6.3f cpu-per-page=%6.3f\n",
               who, jobs, n, $1, $1 / n, ($2 + $3) / n }' "$out/time"
}

tess() {  # jobs, images...
    local jobs=$1
    shift
    printf '%s\0' "$@" | xargs -0 -P "$jobs" -I{} sh -c 'tesseract "$1" "$2/$(basename "$1")" -l eng' _ {} "$out"
}
export -f tess
export out

for jobs in 1 8; do
    measure quillo-bench "$jobs" "$BENCH" ocr --jobs "$jobs" "$@"
    measure tesseract "$jobs" env OMP_THREAD_LIMIT=1 bash -c 'tess "$@"' _ "$jobs" "$@"
done
if [ "$OMP" = 1 ]; then measure tesseract-omp 8 bash -c 'tess "$@"' _ 8 "$@"; fi
