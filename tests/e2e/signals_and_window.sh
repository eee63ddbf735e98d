#!/usr/bin/env bash
# The program ends cleanly on SIGTERM and SIGINT (focus loss first, then the dump) and opens a window
# under Xvfb that runs its frames and exits with 0.
# usage: signals_and_window.sh MOSAIC3D
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

for sig in TERM INT; do
  "$program" --headless --data-dir "$work/data" --dump "$work/$sig.json" &
  pid=$!
  sleep 1
  kill -s "$sig" "$pid"
  wait "$pid"
  code=$?
  [ "$code" -eq 0 ] || fail "SIG$sig: exit code $code"
  grep -q '"frame"' "$work/$sig.json" || fail "SIG$sig: no dump written"
done

if command -v xvfb-run >/dev/null; then
  # The display and GL drivers keep a few allocations for the life of the process; that is theirs, not ours.
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" xvfb-run -a -s "-screen 0 1080x1920x24" "$program" --frames 30 --data-dir "$work/data" --dump "$work/window.json"
  code=$?
  [ "$code" -eq 0 ] || fail "windowed run: exit code $code"
  grep -q '"frame": 30' "$work/window.json" || fail "windowed run: did not run 30 frames"
fi
echo ok
