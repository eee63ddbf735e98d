#!/usr/bin/env python3
# Whole flows played with the real mouse on the windowed game under Xvfb, each checked from the game's state
# dump and its stores, each leaving screenshots and a step log in the output folder.
#   python3 tests/mouse/scenarios.py [--program P] [--out DIR] [--data-dir D] first-run later-run
# first-run: a fresh data folder in the EEA region, from launch to a finished model and back to its list.
# later-run: the same folder started again, from launch to the material screen.
# newcomer: the same folder again, a few minutes of trying things as someone new to the game would.
import argparse
import datetime
import os
import shutil
import subprocess
import sys
import time
import zoneinfo

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mouseplay import Display, Game, PlayError, Player, pointer  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ZONE = "Europe/Berlin"
START = "2026-12-24T10:30:00"   # the reminders' rule is easiest to check from a known local start


def close_full_screen_ads(player, seen, wait_for_reward=True):
    """Closes whatever full-screen test ad is up, as a player does: once its close shows (a rewarded video once
    it has paid). Each format is photographed the first time it appears. Returns the formats closed."""
    with player.handling_ad():
        return _close_full_screen_ads(player, seen, wait_for_reward)


def _close_full_screen_ads(player, seen, wait_for_reward):
    closed = []
    while True:
        state = player.state()
        showing = pointer(state, "/ads/showing/fullScreen")
        if not showing:
            return closed
        fmt = showing["format"]
        if fmt not in seen:
            seen.add(fmt)
            player.screenshot(f"ad_{fmt}", f"a full-screen test ad ({fmt}) as it shows")
        if fmt in ("rewarded", "admob-rewarded") and wait_for_reward:
            player.wait_value("/ads/showing/fullScreen/rewarded", True, timeout=30)
        else:
            player.wait_value("/ads/showing/fullScreen/closeShown", True, timeout=30)
        player.note(f"{fmt}: its close shows")
        player.click("TestAdClose")
        closed.append(fmt)
        time.sleep(0.5)


def record_loading_texts(player, until, shots, prefix, timeout=60):
    """Photographs the start-up's status line at each text until `until(state)` holds."""
    texts = []
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        state = player.state()
        if pointer(state, "/startup/path"):
            player.path = pointer(state, "/startup/path")
        if until(state):
            return texts, state
        text = pointer(state, "/startup/topBar")
        if text and text not in texts:
            texts.append(text)
            player.screenshot(f"{prefix}_{len(texts)}", f'the loading screen: "{text}"')
            shots.append(text)
        time.sleep(0.1)
    raise PlayError(f"the start-up did not get on within {timeout} s")


def colour_until(player, centre, done, what, timeout=60, shot=None):
    """Holds the pointer down on the model until done(state); returns that state. `shot` (name, caption,
    test) photographs the screen, button still held, the first time test(state) holds."""
    player.mouse.down(*centre)
    try:
        def check(state):
            nonlocal shot
            if shot and shot[2](state):
                player.screenshot(shot[0], shot[1])
                shot = None
            return done(state)
        return player.wait_for(what, check, timeout=timeout, every=0.25)
    finally:
        player.mouse.up()
        player.note(f"released the held pointer: {what}")


def expected_reminders(start_local):
    """The local fire times of one start's 30 reminders: day i at the start's hour +1, -1, +2, -2 (by i mod 4)."""
    zone = zoneinfo.ZoneInfo(ZONE)
    offsets = {1: 1, 2: -1, 3: 2, 0: -2}
    out = []
    for day in range(1, 31):
        date = start_local.date() + datetime.timedelta(days=day)
        naive = datetime.datetime(date.year, date.month, date.day) + datetime.timedelta(
            hours=start_local.hour + offsets[day % 4])
        out.append(naive.replace(tzinfo=zone).isoformat())
    return out


def close_ads_in_the_way(player, seen_ads):
    player.on_full_screen_ad = lambda state: player.note(
        f"an ad came in the way: closed {close_full_screen_ads(player, seen_ads)}")


