"""What the user did to the Status Log holds across insecure checks, on icewm: a log the user
minimised comes back on the next insecure check, in front of another application's window, and
a log the user moved and resized stays where and as the user left it while each check brings it
to the front. The user acts while the network is secure, so no check races the act; the window's
map state, WM_STATE, geometry and stacking are read from the X server."""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402

PERIOD = 2.0
CHECK_TIMEOUT = PERIOD * 2 + 15  # a check, however loaded the machine
CHECKS = 2  # insecure checks after the user's act
LOG = "winLog.winLog"
ONE_ENTRY = "? (192.0.2.10) at 02:00:5e:00:53:01 [ether] on tv0\n"
TWO_ENTRIES = ONE_ENTRY + "? (192.0.2.11) at 02:00:5e:00:53:01 [ether] on tv0\n"
MOVED_TO = (40, 60)
RESIZED_TO = (480, 380)  # the client window's size, which icewm keeps as asked


def rows(program):
    return len(program.control(LOG, "lbLog")["rows"]) if program.window(LOG) else 0


def wm_state(screen, window):
    """The window's ICCCM state as the window manager set it: "Normal", "Iconic", or None."""
    found = re.search(r"window state: (\w+)",
                      screen.run(["xprop", "-id", str(window), "WM_STATE"], check=False))
    return found.group(1) if found else None


class StatusLogKeepsTheUsersChanges(desktop.DesktopTestCase):
    # icewm's own default. The shared desktop's FocusOnAppRaise makes icewm restore a minimised
    # window whose application raises it; here only the program itself brings it back.
    window_manager_preferences = {"FocusOnAppRaise": 0}

    def test_a_minimised_log_comes_back_in_front_on_the_next_insecure_check(self):
        def minimise(log, before):
            self.desktop.xdotool("windowminimize", log)
            desktop.wait_until(lambda: wm_state(self.desktop, log) == "Iconic"
                               and not self.desktop.window_ids("Status Log"),
                               timeout=10, what="the Status Log minimised")
            return before  # where it comes back
        self.scenario(minimise)

    def test_a_moved_and_resized_log_stays_as_the_user_left_it(self):
        def move_and_resize(log, before):
            self.desktop.xdotool("windowmove", log, *MOVED_TO)
            self.desktop.xdotool("windowsize", log, *RESIZED_TO)
            return desktop.wait_until(
                lambda: (lambda now: now if now[2:] == RESIZED_TO and now[:2] != before[:2]
                         else None)(self.desktop.geometry(log)),
                timeout=10, what="the Status Log moved and resized")
        self.scenario(move_and_resize)

    def scenario(self, act):
        """Brings up the Status Log with an insecure check and covers it with another
        application's window; once a check finds the network secure, act(log, geometry) does
        what the user does to the log and returns the geometry the log must then keep. The
        next insecure checks must each show the log, in front, with that geometry."""
        listing, tools = self.arp_listing(TWO_ENTRIES)
        program = self.start(path_prefix=tools)
        log = desktop.wait_until(lambda: self.desktop.window_ids("Status Log"),
                                 timeout=CHECK_TIMEOUT, what="the Status Log")[0]

        # Another application's window, over the whole area where the log may lie.
        notes = self.other_application("Notes", 0, 0, 1000, 700).window
        desktop.wait_until(lambda: desktop.stacked_above(self.desktop, notes, log),
                           what="the other window over the Status Log")

        with open(listing, "w") as f:
            f.write(ONE_ENTRY)
        desktop.wait_until(lambda: program.control(LOG, "Label1")["text"] == "Status: OK",
                           timeout=CHECK_TIMEOUT, what="a secure check")
        expected = act(log, self.desktop.geometry(log))

        seen = rows(program)
        with open(listing, "w") as f:
            f.write(TWO_ENTRIES)
        for check in range(CHECKS):
            seen = desktop.wait_until(lambda: (lambda n: n if n > seen else 0)(rows(program)),
                                      timeout=CHECK_TIMEOUT, what=f"insecure check {check}")
            shown = lambda: (self.desktop.window_ids("Status Log") == [log],
                             wm_state(self.desktop, log),
                             desktop.stacked_above(self.desktop, log, notes))
            try:
                desktop.wait_until(lambda: shown() == (True, "Normal", True), timeout=10,
                                   what=f"the Status Log on screen in front after check {check}")
            except AssertionError as error:
                self.fail(f"{error}: (viewable, WM_STATE, above Notes) is {shown()}")
            self.assertEqual(self.desktop.geometry(log), expected,
                             f"the Status Log's geometry after check {check}")
        program.stop()


if __name__ == "__main__":
    desktop.main()
