# Plays the real windowed game with the real X pointer: its own Xvfb display, xdotool moving and pressing the
# pointer, screenshots from the X server's screen, and the game's state dump (written on SIGUSR1) to see where
# the controls are and what happened, as a tester looking at the screen would. No script drives the game.
import contextlib
import json
import os
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xwdpng  # noqa: E402

WINDOW_TITLE = "Mosaic 3D"


class PlayError(Exception):
    """A step of a scenario that could not be done, or an outcome that is not what the game should show."""


def _free_display(first=57):
    for number in range(first, first + 40):
        if not os.path.exists(f"/tmp/.X{number}-lock") and not os.path.exists(f"/tmp/.X11-unix/X{number}"):
            return number
    raise PlayError("no free X display number from :57 on")


class Display:
    """An Xvfb server of its own, whose screen is kept in an XWD file that screenshots read."""

    def __init__(self, size=(540, 960)):
        self.size = size
        self.fbdir = tempfile.mkdtemp(prefix="mouseplay-fb-")
        self.number = _free_display()
        self.name = f":{self.number}"
        self.process = subprocess.Popen(
            ["Xvfb", self.name, "-screen", "0", f"{size[0]}x{size[1]}x24", "-fbdir", self.fbdir, "-nolisten", "tcp"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        socket = f"/tmp/.X11-unix/X{self.number}"
        deadline = time.monotonic() + 10
        while not os.path.exists(socket):
            if self.process.poll() is not None or time.monotonic() > deadline:
                raise PlayError(f"Xvfb {self.name} did not start")
            time.sleep(0.05)

    def env(self):
        env = dict(os.environ)
        env["DISPLAY"] = self.name
        return env

    def screenshot(self, path):
        xwdpng.xwd_to_png(os.path.join(self.fbdir, "Xvfb_screen0"), path)

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        for name in os.listdir(self.fbdir):
            os.unlink(os.path.join(self.fbdir, name))
        os.rmdir(self.fbdir)


class Game:
    """The windowed game on the display; `dump()` asks it for its state and waits for the file."""

    def __init__(self, display, program, data_dir, args=(), env=None, log_path=None):
        self.display = display
        self.dump_path = os.path.join(data_dir, "mouseplay-state.json")
        run_env = display.env()
        run_env.update(env or {})
        run_env.setdefault("ASAN_OPTIONS", "detect_leaks=0")
        self.log = open(log_path or os.devnull, "w")
        self.process = subprocess.Popen(
            [program, "--data-dir", data_dir, "--dump", self.dump_path, *args],
            env=run_env, stdout=self.log, stderr=subprocess.STDOUT)
        self.window = self._find_window()

    def _xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.display.env(), capture_output=True, text=True)

    def _find_window(self):
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise PlayError(f"the game ended at start-up with code {self.process.returncode}")
            found = self._xdotool("search", "--name", WINDOW_TITLE).stdout.split()
            if found:
                return found[0]
            time.sleep(0.1)
        raise PlayError("the game's window did not appear within 30 s")

    def running(self):
        return self.process.poll() is None

    def dump(self, timeout=15):
        if not self.running():
            raise PlayError(f"the game has ended (code {self.process.returncode})")
        try:
            os.unlink(self.dump_path)
        except FileNotFoundError:
            pass
        self.process.send_signal(signal.SIGUSR1)
        deadline = time.monotonic() + timeout
        while not os.path.exists(self.dump_path):
            if time.monotonic() > deadline or not self.running():
                raise PlayError("the game wrote no state dump when asked")
            time.sleep(0.02)
        with open(self.dump_path) as f:
            return json.load(f)

    def quit(self, timeout=30):
        """Ends the run the orderly way (a focus loss and a save first); returns the exit code."""
        if self.running():
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()
        return self.process.returncode


class Mouse:
    """The X server's pointer, in the game window's pixels."""

    def __init__(self, game):
        self.game = game

    def _origin(self):
        out = self.game._xdotool("getwindowgeometry", "--shell", self.game.window).stdout
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(values.get("X", 0)), int(values.get("Y", 0))

    def move(self, x, y):
        ox, oy = self._origin()
        # Not --sync: it waits for a motion event, and a move to where the pointer already is makes none.
        self.game._xdotool("mousemove", str(int(ox + x)), str(int(oy + y)))

    def click(self, x, y, hold=0.08):
        self.move(x, y)
        time.sleep(0.05)   # the game sees the pointer arrive before the press, as a hand would
        self.game._xdotool("mousedown", "1")
        time.sleep(hold)
        self.game._xdotool("mouseup", "1")

    def down(self, x, y):
        self.move(x, y)
        time.sleep(0.05)
        self.game._xdotool("mousedown", "1")

    def up(self):
        self.game._xdotool("mouseup", "1")

    def hold(self, x, y, seconds):
        self.click(x, y, hold=seconds)

    def drag(self, start, end, seconds=0.6, steps=15):
        self.move(*start)
        time.sleep(0.05)
        self.game._xdotool("mousedown", "1")
        for i in range(1, steps + 1):
            t = i / steps
            self.move(start[0] + (end[0] - start[0]) * t, start[1] + (end[1] - start[1]) * t)
            time.sleep(seconds / steps)
        self.game._xdotool("mouseup", "1")


def pointer(state, path):
    """The value at a JSON pointer (/a/0/b) of a dump, or None where it leads nowhere."""
    value = state
    for part in path.strip("/").split("/") if path.strip("/") else []:
        part = part.replace("~1", "/").replace("~0", "~")
        if isinstance(value, list):
            if not part.isdigit() or int(part) >= len(value):
                return None
            value = value[int(part)]
        elif isinstance(value, dict) and part in value:
            value = value[part]
        else:
            return None
    return value


def find_target(state, name):
    """The first control a press reaches whose name is `name` or whose path ends with "/name", or None."""
    for target in state.get("targets", []):
        if target["reachable"] and (target["name"] == name or (target.get("path") or "").endswith("/" + name)):
            return target
    return None


class Player:
    """One game on one display: looks at the state, clicks controls by name, keeps screenshots and a log."""

    def __init__(self, display, game, shots_dir, log):
        self.display = display
        self.game = game
        self.mouse = Mouse(game)
        self.shots_dir = shots_dir
        self.log = log
        self.started = time.monotonic()
        self.shots = []
        self.path = None   # the start-up path last seen in the dump
        # Called with the state when a full-screen ad stands between the player and what they wait for; a
        # scenario sets it to close the ad as a player would. Not called again while it runs.
        self.on_full_screen_ad = None
        self._handling_ad = False

    def note(self, text):
        line = f"{time.monotonic() - self.started:7.1f}s  {text}"
        self.log.append(line)
        print(line, flush=True)

    def state(self):
        return self.game.dump()

    @contextlib.contextmanager
    def handling_ad(self):
        """While dealing with an ad itself, a scenario's waits do not call on_full_screen_ad."""
        before, self._handling_ad = self._handling_ad, True
        try:
            yield
        finally:
            self._handling_ad = before

    def wait_for(self, what, test, timeout=30, every=0.2):
        """Polls the dump until test(state) is true; returns that state."""
        deadline = time.monotonic() + timeout
        while True:
            state = self.state()
            if test(state):
                return state
            if self.on_full_screen_ad and not self._handling_ad and (state.get("ads") or {}).get(
                    "showing", {}).get("fullScreen"):
                with self.handling_ad():
                    self.on_full_screen_ad(state)
                continue
            if time.monotonic() > deadline:
                raise PlayError(f"waited {timeout} s for {what}")
            time.sleep(every)

    def wait_value(self, path, expected, timeout=30):
        return self.wait_for(f"{path} == {expected!r}", lambda s: pointer(s, path) == expected, timeout)

    def wait_visible(self, name, timeout=30):
        return self.wait_for(f"{name} on screen", lambda s: name in (s.get("visible") or []), timeout)

    def wait_target(self, name, timeout=30):
        state = self.wait_for(f"a reachable {name}", lambda s: find_target(s, name) is not None, timeout)
        return find_target(state, name)

    def click(self, name, timeout=30, hold=0.08):
        target = self.wait_target(name, timeout)
        x, y, w, h = target["window"]
        self.mouse.click(x + w / 2, y + h / 2, hold)
        self.note(f"clicked {name} at ({x + w / 2:.0f}, {y + h / 2:.0f})")
        time.sleep(0.15)

    def centre_of(self, name, timeout=30):
        x, y, w, h = self.wait_target(name, timeout)["window"]
        return x + w / 2, y + h / 2

    def screenshot(self, name, caption):
        time.sleep(0.1)   # a frame after the last input, so the screen shows its answer
        path = os.path.join(self.shots_dir, name + ".png")
        self.display.screenshot(path)
        self.shots.append((name + ".png", caption))
        self.note(f"screenshot {name}.png: {caption}")
        return path

    def expect(self, what, ok):
        self.note(("ok    " if ok else "FAIL  ") + what)
        if not ok:
            raise PlayError(what)
