#!/usr/bin/env bash
# Runs the EEA first-run ads script headless in a fresh data folder; with OUT given, its pictures are kept there
# (docs/ads holds the ones in the repository). Skipped (77) where no offscreen GL context can be made.
# usage: run_first_run.sh MOSAIC3D [OUT]
set -u
program=$1 out=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export ASAN_OPTIONS=detect_leaks=0
"$program" --headless --data-dir "$work/data" --consent-region eea --script "$here/first_run_eea.script" > log 2>&1
code=$?
if [ "$code" -ne 0 ]; then
  if grep -q "no GL context" log; then echo "no offscreen GL here"; exit 77; fi
  cat log >&2
  exit 1
fi
if [ -n "$out" ]; then mkdir -p "$out" && cp shots/*.png "$out/"; fi
exit 0
