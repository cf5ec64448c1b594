#!/usr/bin/python3
"""A stand-in for the desktop portals, for the tests: it owns org.freedesktop.portal.Desktop on the
bus it is started on and answers FileChooser and Settings as xdg-desktop-portal does, recording
every file chooser call it gets. What it answers is set through its own interface
(org.tvxdlg32.StandInPortal at /org/tvxdlg32/stand_in):

    SetAnswer(s kind, s value)   kind: "uri" (value: the URI chosen), "cancel", "error" (the
                                 portal ends the request with response 2), "vanish" (the portal
                                 leaves the bus instead of answering), "none" (no Response yet);
                                 "page" (value: "WIDTHxHEIGHT ORIENTATION" in mm, PreparePrint's
                                 page setup)
    SetAppearance(u color_scheme, u contrast)   and tells SettingChanged for both
    Calls() -> s                 the calls so far, as a JSON list

    stand_in_portal.py READY_FILE     (the file is made once the name is owned)
"""
import json
import os
import re
import sys

from gi.repository import Gio, GLib

XML = """
<node>
  <interface name="org.freedesktop.portal.FileChooser">
    <method name="OpenFile"><arg type="s" direction="in"/><arg type="s" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="o" direction="out"/></method>
    <method name="SaveFile"><arg type="s" direction="in"/><arg type="s" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="o" direction="out"/></method>
    <property name="version" type="u" access="read"/>
  </interface>
  <interface name="org.freedesktop.portal.Print">
    <method name="PreparePrint"><arg type="s" direction="in"/><arg type="s" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="a{sv}" direction="in"/><arg type="a{sv}" direction="in"/>
      <arg type="o" direction="out"/></method>
    <method name="Print"><arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="h" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="o" direction="out"/></method>
    <property name="version" type="u" access="read"/>
  </interface>
  <interface name="org.freedesktop.portal.Settings">
    <method name="ReadAll"><arg type="as" direction="in"/><arg type="a{sa{sv}}" direction="out"/></method>
    <method name="Read"><arg type="s" direction="in"/><arg type="s" direction="in"/>
      <arg type="v" direction="out"/></method>
    <signal name="SettingChanged"><arg type="s"/><arg type="s"/><arg type="v"/></signal>
    <property name="version" type="u" access="read"/>
  </interface>
</node>
"""
CONTROL_XML = """
<node>
  <interface name="org.tvxdlg32.StandInPortal">
    <method name="SetAnswer"><arg type="s" direction="in"/><arg type="s" direction="in"/></method>
    <method name="SetAppearance"><arg type="u" direction="in"/><arg type="u" direction="in"/></method>
    <method name="Calls"><arg type="s" direction="out"/></method>
  </interface>
</node>
"""
PATH = "/org/freedesktop/portal/desktop"


def plain(value):
    """A GLib variant's value as JSON can hold it (byte strings as text without the NUL)."""
    if isinstance(value, GLib.Variant):
        if value.get_type_string() == "ay":
            return bytes(value.unpack()).rstrip(b"\0").decode("utf-8", "replace")
        return plain(value.unpack())
    if isinstance(value, dict):
        return {k: plain(v) for k, v in value.items()}
    if isinstance(value, (list, tuple)):
        return [plain(v) for v in value]
    return value


