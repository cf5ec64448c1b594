#!/usr/bin/python3
"""The desktop's real file chooser: xdg-desktop-portal with its GTK backend, started by the test's
own session bus on the test's own Xvfb, opens over the dialog's owner and is answered as a person
answers it (Ctrl+L, a path, Enter); the export returns the path.

    tests/portal/desktop_portal.py BUILD_DIR
"""
import os
import subprocess
import sys
import tempfile
import time
import unittest

import desktop_world
from desktop_world import WORLD, X, Call, wait_for

desktop_world.BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/test")


def setUpModule():
    WORLD.activates = True
    # The GTK backend serves the desktops its portal file names (UseIn=gnome).
    WORLD.env["XDG_CURRENT_DESKTOP"] = "GNOME"
    WORLD.env["GTK_A11Y"] = "none"
    WORLD.start()


def tearDownModule():
    WORLD.stop()


def gtk_chooser():
    """The GTK backend's chooser window, once it is on the screen."""
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "xdg-desktop-portal-gtk"], env=WORLD.env,
                         capture_output=True, text=True).stdout.split()
    for w in out:
        name = subprocess.run(["xdotool", "getwindowname", w], env=WORLD.env, capture_output=True, text=True).stdout
        if name.strip() == "Open":
            return int(w)
    return None


def transient_for(window):
    out = subprocess.run(["xprop", "-id", str(window), "WM_TRANSIENT_FOR"], env=WORLD.env, capture_output=True,
                         text=True).stdout
    return int(out.rsplit("#", 1)[1], 16) if "#" in out else None


class DesktopFileChooserTest(unittest.TestCase):
    def test_the_gtk_chooser_opens_over_the_owner_and_its_answer_is_returned(self):
        folder = tempfile.mkdtemp(dir=WORLD.dir)
        chosen = os.path.join(folder, "plant report.tra")
        open(chosen, "w").close()
        owner = X().owner_window()
        call = Call("tvx_dlgs_filedlg", parent="x11:%d" % owner, open=1, initialName=os.path.join(folder, "x.tra"))
        wait_for(gtk_chooser, "the desktop's file chooser", timeout=60)
        chooser = gtk_chooser()
        self.assertEqual(transient_for(chooser), owner, "the chooser is not kept over the dialog's owner")
        # As a person does: the location field, the path, Enter, each once the chooser has taken
        # the last (GTK opens the field and completes the path as it is typed).
        for step in (["windowfocus", "--sync", str(chooser)], ["key", "ctrl+l"], ["type", "--delay", "20", chosen],
                     ["key", "Return"]):
            time.sleep(0.5)
            subprocess.run(["xdotool"] + step, env=WORLD.env, check=True)
        out = call.result()
        self.assertEqual(out["result"], 1, out)
        self.assertEqual(out["outputs"]["path"], chosen)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
