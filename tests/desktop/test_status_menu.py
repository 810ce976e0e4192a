"""The status menu driven through the real tray with real clicks and keys."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402

ABOUT, DONATE, LOG, QUIT = 1, 2, 4, 6  # positions in the menu, separators counted


class StatusMenu(desktop.DesktopTestCase):
    def shown(self, program):
        snapshot = program.inspect()
        return {w["name"].split(".")[0] for w in snapshot["windows"] if w["visible"]}

    def choose(self, program, position):
        program.choose_from_status_menu(position)

    def test_each_entry_through_the_tray(self):
        program = self.start()
        desktop.wait_until(lambda: program.status_item().get("x11"), what="the icon")

        self.choose(program, ABOUT)
        desktop.wait_until(lambda: self.shown(program) == {"winAbout"}, what="About alone")
        self.desktop.wait_windows("About", 1)

        self.choose(program, DONATE)
        desktop.wait_until(lambda: self.shown(program) == {"winDonate"}, what="Donate alone")
        self.desktop.wait_windows("About", 0)
        self.desktop.wait_windows("Donate", 1)

        self.choose(program, ABOUT)
        desktop.wait_until(lambda: self.shown(program) == {"winAbout"}, what="About again")

        self.choose(program, LOG)
        desktop.wait_until(lambda: "winLog" in self.shown(program), what="the log window")
        log = program.window("winLog.winLog")
        self.assertEqual(log["title"], "Status Log")
        self.desktop.wait_windows("Status Log", 1)

        tray = program.status_item()["x11"]
        self.choose(program, QUIT)
        self.assertEqual(program.wait(timeout=10), 0)
        # The icon has left the tray.
        self.assertNotIn(hex(int(tray)), self.desktop.walk(
            "the window tree", lambda: self.desktop.ask(["xwininfo", "-root", "-tree"])))

    def test_a_right_click_opens_the_same_menu_once(self):
        program = self.start()
        desktop.wait_until(lambda: program.status_item().get("x11"), what="the icon")

        # The tray icon opens its context menu itself on a right click: the menu opens once,
        # not once by the tray icon and once more by the item.
        program.click_icon(button=3)
        desktop.wait_until(lambda: program.status_item().get("menuOpen"), what="the status menu")
        time.sleep(0.5)
        self.assertEqual(program.status_item()["opened"], 1)
        self.desktop.key("Down", "Down", "Down", "Return")
        desktop.wait_until(lambda: "winLog" in self.shown(program), what="the log window")
        self.assertEqual(program.status_item()["opened"], 1)
        self.desktop.wait_windows("Status Log", 1)

        program.click_icon()
        desktop.wait_until(lambda: program.status_item().get("menuOpen"), what="the status menu")
        time.sleep(0.5)
        self.assertEqual(program.status_item()["opened"], 2)
        self.desktop.key("Down", "Down", "Down", "Down", "Return")
        self.assertEqual(program.wait(timeout=10), 0)

    def test_a_choice_during_a_slow_pipeline_is_not_lost(self):
        folder = self.tmpdir()
        ticks = os.path.join(folder, "ticks")
        tools = desktop.fake_tools(os.path.join(folder, "bin"),
                                   {"arp": f"echo tick >> '{ticks}'; sleep 1.5; "
                                           "echo '? (192.0.2.1) at 02:00:5e:00:53:01 "
                                           "[ether] on tv0'"})
        program = self.start(path_prefix=tools)
        desktop.wait_until(lambda: program.status_item().get("x11"), what="the icon")
        # Once the ticks have begun they block the loop most of the time; the menu opens in a
        # tick's pending events and the keys typed while the next pipeline runs are handled
        # afterwards.
        desktop.wait_until(lambda: os.path.exists(ticks), timeout=30, what="the first tick")
        self.choose(program, LOG)
        desktop.wait_until(lambda: "winLog" in self.shown(program), timeout=15,
                           what="the log window")
        self.assertEqual(self.shown(program), {"winLog"})
        self.desktop.wait_windows("Status Log", 1)
        self.assertTrue(program.running())


if __name__ == "__main__":
    desktop.main()
