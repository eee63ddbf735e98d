#!/usr/bin/env bash
# Renders one model's two pictures into a copy of the content and checks both are written; skipped (77) where
# no offscreen GL context can be made.
set -u
program=$1 source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/content/PrefabModelBall"
cp -r "$source/Data" "$work/content/"
cp "$source/PrefabModelBall/Fruit_Apple.json" "$work/content/PrefabModelBall/"
# The GL drivers keep allocations for the life of the process; they are not this program's leaks.
export ASAN_OPTIONS=detect_leaks=0
if ! "$program" tool render-pictures --content "$work/content" --size 64 Fruit_Apple > "$work/log" 2>&1; then
  if grep -q "no GL context" "$work/log"; then echo "no offscreen GL here"; exit 77; fi
  cat "$work/log" >&2
  exit 1
fi
for f in Fruit_Apple_full Fruit_Apple_default; do
  [ -s "$work/content/Sprites/Models/$f.png" ] || { echo "missing $f.png" >&2; exit 1; }
done
exit 0