def first_run(args, player):
    shots, seen_ads = [], set()
    close_ads_in_the_way(player, seen_ads)
    # 1. The consent form, before anything else, with the game standing still.
    player.wait_target("BtnConsent", timeout=40)
    state = player.state()
    player.expect("the consent form is open and no ad was requested before it",
                  pointer(state, "/consent/formOpen") is True and pointer(state, "/ads/requests") == 0)
    player.expect("the game stands still under the form", pointer(state, "/consent/timeScale") == 0)
    player.screenshot("consent_form", "first run in the EEA region: the consent form over the loading screen")
    player.click("BtnManageOptions")
    player.wait_target("BtnConfirmChoices")
    player.screenshot("consent_options", "its options page with the four purposes")
    for purpose in range(1, 5):
        player.click(f"BtnPurpose{purpose}")
    player.click("BtnConfirmChoices")
    state = player.wait_value("/consent/status", "Obtained", timeout=10)
    player.expect("consent obtained, all four purposes stored", pointer(state, "/consent/purposes") == 15)

    # 2. The loading texts, then the age gate over its medium rectangle.
    texts, state = record_loading_texts(player, lambda s: pointer(s, "/startup/gate") is not None, shots, "startup")
    player.expect(f"the first run's texts before the gate: {texts}", len(texts) >= 3)
    player.expect("the first-run path", pointer(state, "/startup/path") == "first-run")
    player.screenshot("startup_gate", "the age gate as it comes up")
    state = player.wait_value("/startup/gate/buttons", True, timeout=20)
    placed = [p["format"] for p in pointer(state, "/ads/showing/placed") or []]
    player.expect(f"the medium rectangle is placed under the gate ({placed})", "mrec" in placed)
    player.expect("MenuController_FIRSTTIME saved once the gate showed", pointer(state, "/startup/firstTimeSaved") is True)
    player.screenshot("startup_gate_mrec", "the gate's buttons over its medium-rectangle test ad")
    player.click("BtnPrev")
    player.click("BtnPrev")
    state = player.state()
    player.screenshot("startup_gate_countdown", f"two presses of previous: year {pointer(state, '/startup/gate/year')}, "
                      f"countdown {pointer(state, '/startup/gate/countdown')}")
    player.click("BtnConfirm")

    # 3. From the gate to the material screen: the full-screen hand-off, closed by the player.
    reach_material_screen(player, seen_ads, "after the gate")
    player.expect("the first run reached the material screen", True)
    player.screenshot("material", "the material screen")

    # 4. The daily gift: its video pays 600 on top of what the balance holds when the reward comes.
    player.wait_visible("PopupDaily", timeout=10)
    time.sleep(0.4)
    player.screenshot("daily", "the daily gift, offered a moment after the material screen shows")
    gold_before = pointer(player.state(), "/screens/gold")
    player.click("BtnWatchAds")
    player.wait_value("/ads/showing/fullScreen/format", "rewarded", timeout=20)
    time.sleep(2)
    player.screenshot("ad_rewarded_countdown", "the daily gift's rewarded video counting down")
    seen_ads.add("rewarded")
    close_full_screen_ads(player, seen_ads)
    state = player.wait_for("the reward paid", lambda s: pointer(s, "/screens/gold") != gold_before, timeout=10)
    player.expect(f"the daily video paid 600 (gold {gold_before} -> {pointer(state, '/screens/gold')})",
                  pointer(state, "/screens/gold") == gold_before + 600)
    if "PopupDaily" in (state.get("visible") or []):
        player.click("PopupDaily/Card/BtnClose")

    # 5. Settings from the gear, then balls, the Flag list and Flag_USA.
    player.click("BtnSetting")
    player.wait_visible("PopupSetting", timeout=10)
    player.screenshot("settings", "the settings popup from the material screen's gear")
    player.click("BtnCloseSetting")
    player.click("BtnMagnetBall")
    time.sleep(1.5)
    player.screenshot("ball_categories", "the ball screen's category grid")
    player.click("Flag")
    time.sleep(1.5)
    player.screenshot("ball_list_flag", "the Flag list of model tiles, a native-ad slot after every third")
    player.click("Flag_USA")
    state = player.wait_value("/gameplay/active", True, timeout=20)
    time.sleep(1.0)
    player.screenshot("in_game", "Flag_USA as it opens, with its hints")

    # 6. Turning the model by dragging, then colouring by holding the pointer down on it.
    sx, sy = args.size[0] / 2, args.size[1] * 0.47
    began = time.monotonic()
    player.mouse.drag((sx - 120, sy), (sx + 120, sy), seconds=0.5)
    player.note(f"dragged across the model to turn it ({time.monotonic() - began:.2f} s with the button down)")
    time.sleep(0.5)
    player.screenshot("in_game_turned", "the model turned by a mouse drag")
    launches_before = pointer(player.state(), "/gameplay/launches")
    state = colour_until(player, (sx, sy), lambda s: "PopupProcessController" in (s.get("visible") or []),
                         "the progress popup at the first quarter", timeout=60,
                         shot=("in_game_colouring", "colouring with the held mouse button: balls in flight",
                               lambda s: (pointer(s, "/gameplay/launches") or 0) >= launches_before + 12))
    player.expect(f"the held button launched balls ({launches_before} -> {pointer(state, '/gameplay/launches')})",
                  pointer(state, "/gameplay/launches") > launches_before)

    # 7. The rating prompt at the first quarter: five stars, then the review sheet.
    state = player.wait_value("/rate/popup/shown", True, timeout=10)
    player.expect("the rating prompt is offered at the first quarter", pointer(state, "/rate/offers") == 1)
    time.sleep(0.4)
    player.screenshot("rating_popup", "the rating prompt slid up over the progress popup at the first quarter")
    player.click("RateStar5")   # five stars go straight to the store's review
    player.wait_value("/rate/review/sheetOpen", True, timeout=15)
    player.click("ReviewSheetStar5")
    player.screenshot("review_sheet", "five stars: the review sheet, marked \"Test sheet\"")
    player.click("ReviewSheetSubmit")
    state = player.wait_value("/rate/review/submitted", 1, timeout=10)
    player.expect("rated: the review submitted with five stars", pointer(state, "/rate/review/lastStars") == 5)
    time.sleep(1.0)   # the sheet and the prompt fade out
    player.screenshot("progress_popup", "the progress popup at the first quarter, after rating")

    # 8. The rest of the model, part after part; ads that come are closed as they come.
    quarter = 1
    while True:
        state = player.state()
        if pointer(state, "/ads/showing/fullScreen"):
            player.note(f"closed during play: {close_full_screen_ads(player, seen_ads)}")
            continue
        visible = state.get("visible") or []
        if pointer(state, "/gameplay/model/isDone"):
            break
        if "PopupProcessController" in visible:
            player.click("PopupProcessController/Card/btnContinue")
            quarter += 1
            continue
        colour_until(player, (sx, sy), lambda s: "PopupProcessController" in (s.get("visible") or []) or
                     pointer(s, "/gameplay/model/isDone") or pointer(s, "/ads/showing/fullScreen"),
                     f"the next stop after quarter {quarter}", timeout=90)
    player.screenshot("win", "the win: the finished model and the win effects")
    state = player.wait_for("the gold popup after the win", lambda s: "PopupRVGold" in (s.get("visible") or [])
                            or pointer(s, "/ads/showing/fullScreen"), timeout=20)
    close_full_screen_ads(player, seen_ads)
    player.wait_visible("PopupRVGold", timeout=20)
    time.sleep(1.0)   # the popup scales and fades in
    player.screenshot("gold_popup", "the gold popup after the win")
    player.click("PopupRVGold/Card/btnContinue")
    state = player.wait_visible("PopupChooseModelBall", timeout=20)
    close_full_screen_ads(player, seen_ads)
    time.sleep(1.0)
    state = player.state()
    player.expect("Flag_USA finished in its list", pointer(state, "/screens/tiles/Flag_USA/done") is True)
    player.screenshot("ball_list_finished", "back in the Flag list: the Flag_USA tile finished")

    # 9. What the run logged of its ads, then the reminders this start scheduled, through the tool.
    events = [f"{e['network']}/{e['format']}:{e['event']}" for e in pointer(state, "/ads/log") or []
              if e["event"] in ("show", "displayed", "reward", "closed")]
    player.note("ads shown this run: " + ", ".join(events))
    scheduled = pointer(state, "/notifications/scheduled") or []
    player.expect(f"30 reminders scheduled ({len(scheduled)})", len(scheduled) == 30)
    return state


