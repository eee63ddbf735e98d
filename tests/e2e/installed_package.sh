#!/usr/bin/env bash
# The Debian package: built by CPack from this build, unpacked into a scratch folder (no system-wide install),
# holds the program, its content, the desktop entry and icon and its dependencies; the unpacked program runs
# headless from an unrelated folder, finds its content and keeps its data where it is told.
set -euo pipefail
build_dir=$1
scratch=$(mktemp -d "${TMPDIR:-/tmp}/mosaic3d-deb.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$scratch/pkg" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; exit 1; }
deb=$(ls "$scratch"/pkg/mosaic3d_*.deb)
dpkg-deb -f "$deb" Depends | grep -q "fonts-comfortaa" || { echo "the package does not depend on its font"; exit 1; }
dpkg-deb -f "$deb" Depends | grep -q "libsdl2-2.0-0" || { echo "the package does not depend on SDL2"; exit 1; }
dpkg -x "$deb" "$scratch/root"
for f in usr/bin/mosaic3d usr/share/applications/mosaic3d.desktop usr/share/icons/hicolor/256x256/apps/mosaic3d.png \
         usr/share/mosaic3d/content/Data/DataAsset.json; do
  [ -e "$scratch/root/$f" ] || { echo "the package lacks $f"; exit 1; }
done
grep -q "^Exec=mosaic3d" "$scratch/root/usr/share/applications/mosaic3d.desktop"

mkdir -p "$scratch/elsewhere"
cd "$scratch/elsewhere"
env -u MOSAIC_CONTENT_DIR ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
  "$scratch/root/usr/bin/mosaic3d" --headless --scene Game --frames 60 --data-dir "$scratch/data" \
  --dump "$scratch/dump.json" >"$scratch/run.log" 2>&1 || { cat "$scratch/run.log"; exit 1; }
grep -q '"PopupChooseMateralModel"' "$scratch/dump.json" || { echo "the installed game did not reach its menu"; cat "$scratch/run.log"; exit 1; }
if grep -q "no template\|missing or not JSON\|cannot read" "$scratch/run.log"; then cat "$scratch/run.log"; exit 1; fi
[ -e "$scratch/data/$(ls "$scratch/data" | head -1)" ] || { echo "no save store in the data folder"; exit 1; }
echo "installed package runs"
