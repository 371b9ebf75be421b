#!/usr/bin/env python3
"""What reaches the accessibility bus while the game is played by keyboard.

Starts the game (xcb platform, inside xsession.sh), listens on the AT-SPI bus, presses one key
after another with xdotool and checks, after each, the focus and the announcements that came.
Usage: atspi_events.py GAME-BINARY GAME-FOLDER
"""
import subprocess
import sys

import pyatspi
from gi.repository import GLib

game_binary, folder = sys.argv[1], sys.argv[2]
events = []


def heard(event):
    try:
        # Qt 6.4's name changes carry no text, so a cached name may be an old one.
        event.source.clear_cache()
        role, name = event.source.getRoleName(), event.source.name
    except Exception:  # the object may be gone already
        return
    # at-spi2-core 2.5x calls a push button a button.
    if role == "button":
        role = "push button"
    if event.type.startswith("object:state-changed:focused") and event.detail1 == 1:
        events.append(("focus", role, name))
    elif event.type.startswith("object:state-changed:showing") and role == "notification":
        if event.detail1 == 1:
            events.append(("said", name))


for kind in ("object:state-changed:focused", "object:state-changed:showing"):
    pyatspi.Registry.registerEventListener(heard, kind)

game = subprocess.Popen([game_binary], cwd=folder)
failures = []

def said(event_list):
    return [e[1] for e in event_list if e[0] == "said"]


def focused(event_list):
    return [e[1:] for e in event_list if e[0] == "focus"]


def check(step, got, ok, what):
    print(f"{step}: {got}")
    if not ok:
        failures.append(f"{step}: expected {what}, got {got}")


# Each step: the key, the least and the most time to listen after it, and what must have been
# heard. The check is made after the least time; while it fails, the listening goes on up to the
# most, as the bus may lag behind a loaded machine.
# Alt+D comes before any Ctrl chord: under load, Qt 6.4 on Xvfb closes a menu opened by Alt+D at
# once in about one run in four when some Ctrl chord was typed before (Ctrl+W, which does nothing
# here, as well as Ctrl+N), and never without one.
steps = [
    ("Return", 1200, 8000, "Return on Start", lambda e:
        focused(e)[-1:] == [("combo box", "-Keine Antwort-")]
        and any(s.startswith("QUIZ: Raubtier 1 / ") for s in said(e)),
        "the focus in the list and the question's number said"),
    ("Down", 1200, 8000, "Down in the closed list", lambda e:
        len(said(e)) == 1 and said(e)[0] not in ("", "-Keine Antwort-") and not focused(e),
        "the chosen entry said, the focus where it was"),
    ("Return", 1200, 8000, "Return in the list", lambda e:
        focused(e)[-1:] in ([("push button", "Frage")],)
        and any(s.startswith("Diese Antwort ist ") for s in said(e)),
        "the focus on Frage and the feedback said"),
    ("Return", 1200, 8000, "Return on Frage", lambda e:
        focused(e)[-1:] and focused(e)[-1][0] == "combo box"
        and any(s.startswith("QUIZ: Raubtier 2 / ") for s in said(e)),
        "the focus in the list and question 2 said"),
    ("alt+d", 1200, 8000, "Alt+D", lambda e:
        any(f[0] in ("menu", "menu item") for f in focused(e)), "the Datei menu open"),
    # On as soon as the first name is said, so that P comes well before the second (1.5 s on).
    ("r", 0, 8000, "R in the Datei menu", lambda e:
        len(said(e)) >= 1 and all(s and not s.startswith("DIASHOW") for s in said(e)),
        "the slideshow's names said"),
    # Paused, no slide comes within 2.5 s, more than one interval.
    ("p", 2500, 2500, "P in the slideshow", lambda e: not said(e), "no slide while paused"),
    ("ctrl+n", 1200, 8000, "Ctrl+N", lambda e:
        focused(e)[-1:] == [("push button", "Start")], "the focus on Start"),
]


def take_step(index):
    if index == len(steps):
        game.kill()
        pyatspi.Registry.stop()
        return False
    key, least, most, name, ok, what = steps[index]
    events.clear()
    subprocess.run(["xdotool", "key", key], check=True)
    waited = [0]

    def listen():
        waited[0] += 100
        got = list(events)
        if waited[0] < least or (not ok(got) and waited[0] < most):
            return True
        check(name, got, ok(got), what)
        GLib.timeout_add(100, lambda: take_step(index + 1))
        return False

    GLib.timeout_add(100, listen)
    return False


def start():
    found = subprocess.run(["xdotool", "search", "--sync", "--name", "^Morvaskel$", "windowfocus",
                            "--sync"], timeout=20)
    if found.returncode != 0:
        failures.append("the window did not come")
        game.kill()
        pyatspi.Registry.stop()
        return False
    events.clear()
    GLib.timeout_add(1500, lambda: take_step(0))
    return False


def give_up():
    failures.append("timed out")
    game.kill()
    pyatspi.Registry.stop()
    return False


GLib.timeout_add(500, start)
GLib.timeout_add(100000, give_up)
pyatspi.Registry.start()
for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