def check_reminders(args, player):
    env = dict(os.environ, TZ=ZONE)
    out = subprocess.run([args.program, "tool", "notifications", "--data-dir", args.data_dir], env=env,
                         capture_output=True, text=True).stdout
    player.note("mosaic3d tool notifications:\n" + "\n".join("    " + line for line in out.splitlines()[:6]) + "\n    ...")
    listed = [line.split()[0] for line in out.splitlines() if line[:4].isdigit()]
    expected = expected_reminders(datetime.datetime.fromisoformat(START))
    player.expect(f"the tool lists the 30 reminders at their local times in {ZONE} "
                  f"({listed[:2]} ... expected {expected[:2]} ...)", listed == expected)


def later_run(args, player):
    shots, seen_ads = [], set()
    close_ads_in_the_way(player, seen_ads)
    texts, state = record_loading_texts(
        player, lambda s: pointer(s, "/ads/showing/fullScreen") or pointer(s, "/startup/sceneSwitch")
        or 1 in (s.get("scenes") or []), shots, "later", timeout=40)
    player.expect(f"the later-run path ({player.path}): {texts}", player.path == "later-run")
    player.expect("no consent form on a later run (the choice is kept)", pointer(state, "/consent/formOpen") is False)
    state = reach_material_screen(player, seen_ads, "at the hand-off")
    log = [f"{e['network']}/{e['format']}:{e['event']}" for e in pointer(state, "/ads/log") or []
           if e["event"] in ("show", "displayed", "closed")]
    player.note("full-screen steps of the hand-off: " + ", ".join(log))
    player.expect("the later run reached the material screen", True)
    player.screenshot("later_material", "the later run's material screen")


