"""The program on a StatusNotifierItem host (the Xfce panel's status tray on a private D-Bus
session): the icon's colours with a real ARP table, and the status menu from either click."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402
import sni_host  # noqa: E402

SHARED = "02:00:5e:00:53:01"
OTHER = "02:00:5e:00:53:02"
PERIOD = 2.0
MENU = ["About", "Donate", "", "Log", "", "Quit"]
MENU_SHAPE = "TT-T-T"  # two entries, a line, one entry, a line, one entry


class IconOnTheHost(sni_host.SniTestCase):
    def test_the_icon_turns_red_and_green_with_the_real_arp_table(self):
        namespace = self.namespace()
        namespace.add("192.0.2.10", SHARED)
        namespace.add("192.0.2.11", SHARED)
        namespace.add("192.0.2.12", OTHER)
        program = self.start(namespace=namespace)
        self.item(program)
        # The item went to the panel over D-Bus, not into an XEmbed tray.
        self.assertEqual(program.status_item()["x11"], 0)

        desktop.wait_until(lambda: self.desktop.tray_colour() == "red",
                           timeout=PERIOD * 2 + 5, what="a red icon in the panel")
        self.assertEqual(self.colour_of(program.status_item()["image"]), "red")

        namespace.remove("192.0.2.11")
        desktop.wait_until(lambda: self.desktop.tray_colour() == "green",
                           timeout=PERIOD * 2 + 5, what="a green icon in the panel")
        self.assertEqual(self.colour_of(program.status_item()["image"]), "green")

        namespace.add("192.0.2.13", OTHER)
        desktop.wait_until(lambda: self.desktop.tray_colour() == "red",
                           timeout=PERIOD * 2 + 5, what="the icon red again")

    @staticmethod
    def colour_of(rrggbb):
        return desktop.classify([tuple(int(rrggbb[i:i + 2], 16) for i in (0, 2, 4))] * 30)


class MenuOnTheHost(sni_host.SniTestCase):
    def shown(self, program):
        return {w["name"].split(".")[0] for w in program.inspect()["windows"] if w["visible"]}

    def start_on_the_host(self):
        program = self.start()
        item = self.item(program)
        self.desktop.wait_for_icon()
        return program, item

    def right_click(self, program):
        """Right-clicks the icon: the panel opens the menu the item exports, once, and the
        program opens none of its own."""
        opened = program.status_item()["opened"]
        self.desktop.click_tray(button=3)
        menus = desktop.wait_until(self.desktop.panel_menus, what="a menu in the panel")
        desktop.wait_until(lambda: program.status_item()["opened"] == opened + 1,
                           what="the host to open our menu")
        self.assertEqual(len(menus), 1)
        shape = desktop.wait_until(lambda: self.desktop.menu_shape(menus[0]),
                                   what="the menu drawn")
        self.assertEqual(shape, MENU_SHAPE)
        time.sleep(0.5)
        item = program.status_item()
        self.assertFalse(item["menuOpen"])
        self.assertEqual(item["opened"], opened + 1)

    def left_click(self, program):
        """Left-clicks the icon: the panel sends it as activation and the program opens the
        menu itself, once; the panel opens none."""
        opened = program.status_item()["opened"]
        self.desktop.click_tray(button=1)
        # The count first: a menu that opened and closed again at once shows there, and is
        # told apart from an activation that never came.
        desktop.wait_until(lambda: program.status_item()["opened"] > opened,
                           what="the program to open its menu on the panel's activation")
        item = program.status_item()
        self.assertTrue(item["menuOpen"], "the menu closed again at once")
        self.assertEqual(item["opened"], opened + 1)
        self.assertEqual(self.desktop.panel_menus(), [])

    def choose_about_log_and_quit(self, program, item, open_menu):
        """Opens the menu with open_menu before each choice, and chooses About, Log and Quit
        with the keys."""
        open_menu(program)
        self.desktop.key("Down", "Return")
        desktop.wait_until(lambda: self.shown(program) == {"winAbout"}, what="About alone")
        desktop.wait_until(lambda: len(self.desktop.window_ids("About")) == 1,
                           what="one About window on screen")

        open_menu(program)
        self.desktop.key("Down", "Down", "Down", "Return")
        desktop.wait_until(lambda: "winLog" in self.shown(program), what="the log window")
        desktop.wait_until(lambda: len(self.desktop.window_ids("Status Log")) == 1,
                           what="one Status Log window on screen")

        open_menu(program)
        self.desktop.key("Down", "Down", "Down", "Down", "Return")
        self.assertEqual(program.wait(timeout=10), 0)
        # The item has left the panel.
        desktop.wait_until(lambda: item not in self.desktop.registered_items(),
                           what="the item to leave the watcher")
        desktop.wait_until(lambda: self.desktop.tray_area()[2] < 16,
                           what="the icon to leave the panel")

    def test_the_item_exports_its_menu_and_a_right_click_opens_it(self):
        program, item = self.start_on_the_host()
        self.assertEqual(self.desktop.exported_menu(item), MENU)
        self.choose_about_log_and_quit(program, item, self.right_click)

    def test_a_left_click_opens_the_menu_and_its_entries_work(self):
        program, item = self.start_on_the_host()
        self.choose_about_log_and_quit(program, item, self.left_click)

    def test_a_host_that_asks_the_item_to_open_its_menu_gets_it_once(self):
        program, item = self.start_on_the_host()
        x, y, width, height = self.desktop.tray_area()
        self.desktop.xdotool("mousemove", x + width // 2, y + height // 2)
        opened = program.status_item()["opened"]
        # As a host does that opens no menu of its own on a right click.
        self.desktop.ask_item(item, "ContextMenu", x + width // 2, y + height // 2)
        desktop.wait_until(lambda: program.status_item()["menuOpen"], what="our menu")
        time.sleep(0.5)
        self.assertEqual(program.status_item()["opened"], opened + 1)
        self.assertEqual(self.desktop.panel_menus(), [])
        self.desktop.key("Down", "Down", "Down", "Return")
        desktop.wait_until(lambda: "winLog" in self.shown(program), what="the log window")


if __name__ == "__main__":
    desktop.main()
