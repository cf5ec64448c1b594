#!/usr/bin/python3
"""Real dialogs as an assistive tool sees them on the accessibility bus, and answered through it.

    tests/accessibility/atspi_dialogs.py BUILD_DIR

Everything runs in a world of the test's own: an Xvfb (display number of its choosing), a private
session bus, the accessibility bus launcher (which starts the registry and announces the bus on
the root window) and, when TVX_TEST_WM names one, a window manager. BUILD_DIR/tvxdlg calls each
export without a script, so a real window waits for a person; pyatspi walks the application's
tree, checks roles, names and states, and answers the dialog with actions and text alone.
"""
import atexit
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/test")
HERE = os.path.dirname(os.path.abspath(__file__))
TIMEOUT = 20


class World:
    """The display, the buses and the window manager, stopped in reverse order."""

    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="tvx-a11y-")
        self.processes = []
        self.env = dict(os.environ, XDG_RUNTIME_DIR=self.dir, HOME=self.dir, NO_AT_BRIDGE="0")
        for name in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "WAYLAND_DISPLAY", "TVX_PRESENTER"):
            self.env.pop(name, None)

    def spawn(self, args, **kw):
        kw.setdefault("stdout", subprocess.DEVNULL)
        kw.setdefault("stderr", subprocess.DEVNULL)
        p = subprocess.Popen(args, env=self.env, stdin=subprocess.DEVNULL, **kw)
        self.processes.append(p)
        return p

    def start(self):
        # Whatever ends the test (a timeout's signal included) ends its world too.
        atexit.register(self.stop)
        for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            signal.signal(sig, lambda *_: sys.exit(1))
        read, write = os.pipe()
        self.spawn(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                    "-noreset"], pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.env["DISPLAY"] = ":" + number

        read, write = os.pipe()
        self.spawn(["dbus-daemon", "--session", "--nofork", "--print-address=%d" % write], pass_fds=(write,),
                   stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            self.env["DBUS_SESSION_BUS_ADDRESS"] = f.readline().strip()

        self.spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], stderr=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL)
        self.wait_for(lambda: self.root_has("AT_SPI_BUS"), "the accessibility bus on the root window")

        wm = os.environ.get("TVX_TEST_WM", "")
        if wm:
            ready = os.path.join(self.dir, "wm-ready")
            self.spawn([wm, "--startup", "touch " + ready] if wm == "openbox" else [wm],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.wait_for(lambda: self.root_has("_NET_SUPPORTING_WM_CHECK") and
                          (wm != "openbox" or os.path.exists(ready)), "the window manager " + wm)
        # pyatspi reads the environment when it is first imported.
        os.environ.update(self.env)

    def root_has(self, prop):
        out = subprocess.run(["xprop", "-root", prop], env=self.env, capture_output=True, text=True).stdout
        # "NAME(TYPE) = ..." or "NAME(WINDOW): window id # ..." when set, "NAME:  not found." when not.
        return out.startswith(prop + "(")

    @staticmethod
    def wait_for(test, what, timeout=TIMEOUT):
        until = time.monotonic() + timeout
        while time.monotonic() < until:
            if test():
                return
            time.sleep(0.05)
        raise RuntimeError("timed out waiting for " + what)

    def stop(self):
        processes, self.processes = self.processes, []
        for p in reversed(processes):
            if p.poll() is None:
                p.send_signal(signal.SIGTERM)
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()
        shutil.rmtree(self.dir, ignore_errors=True)


WORLD = World()


def setUpModule():
    WORLD.start()
    global pyatspi
    import pyatspi  # noqa: E402 (after the environment names the private buses)


def tearDownModule():
    WORLD.stop()


class Call:
    """One export called by tvxdlg with a real window; the JSON it prints once answered."""

    def __init__(self, export, **args):
        env = dict(WORLD.env, TVX_SETTINGS=os.path.join(os.path.dirname(HERE), "..", "examples", "settings.ini"))
        # GLib, ATK and D-Bus keep their type system and connections to the end of the process.
        env["LSAN_OPTIONS"] = "suppressions=%s:print_suppressions=0" % os.path.join(HERE, "lsan.supp")
        argv = [os.path.join(BUILD, "tvxdlg"), export] + ["%s=%s" % kv for kv in args.items()]
        self.process = WORLD.spawn(argv, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)

    def application(self):
        """The application on the bus whose process is ours."""
        found = []

        def look():
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                try:
                    if app is not None and app.get_process_id() == self.process.pid and app.childCount > 0:
                        found.append(app)
                        return True
                except Exception:
                    pass
            return self.process.poll() is not None

        World.wait_for(look, "the application on the bus")
        if not found:
            raise AssertionError("tvxdlg ended before it was on the bus: " + self.process.stderr.read())
        return found[0]

    def window(self, role, name=None):
        """The application's top-level window with the role (and name), once shown."""
        app = self.application()
        found = []

        def look():
            for i in range(app.childCount):
                w = app.getChildAtIndex(i)
                if w is not None and w.getRoleName() == role and (name is None or w.name == name):
                    found.append(w)
                    return True
            return False

        World.wait_for(look, "a %s %r" % (role, name))
        return found[0]

    def result(self):
        out, err = self.process.communicate(timeout=TIMEOUT)
        if self.process.returncode != 0:
            raise AssertionError("tvxdlg failed (%d): %s" % (self.process.returncode, err[-2000:]))
        return json.loads(out.strip().splitlines()[-1])


def states(node):
    return {pyatspi.stateToString(s) for s in node.getState().getStates()}


def descendants(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        yield child
        yield from descendants(child)


def find(node, role, name=None):
    for d in descendants(node):
        if d.getRoleName() == role and (name is None or d.name == name):
            return d
    raise AssertionError("no %s %r under %r: %s" % (role, name, node.name, outline(node)))


def outline(node):
    return [(d.getRoleName(), d.name) for d in descendants(node)]


def wait_state(node, state, present=True):
    World.wait_for(lambda: (state in states(node)) == present, "%r %s %s" % (node.name, "to be" if present else
                                                                              "not to be", state))


def act(node, name):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    assert name in names, "%r offers %s, not %s" % (node.name, names, name)
    assert action.doAction(names.index(name)), "%r refused %s" % (node.name, name)


class ConfirmTest(unittest.TestCase):
    def test_tree_and_answer_by_click(self):
        call = Call("tvx_dlgs_confirm", caption="Delete", message="Delete the unit?")
        dialog = call.window("dialog", "Delete")
        self.assertEqual(call.application().name, "tvxdlg")
        self.assertTrue({"modal", "showing", "visible", "enabled", "sensitive"} <= states(dialog), states(dialog))
        wait_state(dialog, "active")
        self.assertEqual([n for r, n in outline(dialog) if r == "push button"], ["OK", "Cancel", "Help"])
        ok = find(dialog, "push button", "OK")
        cancel = find(dialog, "push button", "Cancel")
        self.assertTrue({"is default", "focusable", "enabled", "showing"} <= states(ok), states(ok))
        self.assertNotIn("is default", states(cancel))
        wait_state(ok, "focused")
        self.assertNotIn("focused", states(cancel))
        self.assertEqual(find(dialog, "label").name, "Delete the unit?")
        # Extents: the button lies inside its dialog on the screen.
        d = dialog.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        b = ok.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        self.assertTrue(d.x <= b.x and b.x + b.width <= d.x + d.width and b.width > 0, (d, b))
        act(ok, "click")
        self.assertEqual(call.result()["result"], 1)

    def test_cancel_by_click(self):
        call = Call("tvx_dlgs_confirm", caption="Remove", message="Remove it?")
        dialog = call.window("dialog", "Remove")
        act(find(dialog, "push button", "Cancel"), "click")
        self.assertEqual(call.result()["result"], 0)


class ChangePasswordTest(unittest.TestCase):
    def test_labels_name_the_entries_and_text_is_set_through_the_bus(self):
        call = Call("tvx_dlgs_change_password", current="old1")
        dialog = call.window("dialog", "Change Password")
        entries = [d for d in descendants(dialog) if d.getRoleName() == "password text"]
        self.assertEqual([e.name for e in entries], ["Old Password:", "New Password:", "Confirm Password:"])
        for e in entries:
            self.assertTrue({"editable", "single line", "focusable", "enabled"} <= states(e), states(e))
            self.assertNotIn("multi line", states(e))
        old, new, again = entries
        # The label names its entry in both directions.
        label = find(dialog, "label", "Old Password:")
        labelled = [r for r in old.getRelationSet() if r.getRelationType() == pyatspi.RELATION_LABELLED_BY]
        self.assertEqual(labelled[0].getTarget(0).name, label.name)
        for entry, text in ((old, "old1"), (new, "s3cret"), (again, "s3cret")):
            self.assertTrue(entry.queryEditableText().setTextContents(text))
        # A password reads as masked: one mask character per character, never the text.
        t = new.queryText()
        self.assertEqual(t.characterCount, 6)
        shown = t.getText(0, -1)
        self.assertEqual(len(shown), 6)
        self.assertNotIn("s3cret", shown)
        self.assertEqual(len(set(shown)), 1)
        act(find(dialog, "push button", "OK"), "click")
        out = call.result()
        self.assertEqual(out["result"], 1)
        self.assertEqual(out["outputs"]["password"], "******")


class ChooseFromThreeTest(unittest.TestCase):
    def test_radio_buttons_checked_through_the_bus(self):
        call = Call("tvx_dlgs_choose_from_three", caption="Route", first="Road", second="Rail", third="Sea")
        dialog = call.window("dialog", "Route")
        radios = [d for d in descendants(dialog) if d.getRoleName() == "radio button"]
        self.assertEqual([r.name for r in radios], ["Road", "Rail", "Sea"])
        self.assertIn("checked", states(radios[0]))
        self.assertNotIn("checked", states(radios[1]))
        act(radios[1], "click")
        wait_state(radios[1], "checked")
        wait_state(radios[0], "checked", present=False)
        act(find(dialog, "push button", "OK"), "click")
        self.assertEqual(call.result()["result"], 2)


class Events:
    """Events of the bus as an assistive tool hears them: (type, source's name, detail1)."""

    def __init__(self, *types):
        from gi.repository import GLib
        self.context = GLib.MainContext.default()
        self.seen = []
        self.texts = []
        self.types = types
        for t in types:
            pyatspi.Registry.registerEventListener(self.on_event, t)
        self.pump(0.3)  # the application hears that these are listened to

    def on_event(self, event):
        try:
            name = event.source.name
        except Exception:
            name = None
        self.seen.append((event.type, name, event.detail1))
        if event.type.startswith("object:text-changed"):
            self.texts.append(event.any_data)

    def pump(self, seconds):
        until = time.monotonic() + seconds
        while time.monotonic() < until:
            while self.context.iteration(False):
                pass
            time.sleep(0.01)

    def wait(self, event):
        until = time.monotonic() + TIMEOUT
        while time.monotonic() < until and event not in self.seen:
            self.pump(0.05)
        return event in self.seen

    def close(self):
        for t in self.types:
            pyatspi.Registry.deregisterEventListener(self.on_event, t)


class EventsTest(unittest.TestCase):
    def test_checks_and_focus_are_told(self):
        call = Call("tvx_dlgs_choose_from_three", caption="Mode", first="Batch", second="Continuous", third="Both")
        dialog = call.window("dialog", "Mode")
        events = Events("object:state-changed:checked", "object:state-changed:focused", "focus:")
        try:
            radios = [d for d in descendants(dialog) if d.getRoleName() == "radio button"]
            act(radios[2], "click")
            self.assertTrue(events.wait(("object:state-changed:checked", "Both", 1)), events.seen)
            self.assertTrue(events.wait(("object:state-changed:checked", "Batch", 0)), events.seen)
            self.assertTrue(events.wait(("object:state-changed:focused", "Both", 1)), events.seen)
        finally:
            events.close()
        act(find(dialog, "push button", "Cancel"), "click")
        self.assertEqual(call.result()["result"], 0)

    def test_text_changes_are_told_masked(self):
        call = Call("tvx_dlgs_change_password", current="x")
        dialog = call.window("dialog", "Change Password")
        events = Events("object:text-changed:insert")
        try:
            new = find(dialog, "password text", "New Password:")
            new.queryEditableText().setTextContents("abc")
            self.assertTrue(events.wait(("object:text-changed:insert", "New Password:", 0)), events.seen)
            # What was inserted, as the entry shows it.
            self.assertEqual(events.texts, ["***"])
        finally:
            events.close()
        act(find(dialog, "push button", "Cancel"), "click")
        self.assertEqual(call.result()["result"], 0)


class PopupMenuTest(unittest.TestCase):
    def test_menu_items_and_a_choice_by_click(self):
        call = Call("tvx_dlgs_dropdown_select", items="Pump\nValve[ENABLE:NO]\nTank[CHECK:YES]", x=100, y=100)
        menu = call.window("menu")
        items = [menu.getChildAtIndex(i) for i in range(menu.childCount)]
        self.assertEqual([(i.getRoleName(), i.name) for i in items],
                         [("menu item", "Pump"), ("menu item", "Valve"), ("menu item", "Tank")])
        self.assertIn("enabled", states(items[0]))
        self.assertNotIn("enabled", states(items[1]))
        self.assertIn("checked", states(items[2]))
        # A greyed item does nothing (the bus answers an action before it runs): the menu stays up.
        items[1].queryAction().doAction(0)
        time.sleep(0.3)
        self.assertIsNone(call.process.poll())
        self.assertEqual(menu.childCount, 3)
        # A live one is chosen as a click on it chooses.
        act(items[2], "click")
        out = call.result()
        self.assertEqual(out["result"], 1)
        self.assertEqual(out["outputs"]["chosenText"], "Tank")


class SessionBusOnlyTest(unittest.TestCase):
    """A Wayland session's way: no root window property, only the session bus knows the bus."""

    def setUp(self):
        self.announced = subprocess.run(["xprop", "-root", "-notype", "AT_SPI_BUS"], env=WORLD.env,
                                        capture_output=True, text=True).stdout.split(" = ", 1)[1].strip().strip('"')
        subprocess.run(["xprop", "-root", "-remove", "AT_SPI_BUS"], env=WORLD.env, check=True)
        self.set_enabled(True)

    def tearDown(self):
        self.set_enabled(False)
        subprocess.run(["xprop", "-root", "-f", "AT_SPI_BUS", "8s", "-set", "AT_SPI_BUS", self.announced],
                       env=WORLD.env, check=True)

    @staticmethod
    def set_enabled(on):
        # What a screen reader does when it starts: the session's status says a tool is on.
        subprocess.run(["gdbus", "call", "--session", "--dest", "org.a11y.Bus", "--object-path", "/org/a11y/bus",
                        "--method", "org.freedesktop.DBus.Properties.Set", "org.a11y.Status", "IsEnabled",
                        "<%s>" % ("true" if on else "false")], env=WORLD.env, check=True, capture_output=True)

    def test_the_dialog_is_found_through_the_session_bus(self):
        self.assertFalse(WORLD.root_has("AT_SPI_BUS"))
        call = Call("tvx_dlgs_confirm", caption="Found", message="Found through the session bus?")
        dialog = call.window("dialog", "Found")
        act(find(dialog, "push button", "OK"), "click")
        self.assertEqual(call.result()["result"], 1)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
