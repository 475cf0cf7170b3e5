#!/usr/bin/python3
"""A Secret Service that takes every call and never answers.

Run inside a D-Bus session of its own (dbus-run-session): it owns
org.freedesktop.secrets on the session bus, keeps each method call of the
service's interface unanswered, then runs the command given after --run
and exits with its exit code. A test shows with it that a keyring that
hangs (a prompt nobody answers, a stuck daemon) holds the program up only
for its bounded wait.

    dbus-run-session -- silent_secret_service.py --run COMMAND ARGS...

It needs the system's Python with GObject introspection (Debian:
python3-gi), hence the fixed interpreter.
"""

import subprocess
import sys

from gi.repository import Gio, GLib

INTERFACE = """
<node>
  <interface name="org.freedesktop.Secret.Service">
    <method name="OpenSession">
      <arg type="s" direction="in"/><arg type="v" direction="in"/>
      <arg type="v" direction="out"/><arg type="o" direction="out"/>
    </method>
    <method name="SearchItems">
      <arg type="a{ss}" direction="in"/>
      <arg type="ao" direction="out"/><arg type="ao" direction="out"/>
    </method>
    <method name="ReadAlias">
      <arg type="s" direction="in"/><arg type="o" direction="out"/>
    </method>
    <method name="Unlock">
      <arg type="ao" direction="in"/>
      <arg type="ao" direction="out"/><arg type="o" direction="out"/>
    </method>
  </interface>
</node>
"""


def main():
    if len(sys.argv) < 3 or sys.argv[1] != "--run":
        sys.exit("usage: silent_secret_service.py --run COMMAND ARGS...")
    held = []  # the invocations, kept so none is answered or freed

    def on_call(_conn, _sender, _path, _iface, _method, _params, invocation):
        held.append(invocation)

    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    node = Gio.DBusNodeInfo.new_for_xml(INTERFACE)
    bus.register_object("/org/freedesktop/secrets", node.interfaces[0], on_call, None, None)
    reply = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                          "RequestName", GLib.Variant("(su)", ("org.freedesktop.secrets", 4)),
                          None, Gio.DBusCallFlags.NONE, -1, None)
    if reply.unpack()[0] != 1:
        sys.exit("could not own org.freedesktop.secrets")

    child = subprocess.Popen(sys.argv[2:])
    loop = GLib.MainLoop()

    def poll():
        if child.poll() is None:
            return True
        loop.quit()
        return False

    GLib.timeout_add(50, poll)
    loop.run()
    sys.exit(child.returncode)


if __name__ == "__main__":
    main()
