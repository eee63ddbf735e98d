#!/usr/bin/env bash
# Kills the game with SIGKILL at random moments of scripted play, again and again on one data folder, and
# after each kill checks that the store opens cleanly and that the colouring it holds never went back.
# usage: kill_harness.sh MOSAIC3D KILLS [SEED]      (./check runs a few; the long round is run by hand)
set -u
program=$1 kills=$2 seed=${3:-$RANDOM}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
RANDOM=$seed
data="$work/data"
progress=0 advanced=0
for ((round = 1; round <= kills; round++)); do
  "$program" --headless --data-dir "$data" --script "$here/play.script" >/dev/null 2>&1 &
  pid=$!
  # Anywhere from the start (opening, recovering) to deep in play.
  sleep "$((RANDOM % 3)).$((RANDOM % 1000))"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  if ! "$program" --headless --data-dir "$data" --frames 1 --dump "$work/dump.json" 2> "$work/err" >/dev/null; then
    echo "round $round (seed $seed): the game did not start after the kill: $(cat "$work/err")" >&2
    exit 1
  fi
  if grep -E "unusable|cannot be decoded|moved aside|cannot be used|could not be written" "$work/err" >&2; then
    echo "round $round (seed $seed): the store was not whole after the kill" >&2
    exit 1
  fi
  now=$(python3 - "$work/dump.json" <<'PY'
import json, sys
dump = json.load(open(sys.argv[1]))
record = dump.get("save", {}).get("DataAllModel", {"DataAll": []})
print(sum(len(part["listIdMarblesFillColor"]) for _, model in record["DataAll"]
          for _, part in model["DataPartTheModel"]))
PY
)
  if [ "$now" -lt "$progress" ]; then
    echo "round $round (seed $seed): progress went back from $progress to $now coloured marbles" >&2
    exit 1
  fi
  [ "$now" -gt "$progress" ] && advanced=$((advanced + 1))
  progress=$now
  # A long round can be watched (and its figure read if it is stopped early).
  [ -n "${KILL_HARNESS_TRACE:-}" ] && echo "round $round ok: $now marbles, advanced in $advanced" >> "$KILL_HARNESS_TRACE"
done
echo "kill harness: $kills kills (seed $seed), store whole after each, progress never went back," \
     "advanced in $advanced rounds, $progress marbles coloured at the end"
exit 0
