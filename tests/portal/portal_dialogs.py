#!/usr/bin/python3
"""The desktop's parts asked through its portals, on a desktop of the test's own.

    tests/portal/portal_dialogs.py BUILD_DIR

An Xvfb (under the window manager TVX_TEST_WM names, if any), a private session bus and a stand-in portal (stand_in_portal.py) that records what it is
asked and answers as it is told. BUILD_DIR/tvxdlg calls each export with a real window; the test
checks what the dialog asked of the portal and what it made of each answer.
"""
import os
import sys
import tempfile
import time
import unittest

from gi.repository import GLib

import desktop_world
from desktop_world import WORLD, X, Call, press, wait_for, window_named

desktop_world.BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/test")


def setUpModule():
    WORLD.start()
    WORLD.start_portal()


def tearDownModule():
    WORLD.stop()


class PortalCase(unittest.TestCase):
    """A case that starts with the stand-in portal on the bus (a case before may have sent it away)."""

    def setUp(self):
        if WORLD.portal.poll() is not None:
            WORLD.start_portal()


class FileChooserTest(PortalCase):
    def setUp(self):
        super().setUp()
        self.before = len(WORLD.calls())
        self.folder = tempfile.mkdtemp(dir=WORLD.dir)

    def new_calls(self):
        return WORLD.calls()[self.before:]

    def test_open_asks_the_portal_for_the_dialog_and_returns_the_chosen_path(self):
        chosen = os.path.join(self.folder, "chosen file.tra")
        open(chosen, "w").close()
        WORLD.answer("uri", "file://" + self.folder.replace(" ", "%20") + "/chosen%20file.tra")
        owner = X().owner_window()
        out = Call("tvx_dlgs_filedlg", parent="x11:%d" % owner, open=1, defaultExtension="tra",
                   initialName=os.path.join(self.folder, "old.tra")).result()
        self.assertEqual(out["result"], 1, out)
        self.assertEqual(out["outputs"]["path"], chosen)
        [call] = self.new_calls()
        self.assertEqual(call["method"], "OpenFile")
        self.assertEqual(call["parent_window"], "x11:%x" % owner)
        self.assertEqual(call["title"], "Open")
        options = call["options"]
        self.assertEqual(options["modal"], True)
        self.assertEqual(options["multiple"], False)
        self.assertEqual(options["accept_label"], "_Open")
        self.assertEqual(options["current_folder"], self.folder)
        self.assertTrue(options["handle_token"])

    def test_save_proposes_the_name_and_adds_the_default_extension_to_the_answer(self):
        WORLD.answer("uri", "file://%s/new" % self.folder)
        out = Call("tvx_dlgs_filedlg", open=0, defaultExtension="tra",
                   initialName=os.path.join(self.folder, "report")).result()
        self.assertEqual(out["result"], 1, out)
        self.assertEqual(out["outputs"]["path"], os.path.join(self.folder, "new.tra"))
        [call] = self.new_calls()
        self.assertEqual(call["method"], "SaveFile")
        self.assertEqual(call["title"], "Save As")
        self.assertEqual(call["parent_window"], "")
        self.assertEqual(call["options"]["current_name"], "report")
        self.assertEqual(call["options"]["accept_label"], "_Save")

    def test_cancel_in_the_portal_is_cancel(self):
        WORLD.answer("cancel")
        out = Call("tvx_dlgs_filedlg", open=1, initialName=os.path.join(self.folder, "x.tra")).result()
        self.assertEqual(out["result"], 0, out)
        self.assertEqual(out["outputs"]["path"], "")

    def refused_then_cancelled(self, uri, message_caption):
        WORLD.answer("uri", uri)
        call = Call("tvx_dlgs_filedlg", open=1, initialName=os.path.join(self.folder, "x.tra"))
        wait_for(lambda: window_named(message_caption), "the message box")
        wait_for(lambda: len(self.new_calls()) == 1, "the first call")
        WORLD.answer("cancel")
        press(window_named(message_caption), "Return")
        out = call.result()
        self.assertEqual(out["result"], 0, out)
        self.assertEqual(len(self.new_calls()), 2, "the portal was not asked again after the refusal")

    def test_a_uri_of_another_scheme_is_refused_and_the_portal_asked_again(self):
        self.refused_then_cancelled("sftp://server/plant/x.tra", "Open")

    def test_a_path_longer_than_the_callers_buffer_is_refused(self):
        self.refused_then_cancelled("file:///" + "d" * 120 + "/" + "n" * 150 + ".tra", "Open")

    def test_the_portal_going_away_mid_call_shows_the_librarys_own_chooser(self):
        WORLD.answer("vanish")
        call = Call("tvx_dlgs_filedlg", open=1, initialName=os.path.join(self.folder, "x.tra"))
        wait_for(lambda: window_named("Open"), "the library's own chooser")
        press(window_named("Open"), "Escape")
        out = call.result()
        self.assertEqual(out["result"], 0, out)
        self.assertIn("the desktop's portal went away; the library's own file chooser is shown", call.stderr)

    def test_the_builtin_setting_keeps_the_portal_out(self):
        call = Call("tvx_dlgs_filedlg", env={"TVX_FILE_CHOOSER": "builtin"}, open=1,
                    initialName=os.path.join(self.folder, "x.tra"))
        wait_for(lambda: window_named("Open"), "the library's own chooser")
        press(window_named("Open"), "Escape")
        self.assertEqual(call.result()["result"], 0)
        self.assertEqual(self.new_calls(), [])