def reach_material_screen(player, seen_ads, when="at the start", timeout=60):
    """Waits for the material screen in the game scene, closing the full-screen ads that come first."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        state = player.state()
        if pointer(state, "/ads/showing/fullScreen"):
            player.note(f"closed {when}: {close_full_screen_ads(player, seen_ads)}")
            continue
        if "PopupChooseMateralModel" in (state.get("visible") or []) and 1 in state.get("scenes", []):
            return state
        time.sleep(0.2)
    raise PlayError(f"the material screen did not come within {timeout} s ({when})")


def open_model(player, tile, seen_ads):
    """Picks a model tile and closes the interstitial a pick may bring, until the model is open."""
    player.click(tile)
    player.wait_for(f"{tile} open", lambda s: pointer(s, "/gameplay/active") is True or
                    pointer(s, "/ads/showing/fullScreen"), timeout=20)
    close_full_screen_ads(player, seen_ads)
    player.wait_value("/gameplay/active", True, timeout=20)


def note_controls(player, where):
    state = player.state()
    names = sorted({t["name"] for t in state.get("targets", []) if t["reachable"]})
    player.note(f"{where}: controls within reach: {', '.join(names)}")
    return state


def newcomer(args, player):
    """A later run played as someone new to the game would for a few minutes: the tips, a brick model tapped
    ball by ball, the back path, the mouse wheel, the colour popup, auto-fill and Escape. Outcomes are noted,
    not judged: the screenshots are for reading."""
    seen_ads = set()
    close_ads_in_the_way(player, seen_ads)
    reach_material_screen(player, seen_ads)
    time.sleep(1.5)   # the daily gift comes a moment after the screen, on a day it was not dismissed
    if "PopupDaily" in (player.state().get("visible") or []):
        player.click("PopupDaily/Card/BtnClose")
    note_controls(player, "material screen")
    player.click("BtnTutorial")
    time.sleep(0.8)
    player.screenshot("new_tips", "the tips from the material screen")
    note_controls(player, "tips")
    player.game._xdotool("key", "Escape")
    time.sleep(0.5)
    player.note(f"Escape on the tips: visible {player.state().get('visible')}")
    player.click("BtnMagnetBrick")
    time.sleep(1.5)
    player.screenshot("new_brick_list", "the brick list")
    state = note_controls(player, "brick list")
    brick = next((t["name"] for t in state["targets"] if t["reachable"] and t["name"].startswith("brick_")), None)
    if not brick:
        raise PlayError("no brick model tile within reach")
    open_model(player, brick, seen_ads)
    time.sleep(1)
    player.screenshot("new_brick_open", f"{brick} as it opens")
    note_controls(player, "in game (brick)")
    sx, sy = args.size[0] / 2, args.size[1] * 0.47
    before = pointer(player.state(), "/gameplay/launches")
    for _ in range(8):
        player.mouse.click(sx, sy, hold=0.1)
        time.sleep(0.35)
    state = player.state()
    player.note(f"eight single clicks on the model launched {pointer(state, '/gameplay/launches') - before} balls")
    player.screenshot("new_brick_clicks", "after eight single clicks")
    fov = pointer(player.state(), "/gameplay/fieldOfView")
    for button in (4, 4, 4):
        player.game._xdotool("click", str(button))
        time.sleep(0.2)
    player.note(f"three turns of the mouse wheel: field of view {fov} -> {pointer(player.state(), '/gameplay/fieldOfView')}")
    colour_until(player, (sx, sy), lambda s: False or (pointer(s, "/gameplay/launches") or 0) > before + 60,
                 "sixty balls held", timeout=40)
    player.screenshot("new_brick_held", "a brick model after holding the button")
    player.click("BtnColorBg")
    time.sleep(0.8)
    player.screenshot("new_colour_popup", "the background colour popup")
    state = note_controls(player, "colour popup")
    x, y, w, h = player.wait_target("ColorPicker")["window"]
    player.mouse.click(x + w * 0.7, y + h * 0.3)
    time.sleep(0.3)
    player.click("BtnSave")
    time.sleep(0.6)
    player.screenshot("new_colour_saved", "the new background colour")
    player.click("BtnBack")
    time.sleep(1.0)
    state = player.state()
    player.note(f"Back from the model: visible {state.get('visible')}, rating offers {pointer(state, '/rate/offers')}")
    close_full_screen_ads(player, seen_ads)
    player.screenshot("new_after_back", "after Back from a half-coloured brick model")
    for _ in range(3):
        state = player.state()
        if "PopupChooseMateralModel" in (state.get("visible") or []):
            break
        player.game._xdotool("key", "Escape")
        time.sleep(0.8)
        close_full_screen_ads(player, seen_ads)
    player.click("BtnMagnetBall")
    time.sleep(1.2)
    player.click("Fruit")
    time.sleep(1.5)
    player.screenshot("new_fruits", "the Fruits list")
    state = note_controls(player, "fruits list")
    fruit = next((t["name"] for t in state["targets"] if t["reachable"] and t["name"].startswith("Fruit")), None)
    if fruit:
        open_model(player, fruit, seen_ads)
        time.sleep(3.5)   # the collapsible banner that came back with the screen collapses
        state = note_controls(player, "in game (fruit)")
        auto = next((t["name"] for t in state["targets"] if t["reachable"] and "auto" in t["name"].lower()), None)
        if not auto:
            raise PlayError("no auto-fill button within reach")
        for attempt in range(4):
            player.click(auto)
            time.sleep(0.4)
            if attempt == 0 and pointer(player.state(), "/gameplay/autoFillButton/caption"):
                player.screenshot("new_auto_cooldown", "a click while the auto-fill button counts down: not yet")
            time.sleep(2.1)
            state = player.state()
            if pointer(state, "/gameplay/flags/isTest") or pointer(state, "/ads/showing/fullScreen"):
                break
            player.note(f"the {auto} click was refused: the button is still counting down")
        player.screenshot("new_auto_fill", "auto-fill switched on")
        stops = 0
        deadline = time.monotonic() + 120
        while stops < 2 and time.monotonic() < deadline:
            state = player.state()
            if pointer(state, "/ads/showing/fullScreen"):
                close_full_screen_ads(player, seen_ads)
            elif "PopupProcessController" in (state.get("visible") or []):
                stops += 1
                player.note(f"auto-fill reached {pointer(state, '/gameplay/progress/label')} after "
                            f"{pointer(state, '/gameplay/launches')} launches")
                if pointer(state, "/rate/popup/shown"):
                    player.click("RateBackdrop")
                player.click("PopupProcessController/Card/btnContinue")
            time.sleep(0.5)
        player.screenshot("new_auto_fill_on", "auto-fill going on after the progress popups")
    player.game._xdotool("key", "Escape")
    time.sleep(1)
    close_full_screen_ads(player, seen_ads)
    player.screenshot("new_escape", "Escape in game")
    state = player.state()
    player.note(f"after Escape: visible {state.get('visible')}, escape {state.get('escape')}")


SCENARIOS = {"first-run": first_run, "later-run": later_run, "newcomer": newcomer}


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("scenarios", nargs="+", choices=sorted(SCENARIOS))
    parser.add_argument("--program", default=os.path.join(ROOT, "build/release/app/mosaic3d"))
    parser.add_argument("--out", default="mouseplay-out")
    parser.add_argument("--data-dir", help="the game's data folder (default: OUT/data, emptied first)")
    parser.add_argument("--seed", default="1", help="the game's --seed: which loads the simulated ad network fills")
    args = parser.parse_args()
    args.size = (540, 960)
    missing = [tool for tool in ("Xvfb", "xdotool") if not shutil.which(tool)]
    if missing:
        print(f"the mouse player needs {' and '.join(missing)}: apt-get install xvfb xdotool", file=sys.stderr)
        return 2
    if not os.access(args.program, os.X_OK):
        print(f"no game at {args.program}: build it with cmake --preset release && cmake --build --preset release",
              file=sys.stderr)
        return 2
    os.makedirs(args.out, exist_ok=True)
    if not args.data_dir:
        args.data_dir = os.path.join(args.out, "data")
        subprocess.run(["rm", "-rf", args.data_dir], check=True)
    os.makedirs(args.data_dir, exist_ok=True)
    failed = False
    for name in args.scenarios:
        shots_dir = os.path.join(args.out, name)
        os.makedirs(shots_dir, exist_ok=True)
        log = []
        display = Display(args.size)
        game = None
        try:
            game = Game(display, args.program, args.data_dir,
                        ["--consent-region", "eea", "--now", START, "--seed", args.seed], env={"TZ": ZONE},
                        log_path=os.path.join(shots_dir, "game.log"))
            player = Player(display, game, shots_dir, log)
            player.note(f"{name}: {args.program} on {display.name}, data folder {args.data_dir}")
            SCENARIOS[name](args, player)
            code = game.quit()
            player.expect(f"the game ended cleanly (code {code})", code == 0)
            if name == "first-run":
                check_reminders(args, player)
            player.note(f"{name}: passed")
        except PlayError as e:
            failed = True
            log.append(f"{name}: FAILED: {e}")
            print(f"{name}: FAILED: {e}", file=sys.stderr)
            try:
                display.screenshot(os.path.join(shots_dir, "failure.png"))
            except (OSError, ValueError):
                pass
        finally:
            if game:
                game.quit()
            display.close()
            with open(os.path.join(shots_dir, "log.txt"), "w") as f:
                f.write("\n".join(log) + "\n")
            if game:
                # The pictures with what each shows, as rows of docs/screens.md's table.
                with open(os.path.join(shots_dir, "shots.md"), "w") as f:
                    f.writelines(f"| {name}/{file} | {caption} |\n" for file, caption in player.shots)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