class Portal:
    def __init__(self, bus, loop):
        self.bus, self.loop = bus, loop
        self.answer = ("uri", "file:///tmp/chosen")
        self.appearance = {"color-scheme": 0, "contrast": 0}
        self.calls = []

    def file_chooser(self, method, params, invocation):
        parent, title, options = params.unpack()
        raw = params.get_child_value(2)
        recorded = {"method": method, "parent_window": parent, "title": title,
                    "options": {raw.get_child_value(i).get_child_value(0).get_string():
                                plain(raw.get_child_value(i).get_child_value(1).get_variant())
                                for i in range(raw.n_children())}}
        self.calls.append(recorded)
        kind, value = self.answer
        self.reply(self.begin_request(invocation, options), {"uris": GLib.Variant("as", [value])} if kind == "uri" else {})

    def print_call(self, method, params, invocation):
        if method == "PreparePrint":
            parent, title, settings, page_setup, options = params.unpack()
            self.calls.append({"method": method, "parent_window": parent, "title": title, "options": options})
        else:
            parent, title, index, options = params.unpack()
            fds = invocation.get_message().get_unix_fd_list()
            document = b""
            if fds is not None:
                fd = fds.get(index)
                with os.fdopen(fd, "rb") as f:
                    document = f.read()
            box = re.search(rb"/MediaBox\s*\[\s*0 0 ([0-9.]+) ([0-9.]+)", document)
            self.calls.append({"method": method, "parent_window": parent, "title": title, "options": options,
                               "pdf": document[:5].decode("latin-1"), "pages": len(re.findall(rb"/Type\s*/Page[^s]",
                                                                                               document)),
                               "media_box": [float(box.group(1)), float(box.group(2))] if box else None})
        kind, value = self.answer
        chosen = {}
        if kind == "page" and method == "PreparePrint":
            size, orientation = value.split()
            width, height = (float(v) for v in size.split("x"))
            setup = {"Name": GLib.Variant("s", "custom"), "Width": GLib.Variant("d", width),
                     "Height": GLib.Variant("d", height), "Orientation": GLib.Variant("s", orientation)}
            chosen = {"settings": GLib.Variant("a{sv}", {"n-copies": GLib.Variant("s", "2")}),
                      "page-setup": GLib.Variant("a{sv}", setup), "token": GLib.Variant("u", 7)}
        self.reply(self.begin_request(invocation, options), chosen)

    @staticmethod
    def begin_request(invocation, options):
        """Answers the call with its request object, named as the portal names it for the caller."""
        sender = invocation.get_sender()[1:].replace(".", "_")
        handle = "%s/request/%s/%s" % (PATH, sender, options.get("handle_token", "t"))
        invocation.return_value(GLib.Variant("(o)", (handle,)))
        return handle

    def reply(self, handle, chosen):
        """The request's Response as set: the results chosen, cancel, an error, or none at all."""
        kind, _ = self.answer
        if kind == "vanish":
            GLib.timeout_add(50, self.loop.quit)
        elif kind != "none":
            code = {"cancel": 1, "error": 2}.get(kind, 0)
            body = GLib.Variant("(ua{sv})", (code, chosen if code == 0 else {}))
            GLib.timeout_add(50, self.emit_response, handle, body)

    def emit_response(self, handle, body):
        self.bus.emit_signal(None, handle, "org.freedesktop.portal.Request", "Response", body)
        return False

    def settings(self, method, params, invocation):
        values = {k: GLib.Variant("u", v) for k, v in self.appearance.items()}
        if method == "ReadAll":
            wanted = params.unpack()[0]
            found = {"org.freedesktop.appearance": values} if (not wanted or "org.freedesktop.appearance" in wanted) else {}
            invocation.return_value(GLib.Variant("(a{sa{sv}})", (found,)))
        else:
            space, key = params.unpack()
            if space != "org.freedesktop.appearance" or key not in values:
                invocation.return_dbus_error("org.freedesktop.portal.Error.NotFound", "no such setting")
            else:
                invocation.return_value(GLib.Variant("(v)", (values[key],)))

    def call(self, bus, sender, path, interface, method, params, invocation):
        if interface == "org.freedesktop.portal.FileChooser":
            self.file_chooser(method, params, invocation)
        elif interface == "org.freedesktop.portal.Print":
            self.print_call(method, params, invocation)
        elif interface == "org.freedesktop.portal.Settings":
            self.settings(method, params, invocation)
        elif method == "SetAnswer":
            self.answer = params.unpack()
            invocation.return_value(None)
        elif method == "SetAppearance":
            scheme, contrast = params.unpack()
            self.appearance = {"color-scheme": scheme, "contrast": contrast}
            invocation.return_value(None)
            for key, v in self.appearance.items():
                self.bus.emit_signal(None, PATH, "org.freedesktop.portal.Settings", "SettingChanged",
                                     GLib.Variant("(ssv)", ("org.freedesktop.appearance", key, GLib.Variant("u", v))))
        elif method == "Calls":
            invocation.return_value(GLib.Variant("(s)", (json.dumps(self.calls),)))

    def get_property(self, bus, sender, path, interface, name):
        return GLib.Variant("u", {"org.freedesktop.portal.FileChooser": 4, "org.freedesktop.portal.Print": 3}.get(interface, 2))


def main():
    ready = sys.argv[1]
    loop = GLib.MainLoop()
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    portal = Portal(bus, loop)
    for iface in Gio.DBusNodeInfo.new_for_xml(XML).interfaces:
        bus.register_object(PATH, iface, portal.call, portal.get_property, None)
    bus.register_object("/org/tvxdlg32/stand_in", Gio.DBusNodeInfo.new_for_xml(CONTROL_XML).interfaces[0],
                        portal.call, None, None)

    def acquired(*_):
        open(ready, "w").close()

    Gio.bus_own_name_on_connection(bus, "org.freedesktop.portal.Desktop", Gio.BusNameOwnerFlags.NONE, acquired,
                                   lambda *_: loop.quit())
    loop.run()


if __name__ == "__main__":
    main()
