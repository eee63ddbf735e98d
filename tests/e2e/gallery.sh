#!/usr/bin/env bash
# The gallery end to end: a headless script taps its buttons and checks their effect; then, under Xvfb, the
# gallery renders in a window, skips still frames, and its screenshots are full pictures with the background
# colour at the edges (both headless through EGL and windowed).
# usage: gallery.sh MOSAIC3D GALLERY_TESTS
set -u
program=$1 tests=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# The GL and display drivers keep allocations for the life of the process; that is theirs, not ours.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

"$program" --headless --scene gallery --data-dir "$work/data" --script "$here/gallery/tap_buttons.script" ||
  fail "tap script: exit code $?"

printf 'frames 3\nscreenshot %s\n' "$work/headless.png" > "$work/shot.script"
"$program" --headless --scene gallery --data-dir "$work/data" --script "$work/shot.script" || fail "headless screenshot"
[ -s "$work/headless.png" ] || fail "no headless screenshot written"

command -v xvfb-run >/dev/null || fail "xvfb-run is missing (package xvfb)"
xvfb-run -a -s "-screen 0 1080x1920x24" "$tests" --gtest_filter='Gallery.*' --gtest_brief=1 || fail "windowed gallery test"
echo ok
