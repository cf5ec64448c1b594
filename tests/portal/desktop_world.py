"""The test's own desktop for the portal tests: an Xvfb (under the window manager TVX_TEST_WM names,
if any), a private session bus, and a way to drive tvxdlg's real windows as a person would.
"""
import ctypes
import ctypes.util
import json
import os
import shutil
import signal
import subprocess
import tempfile
import time

from gi.repository import Gio, GLib

HERE = os.path.dirname(os.path.abspath(__file__))
TIMEOUT = 20
BUILD = "build/test"  # set by the test that imports this


class World:
    """The display, the bus and the stand-in portal, stopped in reverse order."""

    def __init__(self, activates=False):
        # activates: the bus starts the desktop's services on demand (the real portals); else it
        # starts nothing, and only the stand-in answers.
        self.activates = activates
        self.dir = tempfile.mkdtemp(prefix="tvx-portal-")
        self.processes = []
        self.env = dict(os.environ, XDG_RUNTIME_DIR=self.dir, HOME=self.dir, NO_AT_BRIDGE="1")
        for name in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "WAYLAND_DISPLAY", "TVX_PRESENTER",
                     "TVX_FILE_CHOOSER", "TVX_COLOR_SCHEME", "TVX_CONTRAST"):
            self.env.pop(name, None)
        self.portal = None

    def spawn(self, args, **kw):
        kw.setdefault("stdout", subprocess.DEVNULL)
        kw.setdefault("stderr", subprocess.DEVNULL)
        p = subprocess.Popen(args, env=kw.pop("env", self.env), stdin=subprocess.DEVNULL, **kw)
        self.processes.append(p)
        return p

    def start(self):
        read, write = os.pipe()
        self.spawn(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"],
                   pass_fds=(write,))
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.env["DISPLAY"] = ":" + number
        read, write = os.pipe()
        self.spawn(["dbus-daemon", "--nofork", "--print-address=%d" % write] +
                   (["--session"] if self.activates else ["--config-file=" + self.bus_config()]), pass_fds=(write,))
        os.close(write)
        with os.fdopen(read) as f:
            self.env["DBUS_SESSION_BUS_ADDRESS"] = f.readline().strip()
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = self.env["DBUS_SESSION_BUS_ADDRESS"]
        wm = os.environ.get("TVX_TEST_WM", "")
        if wm:
            ready = os.path.join(self.dir, "wm-ready")
            self.spawn([wm, "--startup", "touch " + ready] if wm == "openbox" else [wm])
            wait_for(lambda: wm != "openbox" or os.path.exists(ready), "the window manager " + wm)
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)

    def bus_config(self):
        path = os.path.join(self.dir, "bus.conf")
        with open(path, "w") as f:
            f.write('<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN" '
                    '"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">\n'
                    "<busconfig><type>session</type><listen>unix:tmpdir=%s</listen><auth>EXTERNAL</auth>"
                    '<policy context="default"><allow send_destination="*" eavesdrop="true"/>'
                    '<allow eavesdrop="true"/><allow own="*"/></policy></busconfig>\n' % self.dir)
        return path

    def start_portal(self):
        ready = os.path.join(self.dir, "portal-ready")
        if os.path.exists(ready):
            os.remove(ready)
        self.portal = self.spawn(["/usr/bin/python3", os.path.join(HERE, "stand_in_portal.py"), ready])
        wait_for(lambda: os.path.exists(ready), "the stand-in portal")

    def control(self, method, args=None, reply="()"):
        result = self.bus.call_sync("org.freedesktop.portal.Desktop", "/org/tvxdlg32/stand_in",
                                    "org.tvxdlg32.StandInPortal", method, args, GLib.VariantType(reply),
                                    Gio.DBusCallFlags.NONE, 5000, None)
        return result.unpack()

    def answer(self, kind, value=""):
        self.control("SetAnswer", GLib.Variant("(ss)", (kind, value)))

    def calls(self):
        return json.loads(self.control("Calls", None, "(s)")[0])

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


def wait_for(test, what, timeout=TIMEOUT):
    until = time.monotonic() + timeout
    while time.monotonic() < until:
        if test():
            return
        time.sleep(0.05)
    raise AssertionError("timed out waiting for " + what)


WORLD = World()


class X:
    """Just enough of Xlib: a window of the test's own to own dialogs, and the colour of a pixel."""

    lib = ctypes.CDLL(ctypes.util.find_library("X11"))
    lib.XOpenDisplay.restype = ctypes.c_void_p
    lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    lib.XDefaultRootWindow.restype = ctypes.c_ulong
    lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    lib.XCreateSimpleWindow.restype = ctypes.c_ulong
    lib.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 + [ctypes.c_uint] * 3 + \
        [ctypes.c_ulong] * 2
    lib.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    lib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    lib.XGetImage.restype = ctypes.c_void_p
    lib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                              ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]

    def __init__(self):
        self.d = self.lib.XOpenDisplay(WORLD.env["DISPLAY"].encode())

    def owner_window(self):
        w = self.lib.XCreateSimpleWindow(self.d, self.lib.XDefaultRootWindow(self.d), 10, 10, 400, 300, 0, 0, 0)
        self.lib.XMapWindow(self.d, w)
        self.lib.XSync(self.d, 0)
        return w

    def pixel(self, window, x, y):
        """The pixel's colour as 0xRRGGBB (a 24-bit TrueColor screen keeps pixels that way)."""
        image = self.lib.XGetImage(self.d, window, x, y, 1, 1, 0xFFFFFFFF, 2)  # ZPixmap
        if not image:
            return None
        # XImage: width, height, xoffset, format, data (a char* at offset 16 on 64-bit Linux).
        data = ctypes.cast(ctypes.c_void_p.from_address(image + 16).value, ctypes.POINTER(ctypes.c_uint32))
        value = data[0] & 0xFFFFFF
        ctypes.CDLL(ctypes.util.find_library("c")).free(ctypes.c_void_p.from_address(image + 16).value)
        return value


def window_named(name):
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % name], env=WORLD.env,
                         capture_output=True, text=True).stdout.split()
    return int(out[0]) if out else None


def press(window, key):
    """A key pressed as a person would, into the window (which has the keyboard once it is up)."""
    wait_for(lambda: focused() == window, "the window %d to have the keyboard" % window)
    subprocess.run(["xdotool", "key", key], env=WORLD.env, check=True)


def focused():
    out = subprocess.run(["xdotool", "getwindowfocus"], env=WORLD.env, capture_output=True, text=True).stdout.split()
    return int(out[0]) if out else None


class Call:
    """One export called by tvxdlg with a real window; the JSON it prints once answered."""

    def __init__(self, export, env=None, **args):
        env = dict(WORLD.env, TVX_SETTINGS=os.path.join(HERE, "..", "..", "examples", "settings.ini"), **(env or {}))
        env["LSAN_OPTIONS"] = "suppressions=%s:print_suppressions=0" % os.path.join(HERE, "..", "accessibility",
                                                                                       "lsan.supp")
        argv = [os.path.join(BUILD, "tvxdlg"), export] + ["%s=%s" % kv for kv in args.items()]
        self.process = WORLD.spawn(argv, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)

    def result(self):
        out, self.stderr = self.process.communicate(timeout=TIMEOUT)
        lines = out.strip().splitlines()
        if not lines:
            raise AssertionError("tvxdlg printed nothing (%d): %s" % (self.process.returncode, self.stderr[-2000:]))
        return json.loads(lines[-1])


