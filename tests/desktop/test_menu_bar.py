"""The menu bar on a real display: at the top of each of the program's windows, File and Edit,
Quit with Ctrl+Q, the Edit items greyed."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402

# Each window the user can bring up: (full name, title, entry of the status menu).
WINDOWS = [("winAbout.winAbout", "About", 1), ("winDonate.winDonate", "Donate", 2),
           ("winLog.winLog", "Status Log", 4)]
EDIT_ITEMS = ["Undo", "-", "Cut", "Copy", "Paste", "Clear"]


class MenuBar(desktop.DesktopTestCase):
    def start_quiet(self):
        # A quiet ARP table: no tick brings the log window forward over the window under test.
        tools = desktop.fake_tools(os.path.join(self.tmpdir(), "bin"), {"arp": "exit 0"})
        program = self.start(path_prefix=tools)
        desktop.wait_until(lambda: program.status_item().get("x11"), timeout=20,
                           what="the icon in the tray")
        return program

    def open(self, program, full_name, title, entry):
        """Brings the window up from the status menu; waits until it is the active window and
        its menu bar is on screen. Returns (X window id, menu bar description)."""
        program.choose_from_status_menu(entry)
        window = desktop.wait_until(lambda: self.desktop.window_ids(title), timeout=15,
                                    what=f"the {title} window on screen")[0]
        desktop.wait_until(lambda: self.desktop.active_window() == window,
                           timeout=10, what=f"the {title} window to be active")
        bar = desktop.wait_until(
            lambda: program.inspect()["menuBars"]["windows"].get(full_name), timeout=10,
            what=f"the menu bar of the {title} window")
        return window, bar

    def test_each_window_shows_file_and_edit_above_its_content(self):
        program = self.start_quiet()
        for full_name, title, entry in WINDOWS:
            with self.subTest(window=title):
                window, bar = self.open(program, full_name, title, entry)
                self.assertTrue(bar["visible"])
                self.assertEqual([menu["title"] for menu in bar["menus"]], ["File", "Edit"])
                file_menu, edit_menu = bar["menus"]
                self.assertEqual([(i["text"], i["shortcut"], i["enabled"])
                                  for i in file_menu["items"]], [("Quit", "Ctrl+Q", True)])
                # The application menu's About item is left out; the others are greyed.
                self.assertEqual([i["text"] for i in edit_menu["items"]], EDIT_ITEMS)
                self.assertEqual([i["text"] for i in edit_menu["items"]
                                  if i["enabled"] and i["text"] != "-"], [])

                # On screen: inside the window's frame, above the content area.
                x, y, width, height = self.desktop.geometry(window)
                area = desktop.content_area(program, full_name)
                self.assertGreaterEqual(bar["y"], y)
                self.assertLessEqual(bar["y"] + bar["height"], area["y"])
                self.assertGreaterEqual(bar["x"], x)
                self.assertLessEqual(bar["x"] + bar["width"], x + width)

                # A click on each title opens its menu.
                for menu in bar["menus"]:
                    self.desktop.click(menu["x"] + menu["width"] // 2,
                                       menu["y"] + menu["height"] // 2)
                    desktop.wait_until(
                        lambda: program.inspect()["menuBars"]["openMenu"] == menu["title"],
                        timeout=10, what=f"the {menu['title']} menu open")
                    self.desktop.key("Escape")
                    desktop.wait_until(lambda: not program.inspect()["menuBars"]["openMenu"],
                                       timeout=10, what=f"the {menu['title']} menu closed")
                self.assertTrue(program.running())

    def test_ctrl_q_in_each_window_ends_the_program_with_0(self):
        for full_name, title, entry in WINDOWS:
            with self.subTest(window=title):
                program = self.start_quiet()
                self.open(program, full_name, title, entry)
                self.desktop.key("ctrl+q")
                self.assertEqual(program.wait(timeout=20), 0)

    def test_quit_chosen_from_the_file_menu_ends_the_program_with_0(self):
        program = self.start_quiet()
        _, bar = self.open(program, *WINDOWS[2])
        file_menu = bar["menus"][0]
        self.desktop.click(file_menu["x"] + file_menu["width"] // 2,
                           file_menu["y"] + file_menu["height"] // 2)
        desktop.wait_until(lambda: program.inspect()["menuBars"]["openMenu"] == "File",
                           timeout=10, what="the File menu open")
        self.desktop.key("Down", "Return")
        self.assertEqual(program.wait(timeout=20), 0)


if __name__ == "__main__":
    desktop.main()
