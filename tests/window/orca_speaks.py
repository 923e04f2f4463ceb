#!/usr/bin/python3
"""Debian's own screen reader, Orca, against the real Chorely, used from the
keyboard as a blind person would, the title field's context menu included:
every step waits until Orca has said what that person needs to hear, read
from Orca's debug log.

The log goes to a pseudo-terminal, where Orca writes it a line at a time, so
the test can follow it as it is written; Orca is stopped with SIGINT at the
end, and the whole log is checked once more, in order.

usage: orca_speaks.py CHORELY LOG   (inside dbus-run-session, with DISPLAY set)
"""

import os
import pty
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import tty

from waiting import PATIENCE, since, wait_until

# "SPEECH OUTPUT: 'Title entry.'{...the voice...}", or "'k ' {...}".
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'\s*(?:[{\[]|voice=|$)")


class OrcaLog:
    """Orca's debug log as it is written; `spoken` is what it said so far."""

    def __init__(self, path):
        self.master, self.slave = pty.openpty()
        tty.setraw(self.slave)  # lines as written, no carriage returns added
        self.path = path
        self.spoken = []
        self.lock = threading.Lock()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def terminal(self):
        return os.ttyname(self.slave)

    def _read(self):
        pending = b""
        with open(self.path, "wb") as copy:
            while True:
                try:
                    data = os.read(self.master, 65536)
                except OSError:  # every writer has closed the terminal
                    return
                if not data:
                    return
                copy.write(data)
                copy.flush()
                pending += data
                *lines, pending = pending.split(b"\n")
                for line in lines:
                    text = line.decode("utf-8", "replace")
                    said = SPOKEN.search(text)
                    if said:
                        with self.lock:
                            self.spoken.append(said.group(1).strip())

    def said(self):
        with self.lock:
            return list(self.spoken)


def fail(why, log):
    print("FAIL:", why)
    print("Orca said:")
    for line in log.said():
        print("   ", repr(line))
    # What Orca was told of things showing, notifications among them: where
    # an announcement that went unsaid was lost.
    with open(log.path, errors="replace") as whole:
        showing = [line.rstrip() for line in whole if "state-changed:showing" in line]
    print("Orca's last showing events:")
    for line in showing[-12:]:
        print("   ", line[:300])
    # Out now: should ending Orca or Chorely hang until the test's timeout,
    # the reason still shows.
    sys.stdout.flush()
    sys.exit(1)


class Either:
    """One moment said the way either Orca says it, each way a sequence of
    utterances: Orca 47 says in one line what Orca 43 says in two, and
    speaks a focus change before a notification that came first."""

    def __init__(self, *ways):
        self.ways = [way if isinstance(way, tuple) else (way,) for way in ways]

    def __repr__(self):
        return " or ".join(" then ".join(map(repr, way)) for way in self.ways)


class Listener:
    """Waits for Orca to say things, in the order a person hears them."""

    def __init__(self, log):
        self.log = log
        self.heard = 0  # what Orca said before this was already accounted for

    def expect(self, *utterances, seconds=None):
        for utterance in utterances:
            ways = utterance.ways if isinstance(utterance, Either) else [(utterance,)]

            def heard_now():
                said = self.log.said()
                for way in ways:
                    at = self.heard
                    for part in way:
                        at = heard_from(said, at, part)
                        if at is None:
                            break
                    else:
                        return at
                return None

            def give_up(why):
                said = self.log.said()
                fail(f"{why}: Orca never said {utterance!r} "
                     f"(after {said[self.heard - 1] if self.heard else 'nothing'!r})", self.log)

            self.heard = wait_until(f"Orca to say {utterance!r}", heard_now, give_up, seconds)


# Where in what Orca said, from `start` on, it has said `utterance`: the
# index just after it, or None.
def heard_from(said, start, utterance):
    for i in range(start, len(said)):
        # Orca 47 may say a thing in parts: "notification", then its text.
        for parts in (1, 2, 3):
            if i + parts <= len(said) and heard_as(" ".join(said[i:i + parts]), utterance):
                return i + parts
    return None


# Orca 47 (Debian 13) says some things otherwise than Orca 43 (Debian 12):
# the window without a full stop, a field it comes back to with the text in
# it ("Title entry Buy milk."), a push button as a button, a notification's
# text as it stands, with no full stop of its own. Either is what a person
# needs.
def heard_as(said, utterance):
    if said == utterance:
        return True
    if utterance.startswith("notification ") and utterance.endswith("."):
        return said == utterance[:-1]
    if utterance.endswith(" push button."):
        return said == utterance.replace(" push button.", " button.")
    if utterance.endswith(" frame."):
        return said == utterance[:-1]
    if utterance.endswith(" entry."):
        return said.startswith(utterance[:-1] + " ") and said.endswith(".")
    return False


# The toggle renamed under the keyboard: Orca 43 says its new name, Orca 47
# the button anew.
HIDE_DONE = Either("Hide done", "Hide done button.")


