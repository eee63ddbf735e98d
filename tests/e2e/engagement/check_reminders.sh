#!/usr/bin/env bash
# Plays the first quarter of a game on a fixed date in Berlin, then lists the reminders of that start with the
# notifications tool: thirty lines, each at its wall-clock hour with the zone's offset of that day.
# usage: check_reminders.sh MOSAIC3D SCRIPT
set -u
program=$1 script=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cd "$data"
export TZ=Europe/Berlin
unset DBUS_SESSION_BUS_ADDRESS   # never the desktop's own notifications
if ! "$program" --headless --data-dir "$data/data" --now 2027-01-10T10:30:00 --scene Game --script "$script"; then
  echo "the script failed" >&2
  exit 1
fi
listing=$("$program" tool notifications --data-dir "$data/data") || { echo "the tool failed" >&2; exit 1; }
echo "$listing"
fail() { echo "$1" >&2; exit 1; }
# The reminder that fell due is gone; 29 remain, from day 2 on.
[ "$(echo "$listing" | grep -c '^2027-')" -eq 29 ] || fail "expected 29 reminders listed"
echo "$listing" | grep -q '^2027-01-12T09:00:00+01:00  ' || fail "day 2 is not at 09:00"
echo "$listing" | grep -q '^2027-01-13T12:00:00+01:00  ' || fail "day 3 is not at 12:00"
echo "$listing" | grep -q '^2027-02-09T09:00:00+01:00  ' || fail "day 30 is not at 09:00"
TZ=America/New_York "$program" tool notifications --data-dir "$data/data" | grep -q '^2027-01-12T03:00:00-05:00  ' ||
  fail "the listing does not follow the caller's zone"
exit 0
