"""A network check that outlasts the period: the next check starts a full period after it ended,
so the program answers the user in between. The test's `arp` notes on the wall clock when it
starts and when it ends; the pipeline ends right after it."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402

PERIOD = 2.0
ARP_SECONDS = 3
LOG = 4  # in the status menu, separators counted
ENTRY = "? (192.0.2.10) at 02:00:5e:00:53:01 [ether] on tv0"


def marks(path):
    """The (start, end) wall-clock times of the checks so far; the last end may be missing."""
    starts, ends = [], []
    if os.path.exists(path):
        with open(path) as f:
            for line in f:
                what, _, when = line.partition(" ")
                if when.endswith("\n"):
                    (starts if what == "start" else ends).append(float(when))
    return list(zip(starts, ends + [None] * (len(starts) - len(ends))))


class SlowCheck(desktop.DesktopTestCase):
    def test_the_next_check_waits_a_full_period_and_the_menu_works_in_between(self):
        folder = self.tmpdir()
        log = os.path.join(folder, "checks")
        tools = desktop.fake_tools(os.path.join(folder, "bin"), {
            "arp": f'echo "start $(date +%s.%N)" >> "{log}"\n'
                   f"sleep {ARP_SECONDS}\n"
                   f'echo "end $(date +%s.%N)" >> "{log}"\n'
                   f"echo '{ENTRY}'"})
        program = self.start(path_prefix=tools)
        desktop.wait_until(lambda: program.status_item().get("x11"), timeout=15, what="the icon")

        # Right after a check has ended, the user chooses Log from the status menu: the Status
        # Log shows before the next check begins.
        def between_checks():
            so_far = marks(log)
            return len(so_far) >= 2 and so_far[-1][1] is not None and len(so_far)
        checks = desktop.wait_until(between_checks, timeout=4 * (PERIOD + ARP_SECONDS),
                                    interval=0.05, what="the end of a second check")
        self.assertEqual(self.desktop.window_ids("Status Log"), [])
        program.choose_from_status_menu(LOG)
        self.desktop.wait_windows("Status Log", 1, timeout=PERIOD + ARP_SECONDS * 2)
        shown = time.time()
        self.assertTrue(program.window("winLog.winLog")["visible"])
        following = marks(log)[checks:]
        self.assertTrue(not following or following[0][0] > shown,
                        f"the Status Log showed {shown - following[0][0]:.2f}s after the next "
                        "check began" if following else "")

        # The checks go on, each a full period after the one before ended: `arp` ends before
        # its check does and starts after the next one began, so no gap seen can be shorter.
        desktop.wait_until(lambda: len(marks(log)) >= checks + 2,
                           timeout=3 * (PERIOD + ARP_SECONDS), what="two more checks")
        done = [c for c in marks(log) if c[1]]
        gaps = [later[0] - earlier[1] for earlier, later in zip(done, marks(log)[1:])]
        self.assertGreaterEqual(len(gaps), 3)
        self.assertGreaterEqual(min(gaps), PERIOD, f"gaps between checks: {gaps}")
        self.assertTrue(program.running())


if __name__ == "__main__":
    desktop.main()
