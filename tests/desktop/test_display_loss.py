"""The display going away under the program (a logout, a dropped remote session, the X server
ending) while it has something on the screen: it ends at once with status 1, never a crash."""

import os
import signal
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402

RUNS = 5
LOG = "winLog.winLog"
# `arp -an` with one hardware address under two entries (every check insecure), or under one.
INSECURE_ARP = ("printf '? (192.0.2.10) at 02:00:5e:00:53:01 [ether] on tv0\\n"
                "? (192.0.2.11) at 02:00:5e:00:53:01 [ether] on tv0\\n'")
SECURE_ARP = "printf '? (192.0.2.10) at 02:00:5e:00:53:01 [ether] on tv0\\n'"


def describe(code):
    return f"signal {signal.Signals(-code).name}" if code < 0 else f"status {code}"


class DisplayGoesAway(unittest.TestCase):
    def end_display_under(self, arp, bring_up):
        """Starts the program on a desktop of its own, lets `bring_up` put something on the
        screen, ends the X server and returns how the program ended."""
        screen = desktop.Desktop()
        program = None
        try:
            tools = desktop.fake_tools(os.path.join(screen.tmp, "bin"), {"arp": arp})
            program = desktop.Program(screen, path_prefix=tools)
            bring_up(program, screen)
            xvfb = screen.processes[0]
            xvfb.kill()
            xvfb.wait(10)
            try:
                return program.wait(timeout=2)
            except Exception:
                return "still running 2 s after the display went"
        finally:
            if program:
                program.kill()
                for line in program.output().splitlines()[-5:]:
                    print(f"[program {program.pid}] {line}", file=sys.stderr)
            screen.close()

    def check_runs(self, arp, bring_up):
        codes = [self.end_display_under(arp, bring_up) for _ in range(RUNS)]
        print("exit statuses: " + ", ".join(describe(c) if isinstance(c, int) else c
                                            for c in codes), file=sys.stderr)
        self.assertEqual(codes, [1] * RUNS)

    def test_with_the_status_log_shown(self):
        def bring_up(program, screen):
            desktop.wait_until(
                lambda: (program.window(LOG) or {}).get("visible")
                and len(program.control(LOG, "lbLog")["rows"]) >= 1,
                timeout=15, what="the Status Log with a row")
            desktop.wait_until(lambda: screen.window_ids("Status Log"), timeout=5,
                               what="the Status Log on the screen")
        self.check_runs(INSECURE_ARP, bring_up)

    def test_with_the_status_menu_open(self):
        def bring_up(program, screen):
            desktop.wait_until(lambda: program.status_item().get("x11"), timeout=15,
                               what="the icon")
            program.click_icon()
            desktop.wait_until(lambda: program.status_item().get("menuOpen"), timeout=10,
                               what="the status menu")
        self.check_runs(SECURE_ARP, bring_up)


if __name__ == "__main__":
    desktop.main()
