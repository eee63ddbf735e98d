#!/usr/bin/env bash
# Runs two automation scripts headless one after the other on the same data folder, as a player who quits and
# starts again; both must end with exit code 0.
# usage: run_restart.sh MOSAIC3D FIRST_SCRIPT SECOND_SCRIPT
set -u
program=$1 first=$2 second=$3
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cd "$data"
for script in "$first" "$second"; do
  if ! "$program" --headless --data-dir "$data/data" --script "$script"; then
    echo "$script failed" >&2
    exit 1
  fi
done
exit 0
