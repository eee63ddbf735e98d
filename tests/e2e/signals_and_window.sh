#!/usr/bin/env bash
# The program ends cleanly on SIGTERM and SIGINT (focus loss first, then the dump), writes its dump on SIGUSR1
# and runs on, and opens a window under Xvfb that runs its frames and exits with 0.
# usage: signals_and_window.sh MOSAIC3D
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# The game takes its data folder's lock after its signal handlers are in place: until then a signal would
# meet the default action (a loaded machine can take more than a second to get there).
waitReady() {
  for _ in $(seq 300); do [ -e "$1/lock" ] && return 0; sleep 0.1; done
  fail "the game did not take its data folder's lock within 30 s"
}

for sig in TERM INT; do
  rm -rf "$work/data"
  "$program" --headless --data-dir "$work/data" --dump "$work/$sig.json" &
  pid=$!
  waitReady "$work/data"
  sleep 0.5
  kill -s "$sig" "$pid"
  wait "$pid"
  code=$?
  [ "$code" -eq 0 ] || fail "SIG$sig: exit code $code"
  grep -q '"frame"' "$work/$sig.json" || fail "SIG$sig: no dump written"
done

# SIGUSR1: a fresh dump each time, the run going on between them.
rm -rf "$work/data"
"$program" --headless --data-dir "$work/data" --dump "$work/usr1.json" &
pid=$!
waitReady "$work/data"
frameOf() { sed -n 's/^    "frame": \([0-9]*\),*$/\1/p' "$1" | head -n 1; }
dumpNow() {
  rm -f "$work/usr1.json"
  kill -s USR1 "$pid"
  for _ in $(seq 100); do [ -f "$work/usr1.json" ] && return 0; sleep 0.1; done
  fail "SIGUSR1: no dump within 10 s"
}
dumpNow; first=$(frameOf "$work/usr1.json")
sleep 0.5
dumpNow; second=$(frameOf "$work/usr1.json")
kill -0 "$pid" 2>/dev/null || fail "SIGUSR1 ended the run"
[ -n "$first" ] && [ -n "$second" ] && [ "$second" -gt "$first" ] || fail "SIGUSR1: frames $first then $second"
grep -q '"targets"' "$work/usr1.json" || fail "SIGUSR1: dump has no targets section"
kill -s TERM "$pid"
wait "$pid" || fail "SIGUSR1 run: exit code $?"

if command -v xvfb-run >/dev/null; then
  # The display and GL drivers keep a few allocations for the life of the process; that is theirs, not ours.
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" xvfb-run -a -s "-screen 0 1080x1920x24" "$program" --frames 30 --data-dir "$work/data" --dump "$work/window.json"
  code=$?
  [ "$code" -eq 0 ] || fail "windowed run: exit code $code"
  grep -q '"frame": 30' "$work/window.json" || fail "windowed run: did not run 30 frames"
fi
echo ok
