# Sourced by ./play and ./check: makes sure the Debian packages the build needs are installed.
# As root it installs what is missing; otherwise it prints the one apt-get line to run and stops.

MOSAIC_PACKAGES=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libgles-dev libegl-dev
  libsqlite3-dev nlohmann-json3-dev libglm-dev libstb-dev libcurl4-openssl-dev python3 openssl
  libdbus-1-dev dbus-daemon tzdata
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-comfortaa fonts-materialdesignicons-webfont xvfb xauth
)
# Only ./fuzz needs these: clang brings libFuzzer and its sanitizer runtimes.
MOSAIC_FUZZ_PACKAGES=(clang)
# Only the mouse player (tests/mouse) needs these: xdotool moves and presses the X pointer.
MOSAIC_MOUSE_PACKAGES=(xdotool)

mosaic_missing_packages() {
  local missing=() p
  for p in "${MOSAIC_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  echo "${missing[@]}"
}

mosaic_ensure_packages() {
  local missing
  missing=$(mosaic_missing_packages)
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: $missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq --no-install-recommends $missing
  else
    echo "Some packages are missing. Run this, then try again:"
    echo "  sudo apt-get install -y $missing"
    exit 1
  fi
}
