"""A StatusNotifierItem host for the desktop tests: the Xfce panel with its status tray.

The test's own Xvfb display gets a private D-Bus session bus, the xfwm4 window manager and an
xfce4-panel whose one plugin is the status tray ("systray"), which is both a StatusNotifierItem
watcher and host and an XEmbed tray. The panel's settings come from a file of the test's own,
read by xfconfd, which the bus starts on demand. A program started on this desktop registers its
item with the panel's watcher over the bus, and the panel draws the icon and, from the menu the
item exports over D-Bus (DBusMenu), its context menu.
"""

import os
import re
import shutil
import subprocess
import time
import unittest

import desktop

WATCHER = "org.kde.StatusNotifierWatcher"
PLUGIN_CLASS = "Wrapper-2.0"  # the panel runs the status tray in a wrapper process of its own

PANEL_SETTINGS = """<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=6;x=0;y=0"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="32"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="systray">
      <property name="square-icons" type="bool" value="true"/>
    </property>
  </property>
</channel>
"""


def descendants(pid):
    """The process ids of pid's children, grandchildren and so on."""
    found = []
    pending = [pid]
    while pending:
        parent = pending.pop()
        try:
            tasks = os.listdir(f"/proc/{parent}/task")
        except OSError:
            continue
        for task in tasks:
            try:
                with open(f"/proc/{parent}/task/{task}/children") as f:
                    children = [int(child) for child in f.read().split()]
            except OSError:
                continue
            found.extend(children)
            pending.extend(children)
    return found