def keys(*names):
    for name in names:
        subprocess.run(["xdotool", "key", "--delay", "60", name], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "60", text], check=True)


def main():
    chorely_path, log_path = sys.argv[1], sys.argv[2]
    home = tempfile.mkdtemp(prefix="orca-home-")
    # Orca's settings start fresh, and its speech goes nowhere: no speech
    # server is reached or started, and it logs what it would have said.
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=f"{home}/config", XDG_DATA_HOME=f"{home}/data",
               XDG_CACHE_HOME=f"{home}/cache", SPEECHD_ADDRESS=f"unix_socket:{home}/speechd.sock",
               SPEECHD_CMD="/bin/false")
    log = OrcaLog(log_path)
    orca = subprocess.Popen(["orca", "--disable", "braille", "--debug-file", log.terminal()], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    orca_listens = Listener(log)
    chorely = None
    start = time.monotonic()
    try:
        orca_listens.expect("Screen reader on.")
        chorely = subprocess.Popen([chorely_path])

        # Opening the window: where the keyboard is.
        orca_listens.expect("Chorely frame.", "Title entry.", "Add a title.")

        # Typing: each key echoed.
        type_text("Buy milk")
        orca_listens.expect("B", "u", "y", "space", "m", "i", "l", "k")

        # The title's context menu: said as it opens with its first item
        # that can be used, the arrows from item to item (round from the
        # last to the first), Escape back in the field.
        keys("shift+F10")
        orca_listens.expect("menu", "Undo.")
        keys("Down")
        orca_listens.expect("Select All.")
        keys("Down")
        orca_listens.expect("Undo.")
        keys("Escape")
        orca_listens.expect("Title entry.")

        # A day that is no number: the error is spoken.
        keys("Tab")
        orca_listens.expect("Day entry.")
        type_text("x")
        keys("Tab")
        orca_listens.expect("Month entry.")
        type_text("3")
        keys("Tab")
        orca_listens.expect("Year entry.")
        type_text("2025")
        keys("Return")
        orca_listens.expect("notification Error type of date!")

        # Back to the day, mended: the new task is announced.
        keys("shift+Tab")
        orca_listens.expect("Month entry.")
        keys("shift+Tab")
        orca_listens.expect("Day entry.")
        type_text("5")
        keys("Return")
        orca_listens.expect("notification Added Buy milk, due 5/3/2025.")

        # Into the list: the row is heard with its date.
        keys("Escape", "Down")
        orca_listens.expect("Add push button.")
        keys("Down")
        orca_listens.expect(Either(("Tasks.", "List with 1 item."), "Tasks List with 1 item"))
        keys("space")
        orca_listens.expect("Mark Buy milk done push button.", "Buy milk, due 5/3/2025.")

        # Marked done: said so, and the keyboard stays in the list.
        keys("space")
        orca_listens.expect(Either(("notification Marked Buy milk done.", "Tasks."),
                                   ("Tasks", "notification Marked Buy milk done.")))

        # Show done: the toggle's new name, and the done row read back by
        # Orca's flat review, line by line from the toggle.
        keys("Up")
        orca_listens.expect("Add push button.")
        keys("Right")
        orca_listens.expect("Show done push button.")
        keys("space")
        orca_listens.expect(HIDE_DONE)
        keys("KP_Page_Up")  # flat review: the next line
        orca_listens.expect("Buy milk, due 5/3/2025, done")

        if chorely.poll() is not None:
            fail(f"Chorely ended with status {chorely.returncode}", log)
    finally:
        # Orca 43 says goodbye and ends on SIGINT; Orca 47 (Debian 13) can
        # stay on for good, so it is given a while, then ended outright.
        orca.send_signal(signal.SIGINT)
        try:
            orca.wait(30)
            said_goodbye = True
        except subprocess.TimeoutExpired:
            print("Orca was still running 30 s after SIGINT: ended without its last words")
            said_goodbye = False
            orca.kill()
            orca.wait()
        os.close(log.slave)  # the reader ends once Orca's copy is closed too
        log.reader.join(PATIENCE)
        if chorely is not None:
            chorely.terminate()
            chorely.wait(PATIENCE)
        shutil.rmtree(home, ignore_errors=True)

    # The whole log, Orca having stopped: everything above, in order, and
    # Orca's own last words where it had the chance to say them.
    whole = Listener(log)
    whole.expect("Chorely frame.", "Title entry.", "B", "k", "menu", "Select All.", "Title entry.",
                 "notification Error type of date!",
                 "notification Added Buy milk, due 5/3/2025.", "Buy milk, due 5/3/2025.",
                 "notification Marked Buy milk done.", HIDE_DONE, "Buy milk, due 5/3/2025, done",
                 *(["Screen reader off."] if said_goodbye else []), seconds=0)
    print("Orca said:")
    for line in log.said():
        print("   ", repr(line))
    print(f"the session with Orca took {since(start)} s")
    print("PASS")


main()
