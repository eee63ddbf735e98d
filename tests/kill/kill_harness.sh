#!/usr/bin/env bash
# Kills the game with SIGKILL at random moments of scripted play, again and again on one data folder, and
# after each kill checks that the store opens cleanly and that the colouring it holds never went back.
# usage: kill_harness.sh MOSAIC3D KILLS [SEED]      (./check runs a few; the long round is run by hand)
# KILL_HARNESS_TRACE=FILE appends one line a round to FILE, so that a long round can be watched.
set -u
program=$1 kills=$2 seed=${3:-$RANDOM}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
RANDOM=$seed
data="$work/data"

# One round's play (tests/kill/play.script) on MODEL: the taps colour a marble each where no popup is up,
# and close the rating prompt and the progress popup where they are; each pair is followed by a few frames
# and save points, so that a kill lands in play and saves about as often as in the start.
play_script() {
  sed "s/MODEL/$1/" "$here/play.script"
  for ((tap = 0; tap < 30; tap++)); do
    echo "tap 540 200"   # above the rating prompt: its backdrop closes it
    echo "tap 650 1380"  # the progress popup's Continue
    echo "wait 0.1"
    for ((save = 0; save < 6; save++)); do printf 'focus lost\nfocus gained\n'; done
  done
}

# The coloured marbles of the record in a dump, then the models not finished yet: each round plays the
# first of them, so that progress gathers on one model at a time.
read_dump() {
  python3 - "$1" "$here/../../game/data/TypeModel.h" <<'PY'
import json, re, sys
dump = json.load(open(sys.argv[1]))
names = {int(n): name for name, n in re.findall(r"^\s+(\w+) = (\d+),", open(sys.argv[2]).read(), re.M)}
record = dump.get("save", {}).get("DataAllModel", {"DataAll": []})
done = {number for number, model in record["DataAll"] if model["IsDone"]}
print(sum(len(part["listIdMarblesFillColor"]) for _, model in record["DataAll"]
          for _, part in model["DataPartTheModel"]),
      *(name for number, name in sorted(names.items()) if name != "None" and number not in done))
PY
}

now_ms() { date +%s%3N; }

# Kills land anywhere from the start (opening, recovering) to the end of play. A whole run takes about two
# and a half times as long as a start alone, and the check after each kill is a start: timed every round, it
# keeps the span in step with the build and the machine's load.
span=1000
progress=0 advanced=0 model=Flag_USA
for ((round = 1; round <= kills; round++)); do
  play_script "$model" > "$work/play.script"
  "$program" --headless --data-dir "$data" --script "$work/play.script" >/dev/null 2>&1 &
  pid=$!
  delay=$(((RANDOM * 32768 + RANDOM) % span))
  sleep "$((delay / 1000)).$(printf '%03d' $((delay % 1000)))"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  start=$(now_ms)
  if ! "$program" --headless --data-dir "$data" --frames 1 --dump "$work/dump.json" 2> "$work/err" >/dev/null; then
    echo "round $round (seed $seed): the game did not start after the kill: $(cat "$work/err")" >&2
    exit 1
  fi
  if grep -E "unusable|cannot be decoded|moved aside|cannot be used|could not be written" "$work/err" >&2; then
    echo "round $round (seed $seed): the store was not whole after the kill" >&2
    exit 1
  fi
  killedAt="$delay of $span ms"
  span=$((($(now_ms) - start) * 5 / 2 + 1))
  read -r now unfinished <<< "$(read_dump "$work/dump.json")"
  if [ "$now" -lt "$progress" ]; then
    echo "round $round (seed $seed): progress went back from $progress to $now coloured marbles" >&2
    exit 1
  fi
  [ "$now" -gt "$progress" ] && advanced=$((advanced + 1))
  progress=$now
  model=${unfinished%% *}
  model=${model:-Flag_USA}
  [ -n "${KILL_HARNESS_TRACE:-}" ] &&
    echo "round $round ok: killed at $killedAt, $now marbles, advanced in $advanced" >> "$KILL_HARNESS_TRACE"
done
echo "kill harness: $kills kills (seed $seed), store whole after each, progress never" \
     "went back, advanced in $advanced rounds, $progress marbles coloured at the end"
exit 0
