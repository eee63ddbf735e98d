#!/usr/bin/env bash
# Runs one automation script headless in a fresh data folder and checks the program's exit code.
# usage: run_script.sh MOSAIC3D SCRIPT EXPECTED_EXIT [extra program arguments...]
set -u
program=$1 script=$2 expected=$3
shift 3
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cd "$data"
"$program" --headless --data-dir "$data/data" --script "$script" "$@"
code=$?
if [ "$code" -ne "$expected" ]; then
  echo "expected exit code $expected, got $code" >&2
  exit 1
fi
exit 0