class SniDesktop(desktop.Desktop):
    """An Xvfb display with a private session bus, xfwm4 and the Xfce panel's status tray."""

    def __init__(self, width=1024, height=768):
        super().__init__(window_manager=False, width=width, height=height)
        try:
            self.start_session_bus()
            self.start_panel()
        except BaseException:
            self.close()
            raise

    def start_session_bus(self):
        config = os.path.join(self.tmp, "config")
        settings = os.path.join(config, "xfce4", "xfconf", "xfce-perchannel-xml")
        os.makedirs(settings)
        with open(os.path.join(settings, "xfce4-panel.xml"), "w") as f:
            f.write(PANEL_SETTINGS)
        # The accessibility bus would start services of its own for nothing.
        self.session_env = dict(XDG_CONFIG_HOME=config, NO_AT_BRIDGE="1", GTK_A11Y="none")
        self.env.update(self.session_env)
        # A socket with a path: an abstract one could not be reached from a program that runs
        # in a network namespace of its own.
        address = "unix:path=" + os.path.join(self.tmp, "session-bus")
        read_end, write_end = os.pipe()
        self.bus = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--address=" + address,
             f"--print-address={write_end}"],
            pass_fds=(write_end,), env=self.env, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        os.close(write_end)
        self.processes.append(self.bus)
        printed = b""
        while not printed.endswith(b"\n"):
            chunk = os.read(read_end, 256)
            if not chunk:
                raise RuntimeError("the session bus did not start")
            printed += chunk
        os.close(read_end)
        self.session_env["DBUS_SESSION_BUS_ADDRESS"] = address
        self.env.update(self.session_env)

    def _use_display(self, started):
        # A display started in place of a lost one keeps the session's bus and settings.
        super()._use_display(started)
        self.env.update(getattr(self, "session_env", {}))

    def start_panel(self):
        log_path = os.path.join(self.tmp, "xfwm4.log")
        self._display_hook("before xfwm4")
        with open(log_path, "w") as log:
            self.window_manager = subprocess.Popen(["xfwm4", "--compositor=off"], env=self.env,
                                                   stdout=log, stderr=log)
        self.processes.append(self.window_manager)

        def managed():
            return "_NET_SUPPORTING_WM_CHECK(WINDOW)" in self.run(
                ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False)

        if not self._await_window_manager("xfwm4", managed, log_path,
                                          "xfwm4 did not manage the display"):
            self.start_panel()
            return
        self.panel = subprocess.Popen(["xfce4-panel"], env=self.env, stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL)
        self.processes.append(self.panel)
        desktop.wait_until(lambda: WATCHER in self.bus_names(), timeout=20,
                           what="the panel's StatusNotifierItem watcher")
        desktop.wait_until(lambda: self.plugin_window(), timeout=20,
                           what="the panel's status tray")

    # The session bus, read with dbus-send.

    def call(self, destination, path, method, *arguments):
        return self.run(["dbus-send", "--session", "--print-reply", "--dest=" + destination,
                         path, method, *arguments])

    def property(self, destination, path, interface, name):
        return self.call(destination, path, "org.freedesktop.DBus.Properties.Get",
                         "string:" + interface, "string:" + name)

    def bus_names(self):
        return re.findall(r'string "([^"]+)"', self.call(
            "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus.ListNames"))

    def registered_items(self):
        """The items registered with the watcher, as "bus name/object path" texts."""
        return re.findall(r'string "([^"]+)"', self.property(
            WATCHER, "/StatusNotifierWatcher", WATCHER, "RegisteredStatusNotifierItems"))

    def item_property(self, item, name):
        service, path = item.split("/", 1)
        return self.property(service, "/" + path, "org.kde.StatusNotifierItem", name)

    def ask_item(self, item, method, x, y):
        """Calls one of the item's click methods (Activate, ContextMenu...) as a host does."""
        service, path = item.split("/", 1)
        self.call(service, "/" + path, "org.kde.StatusNotifierItem." + method, f"int32:{x}",
                  f"int32:{y}")

    def exported_menu(self, item):
        """The menu an item exports, as the host reads it: its entries' labels in order,
        separators as empty texts; None when the item exports none."""
        service = item.split("/", 1)[0]
        path = re.search(r'object path "([^"]+)"', self.item_property(item, "Menu")).group(1)
        try:
            layout = self.call(service, path, "com.canonical.dbusmenu.GetLayout", "int32:0",
                               "int32:-1", "array:string:")
        except subprocess.CalledProcessError:
            return None
        entries = []
        # Each entry's properties come as dict entries: a "label" with its text, or a "type"
        # "separator".
        for kind, value in re.findall(
                r'string "(label|type)"\s+variant\s+string "([^"]*)"', layout):
            if kind == "label":
                entries.append(value)
            elif value == "separator":
                entries.append("")
        return entries

    # What the panel shows.

    def _root_children(self):
        return {int(w, 16) for w in re.findall(r"^\s+(0x[0-9a-f]+)", self.ask(
            ["xwininfo", "-root", "-children"]), re.MULTILINE)}

    def _plugin_windows(self):
        return self.search("--class", f"^{PLUGIN_CLASS}$")

    def plugin_window(self):
        """The status tray's window inside the panel, once it is on screen (the panel's menus
        and tooltips come from the same process, but outside the panel)."""
        def find():
            plugins = set(self._plugin_windows())
            for panel in self.search("--class", "^Xfce4-panel$"):
                inside = re.findall(r"^\s+(0x[0-9a-f]+)",
                                    self.ask(["xwininfo", "-tree", "-id", str(panel)]),
                                    re.MULTILINE)
                for window in inside:
                    if int(window, 16) in plugins:
                        return int(window, 16)
            return None
        return self.walk("the panel's status tray", find)

    def tray_area(self):
        """The screen rectangle of the status tray in the panel: (x, y, width, height)."""
        plugin = self.plugin_window()
        if plugin is None:
            raise LookupError(f"the panel shows no status tray on {self.display}")
        return self.geometry(plugin)

    def wait_for_icon(self):
        """Waits until the tray has made room for an icon and keeps its size: the panel lays
        its tray out again a moment after an item comes, and a click meanwhile is lost."""
        def settled():
            first = self.tray_area()
            time.sleep(0.5)
            return first[2] >= 16 and self.tray_area() == first
        desktop.wait_until(settled, timeout=15, what="the icon's place in the panel")

    def tray_colour(self):
        """The icons' colour in the panel's status tray, read from the screen."""
        x, y, width, height = self.tray_area()
        if width <= 1:
            return "none"
        return desktop.classify(self.pixels(x, y, width, height))

    def click_tray(self, button=1):
        """Clicks the middle of the status tray, where its one icon is, coming from elsewhere
        as a hand does: after a menu's grab has ended, the panel knows the pointer is on the
        icon again only once it moves there."""
        x, y, width, height = self.tray_area()
        self.xdotool("mousemove", x + width // 2, y + height + 200)
        time.sleep(0.1)
        self.click(x + width // 2, y + height // 2, button)

    def panel_menus(self):
        """The menus the panel's status tray shows now, as screen rectangles (its tooltips are
        windows of their own too, of another type)."""
        def find():
            menus = []
            top = self._root_children()
            for window in self._plugin_windows():
                if window not in top:
                    continue
                # A window gone since it was listed is left out.
                try:
                    kind = self.ask(["xprop", "-id", str(window), "_NET_WM_WINDOW_TYPE"])
                except desktop.WindowVanished:
                    continue
                area = self.geometry_if_any(window)
                if "_NET_WM_WINDOW_TYPE_POPUP_MENU" in kind and area:
                    menus.append(area)
            return menus
        return self.walk("the panel's menus", find)

    def menu_shape(self, area):
        """The rows of a menu on screen, top to bottom: "T" for a row of text, "-" for a
        separator line, read from the pixels (dark text, light grey lines across)."""
        x, y, width, height = area
        # Leave out the menu's frame.
        x, y, width, height = x + 3, y + 3, width - 6, height - 6
        pixels = self.pixels(x, y, width, height)
        shape = []
        previous = None
        for row in range(height):
            line = pixels[row * width:(row + 1) * width]
            dark = sum(1 for r, g, b in line if max(r, g, b) < 110)
            grey = sum(1 for r, g, b in line
                       if 110 <= max(r, g, b) < 240 and max(r, g, b) - min(r, g, b) < 12)
            kind = "T" if dark else "-" if grey >= 0.8 * width else None
            if kind and kind != previous:
                shape.append(kind)
            previous = kind
        return "".join(shape)

    def close(self):
        # The panel's plugin wrappers and the services the bus started (xfconfd) are ended
        # with the processes that started them.
        started = []
        for process in getattr(self, "processes", []):
            if process.poll() is None:
                started.extend(descendants(process.pid))
        super().close()
        for pid in started:
            try:
                os.kill(pid, 15)
            except ProcessLookupError:
                pass


class SniTestCase(desktop.DesktopTestCase):
    """Like DesktopTestCase, on the Xfce panel's StatusNotifierItem host."""

    def setUp(self):
        for tool in ("xfce4-panel", "xfwm4", "dbus-daemon", "dbus-send"):
            if not shutil.which(tool):
                raise unittest.SkipTest(f"{tool} is not installed")
        self.desktop = SniDesktop()
        self.addCleanup(self.desktop.close)
        self.programs = []
        self.addCleanup(self._stop_programs)
        self.addCleanup(self._keep_screenshot)

    def item(self, program):
        """The program's item as registered with the panel's watcher."""
        def find():
            for item in self.desktop.registered_items():
                service = item.split("/", 1)[0]
                owner = self.desktop.call(
                    "org.freedesktop.DBus", "/org/freedesktop/DBus",
                    "org.freedesktop.DBus.GetConnectionUnixProcessID", "string:" + service)
                if re.search(rf"uint32 {program.pid}\b", owner):
                    return item
            return None
        return desktop.wait_until(find, timeout=15, what="the program's item at the watcher")
