"""The Status Log comes to the front on every insecure check without taking the keyboard from the
application the user is typing in; the user's own Log command gives it the keyboard. Focus and
stacking are read from the X server."""

import os
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402

PERIOD = 2.0
TICKS = 4
LOG = "winLog.winLog"
LOG_ENTRY = 4  # in the status menu, separators counted
ONE_ENTRY = "? (192.0.2.10) at 02:00:5e:00:53:01 [ether] on tv0\n"
TWO_ENTRIES = ONE_ENTRY + "? (192.0.2.11) at 02:00:5e:00:53:01 [ether] on tv0\n"


def rows(program):
    window = program.window(LOG)
    return len(program.control(LOG, "lbLog")["rows"]) if window else 0


class KeyboardFocus(desktop.DesktopTestCase):
    # icewm's own default: an application raising its window does not give it the focus
    # (the shared desktop turns that on), so the focus moves only when a program asks for it.
    window_manager_preferences = {"FocusOnAppRaise": 0}

    def test_an_alert_does_not_take_the_keyboard_and_the_log_command_does(self):
        listing, tools = self.arp_listing(ONE_ENTRY)
        program = self.start(path_prefix=tools)
        desktop.wait_until(lambda: program.status_item().get("x11"), what="the icon")

        # Another application, whose window the user clicks into.
        recorder = self.other_application("Notes", 300, 250, 420, 260)
        notes, keys = recorder.window, recorder.keys
        x, y, width, height = self.desktop.geometry(notes)
        self.desktop.click(x + width // 2, y + height // 2)
        desktop.wait_until(lambda: desktop.keyboard_focus(self.desktop) == (notes, notes),
                           what="the focus in Notes")

        # The network turns insecure while the user types in Notes.
        text = "the quick brown fox jumps over the lazy dog " * 7
        typist = threading.Thread(target=self.desktop.type, args=(text,))
        foci = []
        done = threading.Event()

        def watch_focus():
            while not done.is_set():
                foci.append(desktop.keyboard_focus(self.desktop))
                time.sleep(0.05)
        watcher = threading.Thread(target=watch_focus)
        with open(listing, "w") as f:
            f.write(TWO_ENTRIES)
        typist.start()
        watcher.start()
        try:
            seen = rows(program)
            for tick in range(TICKS):
                seen = desktop.wait_until(lambda: (lambda n: n if n > seen else 0)(rows(program)),
                                          timeout=PERIOD * 2 + 5, what=f"insecure check {tick}")
                log = desktop.wait_until(lambda: self.desktop.window_ids("Status Log"),
                                         timeout=3, what="the Status Log on the screen")[0]
                desktop.wait_until(lambda: desktop.stacked_above(self.desktop, log, notes),
                                   timeout=PERIOD * 0.75,
                                   what=f"the Status Log above Notes after check {tick}")
                # The user brings Notes back up; the next check must raise the log again.
                self.desktop.xdotool("windowraise", notes)
                desktop.wait_until(lambda: desktop.stacked_above(self.desktop, notes, log),
                                   timeout=PERIOD * 0.75, what="Notes above the Status Log again")
            typist.join(60)
        finally:
            done.set()
            watcher.join(10)
            typist.join(60)

        self.assertGreaterEqual(rows(program), TICKS)
        moved = [sample for sample in foci if sample != (notes, notes)]
        self.assertEqual(moved, [], f"the focus left Notes in {len(moved)} of {len(foci)} samples")
        with open(keys) as f:
            self.assertEqual(f.read(), text)

        # The user's own Log command: the Status Log comes up above Notes and takes the focus.
        with open(listing, "w") as f:
            f.write(ONE_ENTRY)
        desktop.wait_until(lambda: program.control(LOG, "Label1")["text"] == "Status: OK",
                           timeout=PERIOD * 2 + 5, what="a secure check")
        self.desktop.xdotool("windowraise", notes)
        desktop.wait_until(lambda: desktop.stacked_above(self.desktop, notes, log), timeout=3,
                           what="Notes on top")
        self.assertEqual(desktop.keyboard_focus(self.desktop), (notes, notes))
        program.choose_from_status_menu(LOG_ENTRY)
        desktop.wait_until(lambda: desktop.keyboard_focus(self.desktop) == (log, log),
                           timeout=5, what="the focus in the Status Log")
        desktop.wait_until(lambda: desktop.stacked_above(self.desktop, log, notes), timeout=3,
                           what="the Status Log above Notes after the Log command")


if __name__ == "__main__":
    desktop.main()
