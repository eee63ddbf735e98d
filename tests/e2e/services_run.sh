#!/usr/bin/env bash
# A whole game played with the remote configuration read from a file: the values are fetched and stored,
# the next run without a server starts with them, and the analytics report reads the stream both left.
# usage: services_run.sh MOSAIC3D TEMPLATE.json PLAY.script
set -u
program=$1 template=$2 script=$3
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
fail() { echo "services_run: $*" >&2; exit 1; }

"$program" --headless --data-dir "$data/data" --remote-config "file://$template" --script "$script" \
  --dump "$data/first.json" >/dev/null || fail "the played run failed"
"$program" --headless --data-dir "$data/data" --frames 120 --dump "$data/second.json" >/dev/null ||
  fail "the offline run failed"
"$program" tool analytics-report "$data/data/analytics.jsonl" >"$data/report.txt" || fail "the report failed"

python3 - "$data" <<'PY' || exit 1
import json, sys
d = sys.argv[1]
first, second = json.load(open(d + "/first.json")), json.load(open(d + "/second.json"))
def var(dump, name):
    return next(v for v in dump["remote"] if v["name"] == name)
problems = []
if var(first, "inter_ad_capping_time") != {"name": "inter_ad_capping_time", "type": "LongValue", "value": 45, "origin": "fetched"}:
    problems.append("first run: %s" % var(first, "inter_ad_capping_time"))
for name, value in [("inter_ad_capping_time", 45), ("OPEN_AD_UNIT_ID", "unit-from-a-file"), ("offline_play_on_off", True)]:
    v = var(second, name)
    if v["value"] != value or v["origin"] != "stored":
        problems.append("second run: %s" % v)
names = [e["name"] for e in first["analytics"]["events"]]
for wanted in ["check_pointcheckpoint_pick_item", "pick_model_Flag_USA", "check_pointcheckpoint_finish_game",
               "finish_model_Flag_USA", "days_played", "activate_app"]:
    if wanted not in names:
        problems.append("the stream lacks %s" % wanted)
report = open(d + "/report.txt").read()
for wanted in ["runs          2", "first pick    1", "first finish  1", "1  pick_model_Flag_USA"]:
    if wanted not in report:
        problems.append("the report lacks '%s':\n%s" % (wanted, report))
for p in problems:
    print(p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
