"""The harness's display set-up when the display Xvfb reported is taken away before icewm can
open it: the Xvfb ends, or an Xvfb in another network namespace takes the same number (its
abstract socket is not seen from here) and replaces the socket file. The harness starts a new
display once, says so in one line, and hands out a display of its own with icewm's tray."""

import contextlib
import io
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402
import sni_host  # noqa: E402


class LosesItsDisplay(desktop.Desktop):
    """A desktop whose display is taken away at `moment` by `take`, at most `times` times;
    `taken` keeps each display and Xvfb taken away."""

    def __init__(self, moment, take, times=1):
        self.moment, self.take, self.times = moment, take, times
        self.taken = []
        self.intruders = []
        super().__init__()

    def _display_hook(self, moment):
        if moment == self.moment and len(self.taken) < self.times:
            self.taken.append((self.display, self.xvfb))
            self.take(self)


class SniLosesItsDisplay(LosesItsDisplay, sni_host.SniDesktop):
    """The same, on the desktop with xfwm4, a session bus and the Xfce panel."""


def kill_xvfb(screen):
    screen.xvfb.kill()
    screen.xvfb.wait(10)


def start_xvfb_in_another_namespace(screen):
    """An Xvfb on the same number, in a network namespace of its own."""
    intruder = subprocess.Popen(["unshare", "--net", "Xvfb", screen.display, "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    screen.intruders.append(intruder)
    socket_file = f"/tmp/.X11-unix/X{screen.display[1:]}"
    desktop.wait_until(lambda: desktop._socket_owner(socket_file) == intruder.pid, timeout=15,
                       what="the other Xvfb on the socket file")


class DisplayLostAtStart(unittest.TestCase):
    def start(self, moment, take, times=1, kind=LosesItsDisplay):
        said = io.StringIO()
        screen = None
        try:
            with contextlib.redirect_stderr(said):
                screen = kind(moment, take, times)
        finally:
            # The constructor ends what it started when it fails; the intruders are the test's.
            for intruder in (screen.intruders if screen else []):
                self.addCleanup(desktop._end, intruder)
        self.addCleanup(screen.close)
        return screen, said.getvalue().splitlines()

    def test_a_lost_display_is_replaced_once_and_said_in_one_line(self):
        cases = [
            ("Xvfb killed once it reported its number", "reported", kill_xvfb),
            ("Xvfb killed just before icewm starts", "before icewm", kill_xvfb),
            ("the number taken from another network namespace", "reported",
             start_xvfb_in_another_namespace),
        ]
        for what, moment, take in cases:
            with self.subTest(what):
                if take is start_xvfb_in_another_namespace:
                    desktop.require_root("needs root for a network namespace of its own")
                screen, said = self.start(moment, take)
                self.assertEqual(len(screen.taken), 1)
                lines = [line for line in said if "starting a new one" in line]
                self.assertEqual(len(lines), 1, said)
                lost_display, lost_xvfb = screen.taken[0]
                self.assertTrue(lines[0].startswith(f"display {lost_display} was lost"), lines[0])
                self.assertIsNot(screen.xvfb, lost_xvfb)
                self.assertIsNone(screen._display_lost())
                self.assertIs(screen.processes[0], screen.xvfb)
                self.assertTrue(screen.system_tray())

    def test_a_display_lost_before_xfwm4_is_replaced_with_the_session_kept(self):
        screen, said = self.start("before xfwm4", kill_xvfb, kind=SniLosesItsDisplay)
        self.assertEqual(len([line for line in said if "starting a new one" in line]), 1, said)
        self.assertIsNot(screen.xvfb, screen.taken[0][1])
        self.assertIsNone(screen._display_lost())
        self.assertIn(sni_host.WATCHER, screen.bus_names())
        self.assertTrue(screen.plugin_window())

    def test_the_display_does_not_reset_when_its_last_client_leaves(self):
        # A reset refuses the clients that connect meanwhile: icewm starting while the harness
        # polls the display for its tray could not open it. A reset also clears the root
        # window's properties, which shows it.
        screen = desktop.Desktop(window_manager=False)
        self.addCleanup(screen.close)
        screen.run(["xprop", "-root", "-f", "TAVROLIN_MARK", "8s", "-set", "TAVROLIN_MARK",
                    "kept"])
        self.assertIn('"kept"', screen.run(["xprop", "-root", "TAVROLIN_MARK"]))

    def test_a_display_lost_twice_ends_the_set_up_with_both_named(self):
        with self.assertRaises(RuntimeError) as raised:
            self.start("reported", kill_xvfb, times=2)
        self.assertIn("was lost too", str(raised.exception))


if __name__ == "__main__":
    desktop.main()