class PrintTest(PortalCase):
    @staticmethod
    def print_error_list(lines):
        """Shows an error list of the lines and presses its Print button (it has the focus)."""
        messages = os.path.join(WORLD.dir, "errors.txt")
        with open(messages, "w") as f:
            f.writelines(lines)
        call = Call("tvx_dlgs_show_errors", path=messages)
        wait_for(lambda: window_named("Capital Cost Errors"), "the error list")
        w = window_named("Capital Cost Errors")
        press(w, "Return")
        return call, w

    def test_the_error_lists_print_goes_to_the_desktop_on_the_paper_chosen_there(self):
        before = len(WORLD.calls())
        WORLD.answer("page", "210x297 landscape")
        call, w = self.print_error_list("E-%03d  The pump P-%03d has no design pressure.\n" % (i, i) for i in range(150))
        wait_for(lambda: any(c["method"] == "Print" for c in WORLD.calls()[before:]), "the document handed over")
        prepare, printed = WORLD.calls()[before:before + 2]
        self.assertEqual(prepare["method"], "PreparePrint")
        self.assertEqual(prepare["title"], "Print")
        self.assertEqual(prepare["parent_window"], "x11:%x" % w)
        self.assertEqual(prepare["options"]["modal"], True)
        self.assertEqual(printed["options"]["token"], 7)
        self.assertEqual(printed["pdf"], "%PDF-")
        self.assertGreaterEqual(printed["pages"], 2)
        # A4 turned: 297 by 210 mm in points.
        self.assertAlmostEqual(printed["media_box"][0], 841.89, delta=1)
        self.assertAlmostEqual(printed["media_box"][1], 595.28, delta=1)
        press(w, "Escape")
        self.assertEqual(call.result()["result"], 1)

    def test_cancel_in_the_desktops_print_dialog_prints_nothing(self):
        before = len(WORLD.calls())
        WORLD.answer("cancel")
        call, w = self.print_error_list(["E-001  One error.\n"])
        wait_for(lambda: len(WORLD.calls()) > before, "the print dialog asked for")
        time.sleep(0.3)
        press(w, "Escape")
        self.assertEqual(call.result()["result"], 1)
        self.assertEqual([c["method"] for c in WORLD.calls()[before:]], ["PreparePrint"])


class AppearanceTest(PortalCase):
    DARK_WINDOW = 0x242424
    LIGHT_WINDOW = 0xF6F5F4

    def test_the_portals_color_scheme_switches_a_running_dialog_to_dark(self):
        WORLD.control("SetAppearance", GLib.Variant("(uu)", (0, 0)))
        call = Call("tvx_dlgs_confirm", caption="Schemes", message="Light, then dark?")
        wait_for(lambda: window_named("Schemes"), "the dialog")
        x, w = X(), window_named("Schemes")
        wait_for(lambda: x.pixel(w, 4, 4) == self.LIGHT_WINDOW, "the light dialog")
        WORLD.control("SetAppearance", GLib.Variant("(uu)", (1, 0)))
        wait_for(lambda: x.pixel(w, 4, 4) == self.DARK_WINDOW, "the dialog drawn dark")
        press(w, "Return")
        self.assertEqual(call.result()["result"], 1)
        WORLD.control("SetAppearance", GLib.Variant("(uu)", (0, 0)))

    def test_a_dialog_opened_on_a_dark_desktop_is_drawn_dark(self):
        WORLD.control("SetAppearance", GLib.Variant("(uu)", (1, 0)))
        call = Call("tvx_dlgs_confirm", caption="Dark", message="Dark from the start?")
        wait_for(lambda: window_named("Dark"), "the dialog")
        x, w = X(), window_named("Dark")
        wait_for(lambda: x.pixel(w, 4, 4) == self.DARK_WINDOW, "the dialog drawn dark")
        press(w, "Escape")
        self.assertEqual(call.result()["result"], 0)
        WORLD.control("SetAppearance", GLib.Variant("(uu)", (0, 0)))


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
