"""About and Donate, opened from the status menu, keep the keyboard and stay open while the
network is insecure: each check brings the Status Log to the front, above another
application's window, without taking the focus from the window the user is working in. On
icewm set to give the focus to a window its application raises, and on xfwm4 with the Xfce
panel. Focus and stacking are read from the X server; a typed digit must reach Donate, and the
user's click into the Status Log gives it the keyboard."""

import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402
import sni_host  # noqa: E402

PERIOD = 2.0
CHECKS = 3
LOG = "winLog.winLog"
TWO_ENTRIES = ("? (192.0.2.10) at 02:00:5e:00:53:01 [ether] on tv0\n"
               "? (192.0.2.11) at 02:00:5e:00:53:01 [ether] on tv0\n")
# (window, title, entry in the status menu counted without separators)
WINDOWS = [("winAbout.winAbout", "About", 1), ("winDonate.winDonate", "Donate", 2)]
DONATE_AMOUNT = (286, 197, 62, 22)  # the amount field, in Donate's window coordinates


class OwnWindowsKeepTheKeyboard:
    """The scenario, for a desktop given by the test case: open_menu() opens the status menu,
    whose entries are then chosen with the keys."""

    def open_menu(self, program):
        raise NotImplementedError

    def desktop_activations(self):
        """(how, act): the desktop's own ways, beyond the title bar and a pager's request, for
        the user to give the Status Log the keyboard."""
        return []

    def rows(self, program):
        return len(program.control(LOG, "lbLog")["rows"]) if program.window(LOG) else 0

    def test_about_and_donate_keep_the_keyboard_through_insecure_checks(self):
        for name, title, entry in WINDOWS:
            with self.subTest(title):
                self.keeps_the_keyboard(name, title, entry)

    def keeps_the_keyboard(self, name, title, entry):
        _, tools = self.arp_listing(TWO_ENTRIES)  # the insecure spell has begun
        program = self.start(path_prefix=tools)
        self.ready(program)

        # Another application's window, away from the middle of the screen where ours show.
        notes = self.other_application("Notes", 10, 500, 300, 200)
        other = notes.window

        # The first check brings up the Status Log; it is moved over the other window, away
        # from the middle of the screen where About and Donate show.
        log = desktop.wait_until(lambda: self.desktop.window_ids("Status Log"),
                                 timeout=PERIOD * 2 + 10, what="the Status Log")[0]
        self.desktop.xdotool("windowmove", log, 10, 420)

        self.open_menu(program)
        self.desktop.key(*(["Down"] * entry), "Return")
        window = desktop.wait_until(lambda: self.desktop.window_ids(title), timeout=15,
                                    what=f"{title} on screen")[0]
        desktop.wait_until(lambda: desktop.keyboard_focus(self.desktop) == (window, window),
                           timeout=10, what=f"the keyboard in {title}")
        if title == "Donate":
            # The user empties the amount field, to type into it once the checks are done.
            area = desktop.wait_until(lambda: desktop.content_area(program, name),
                                      what="Donate's content area")
            left, top, width, height = DONATE_AMOUNT
            self.desktop.click(area["x"] + left + width // 2, area["y"] + top + height // 2)
            self.desktop.key("ctrl+a", "BackSpace")
            desktop.wait_until(lambda: program.control(name, "efDonation")["text"] == "",
                               timeout=5, what="an empty amount")

        seen = self.rows(program)
        for check in range(CHECKS):
            seen = desktop.wait_until(
                lambda: (lambda n: n if n > seen else 0)(self.rows(program)),
                timeout=PERIOD * 2 + 5, what=f"insecure check {check}")
            log = desktop.wait_until(lambda: self.desktop.window_ids("Status Log"), timeout=3,
                                     what="the Status Log on the screen")[0]
            desktop.wait_until(lambda: desktop.stacked_above(self.desktop, log, other),
                               timeout=PERIOD * 0.75,
                               what=f"the Status Log above the other window after check {check}")
            # The log goes below the other application's window (lowered: raising the other
            # window would give it the focus here); the next check must bring the log back.
            desktop.lower_window(self.desktop, log)
            desktop.wait_until(lambda: desktop.stacked_above(self.desktop, other, log),
                               timeout=PERIOD * 0.75, what="the other window above the log")
            self.assertEqual(desktop.keyboard_focus(self.desktop), (window, window),
                             f"the keyboard after check {check}")
        self.assertTrue(program.window(name)["visible"], f"{title} hid itself")
        self.assertEqual(self.desktop.window_ids(title), [window])
        self.assertEqual(desktop.keyboard_focus(self.desktop), (window, window))
        if title == "Donate":
            self.desktop.type("7")
            desktop.wait_until(lambda: program.control(name, "efDonation")["text"] == "7",
                               timeout=5, what="the typed digit in the amount")
        # The user's click into the Status Log gives it the keyboard (and the window the user
        # leaves hides, as it does when it loses it), also after checks that brought up the log
        # while nothing covered it.
        for check in range(2):
            seen = desktop.wait_until(
                lambda: (lambda n: n if n > seen else 0)(self.rows(program)),
                timeout=PERIOD * 2 + 5, what=f"uncovered check {check}")
        log = self.desktop.window_ids("Status Log")[0]
        x, y, width, height = self.desktop.geometry(log)
        self.desktop.click(x + width // 2, y + height // 2)
        desktop.wait_until(lambda: desktop.keyboard_focus(self.desktop) == (log, log),
                           timeout=5, what="the keyboard in the Status Log after a click")
        desktop.wait_until(lambda: not program.window(name)["visible"], timeout=5,
                           what=f"{title} to hide once it lost the keyboard")
        program.stop()
        notes.process.kill()
        notes.process.wait(10)

    def test_the_window_manager_gives_the_log_the_keyboard_between_checks(self):
        """Checks keep raising the Status Log without taking the keyboard from the user's
        window, and between them the log takes it as any window does: from a click on its
        title bar and from a pager's or taskbar's activation request."""
        _, tools = self.arp_listing(TWO_ENTRIES)
        program = self.start(path_prefix=tools)
        self.ready(program)
        log = desktop.wait_until(lambda: self.desktop.window_ids("Status Log"),
                                 timeout=PERIOD * 2 + 10, what="the Status Log")[0]
        other = self.other_application("Notes", 650, 80, 200, 150).window  # after the log
        self.desktop.xdotool("windowmove", log, 10, 300)
        desktop.wait_until(lambda: self.desktop.geometry(log)[1] >= 300, timeout=5,
                           what="the Status Log moved away from the other window")

        def click_title_bar():
            x, y, width, _ = self.desktop.geometry(log)
            top = desktop.frame_extents(self.desktop, log)[2]
            self.assertGreater(top, 0, "the window manager gave the log no title bar")
            self.desktop.click(x + width // 2, y - top // 2)

        seen = self.rows(program)
        for how, act in (("a click on its title bar", click_title_bar),
                         ("an activation request",
                          lambda: self.desktop.xdotool("windowactivate", log)),
                         *self.desktop_activations()):
            # The user works in the other window while checks bring up the uncovered log.
            x, y, width, height = self.desktop.geometry(other)
            self.desktop.click(x + width // 2, y + height // 2)
            desktop.wait_until(lambda: desktop.keyboard_focus(self.desktop) == (other, other),
                               timeout=5, what="the keyboard in the other window")
            for check in range(2):
                seen = desktop.wait_until(
                    lambda: (lambda n: n if n > seen else 0)(self.rows(program)),
                    timeout=PERIOD * 2 + 5, what=f"check {check} before {how}")
            self.assertEqual(desktop.keyboard_focus(self.desktop), (other, other),
                             f"a check took the keyboard before {how}")
            # Between checks: the window manager has long handled the last check's raise.
            time.sleep(PERIOD * 0.3)
            act()
            desktop.wait_until(lambda: desktop.keyboard_focus(self.desktop) == (log, log),
                               timeout=5, what=f"the keyboard in the Status Log after {how}")
            self.assertEqual(self.desktop.window_ids("Notes"), [other],
                             f"the other window left the screen on {how}")
            seen = desktop.wait_until(
                lambda: (lambda n: n if n > seen else 0)(self.rows(program)),
                timeout=PERIOD * 2 + 5, what=f"the check after {how}")
            self.assertEqual(desktop.keyboard_focus(self.desktop), (log, log),
                             f"the keyboard left the Status Log after {how}")
        self.assertNotIn("WindowDoesNotAcceptFocus", program.output())
        program.stop()


class OnIcewm(OwnWindowsKeepTheKeyboard, desktop.DesktopTestCase):
    # The shared desktop's icewm gives the focus to a window its application raises.
    window_manager_preferences = {"FocusOnAppRaise": 1}

    def ready(self, program):
        desktop.wait_until(lambda: program.status_item().get("x11"), timeout=15,
                           what="the icon")

    def open_menu(self, program):
        program.open_status_menu()

    def desktop_activations(self):
        return [("a click on its taskbar button", self.click_first_task_button)]

    def click_first_task_button(self):
        """Clicks the leftmost button of icewm's taskbar: the first window shown has it."""
        def task_buttons():
            tree = self.desktop.ask(["xwininfo", "-root", "-tree"])
            pane = re.search(r"(0x[0-9a-f]+) \"TaskPane\"", tree)
            self.assertIsNotNone(pane, "icewm's taskbar has no task pane")
            return re.findall(
                r"^\s+(0x[0-9a-f]+) .*?(\d+)x(\d+)\+-?\d+\+-?\d+\s+\+(-?\d+)\+(-?\d+)",
                self.desktop.ask(["xwininfo", "-children", "-id", pane.group(1)]), re.MULTILINE)
        buttons = self.desktop.walk("icewm's task buttons", task_buttons)
        self.assertTrue(buttons, "no button on icewm's taskbar")
        _, width, height, x, y = min(buttons, key=lambda button: int(button[3]))
        self.desktop.click(int(x) + int(width) // 2, int(y) + int(height) // 2)


class OnXfwm4(OwnWindowsKeepTheKeyboard, sni_host.SniTestCase):
    def ready(self, program):
        self.item(program)
        self.desktop.wait_for_icon()

    def open_menu(self, program):
        opened = program.status_item()["opened"]
        self.desktop.click_tray(button=1)
        desktop.wait_until(lambda: program.status_item()["menuOpen"]
                           and program.status_item()["opened"] > opened,
                           what="the program's menu on the panel's activation")


if __name__ == "__main__":
    desktop.main()
