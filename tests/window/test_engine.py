#!/usr/bin/python3
"""An IBus engine of the tests' own, each key doing one thing an input
method may do, so that a test can ask for it:

  z            answers three seconds late, not taking the key
  other letters compose, the cursor at the end; Left and Right move the
               cursor in the composition, whose character before the cursor
               is marked; Space commits it in capitals, Enter commits it as
               typed; BackSpace takes its last letter
  F1           commits "<", hands the key "x" back to the program, commits ">"
  F2           deletes the character before the caret
  F3           commits "late" half a second later, with no key
  F5           commits "D" in a field of digits, "T" in one of text
  anything else (digits among it), and every key with Control or Alt, is
  not taken.

Registers itself with the running ibus-daemon as "chorely-test".
"""
import os
import time

import gi

gi.require_version("IBus", "1.0")
from gi.repository import GLib, GObject, IBus  # noqa: E402

CONTROL_OR_ALT = IBus.ModifierType.CONTROL_MASK | IBus.ModifierType.MOD1_MASK


class TestEngine(IBus.Engine):
    __gtype_name__ = "ChorelyTestEngine"

    def __init__(self):
        super().__init__()
        self.composed = ""
        self.cursor = 0
        self.digits = False

    def show(self):
        text = IBus.Text.new_from_string(self.composed)
        attributes = IBus.AttrList()
        attributes.append(IBus.attr_underline_new(IBus.AttrUnderline.SINGLE, 0, len(self.composed)))
        if self.cursor > 0:
            attributes.append(IBus.attr_background_new(0x3070C0, self.cursor - 1, self.cursor))
        text.set_attributes(attributes)
        self.update_preedit_text(text, self.cursor, bool(self.composed))

    def commit(self, text):
        self.commit_text(IBus.Text.new_from_string(text))

    def end(self, committed):
        if committed:
            self.commit(committed)
        self.composed = ""
        self.cursor = 0
        self.show()

    def do_process_key_event(self, keyval, keycode, state):
        if state & IBus.ModifierType.RELEASE_MASK or state & CONTROL_OR_ALT:
            return False
        if keyval == ord("z") and not self.composed:
            time.sleep(3)  # the whole engine stopped, as one kept from the CPU
            return False
        if ord("a") <= keyval <= ord("z"):
            self.composed = self.composed[: self.cursor] + chr(keyval) + self.composed[self.cursor :]
            self.cursor += 1
            self.show()
            return True
        if self.composed:
            if keyval == IBus.KEY_space:
                self.end(self.composed.upper())
            elif keyval == IBus.KEY_Return:
                self.end(self.composed)
            elif keyval == IBus.KEY_BackSpace:
                self.composed = self.composed[:-1]
                self.cursor = min(self.cursor, len(self.composed))
                self.show()
            elif keyval in (IBus.KEY_Left, IBus.KEY_Right):
                step = -1 if keyval == IBus.KEY_Left else 1
                self.cursor = max(0, min(len(self.composed), self.cursor + step))
                self.show()
            return True
        if keyval == IBus.KEY_F1:
            self.commit("<")
            self.forward_key_event(ord("x"), keycode, 0)
            self.commit(">")
            return True
        if keyval == IBus.KEY_F2:
            self.delete_surrounding_text(-1, 1)
            return True
        if keyval == IBus.KEY_F3:
            GLib.timeout_add(500, lambda: self.commit("late") or False)
            return True
        if keyval == IBus.KEY_F5:
            self.commit("D" if self.digits else "T")
            return True
        return False

    def do_set_content_type(self, purpose, hints):
        self.digits = purpose == IBus.InputPurpose.DIGITS

    def do_reset(self):
        self.composed = ""
        self.cursor = 0

    def do_focus_in(self):
        # Keys typed before a field's input context has the focus go to the
        # field plain, as in any toolkit: the test waits for this first.
        focused = os.environ.get("CHORELY_ENGINE_FOCUSED")
        if focused:
            open(focused, "w").close()

    def do_focus_out(self):
        self.do_reset()


def main():
    IBus.init()
    bus = IBus.Bus()
    if not bus.is_connected():
        raise SystemExit("no ibus-daemon to register with")
    factory = IBus.Factory.new(bus.get_connection())
    factory.add_engine("chorely-test", GObject.type_from_name("ChorelyTestEngine"))
    component = IBus.Component(
        name="org.chorely.TestEngine",
        description="Chorely's test engine",
        version="1",
        license="MIT",
        author="Chorely",
        homepage="",
        command_line="",
        textdomain="",
    )
    component.add_engine(
        IBus.EngineDesc(
            name="chorely-test",
            longname="Chorely test",
            description="Chorely's test engine",
            language="en",
            license="MIT",
            author="Chorely",
            icon="",
            layout="us",
        )
    )
    bus.register_component(component)
    GLib.MainLoop().run()


if __name__ == "__main__":
    main()
