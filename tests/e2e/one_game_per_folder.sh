#!/usr/bin/env bash
# A second game on a data folder that a running game uses says so and exits with code 4, leaving the first
# game's store alone; a game on another folder runs beside it.
# usage: one_game_per_folder.sh MOSAIC3D
set -u
program=$1
work=$(mktemp -d)
first=""
trap '[ -n "$first" ] && kill "$first" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
printf 'wait 100000\n' > "$work/long.script"
"$program" --headless --data-dir "$work/a" --script "$work/long.script" 2>/dev/null &
first=$!
# Until the first game holds its folder, a second one would take the folder itself. The store is made only
# once the folder is held (a probe with flock(1) could itself take the lock at the wrong moment).
for _ in $(seq 1 600); do
  [ -e "$work/a/save.db" ] && break
  kill -0 "$first" 2>/dev/null || { echo "the first game ended early" >&2; exit 1; }
  sleep 0.05
done
"$program" --headless --data-dir "$work/a" --frames 1 2> "$work/err" >/dev/null
code=$?
if [ "$code" -ne 4 ]; then echo "second game on the same folder exited $code, not 4" >&2; exit 1; fi
if ! grep -q "another game is already running on the data folder $work/a" "$work/err"; then
  echo "no clear line: $(cat "$work/err")" >&2; exit 1
fi
if [ "$(wc -l < "$work/err")" -ne 1 ]; then echo "more than one line: $(cat "$work/err")" >&2; exit 1; fi
if ! "$program" --headless --data-dir "$work/b" --frames 1 >/dev/null 2>&1; then
  echo "a game on another folder did not run" >&2; exit 1
fi
kill -TERM "$first"
wait "$first"
first=""
# Once the first game has ended, the folder is free again.
"$program" --headless --data-dir "$work/a" --frames 1 >/dev/null 2>&1 || { echo "folder still locked" >&2; exit 1; }
exit 0
