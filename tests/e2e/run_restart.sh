#!/usr/bin/env bash
# Runs two automation scripts headless one after the other on the same data folder, as a player who quits and
# starts again; both must end with exit code 0.
# A script may name arguments of its own run in a line "# args: ..." among its first lines (say, --now).
# usage: run_restart.sh MOSAIC3D FIRST_SCRIPT SECOND_SCRIPT
set -u
program=$1 first=$2 second=$3
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cd "$data"
for script in "$first" "$second"; do
  args=$(head -n 5 "$script" | sed -n 's/^# args: //p' | head -n 1)
  # shellcheck disable=SC2086  # the words of the args line are separate arguments
  if ! "$program" --headless --data-dir "$data/data" --script "$script" $args; then
    echo "$script failed" >&2
    exit 1
  fi
done
exit 0
