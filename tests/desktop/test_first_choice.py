"""The first choice of About or of Donate after a fresh start puts that one window on the screen
and no other: choosing one hides the other first, which builds that other window (shown by its
table) and hides it in the same handler, so the window manager must never see it. Every window
the window manager takes in is watched for the whole time, however short its stay."""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402

STARTS = 12  # each; a fault of one first choice in eight shows in 12 starts 4 times in 5
# (title, entry in the status menu counted without separators, the window hidden first)
CHOICES = [("About", 1, "Donate"), ("Donate", 2, "About")]
MAPPED_WARNING = "called on mapped window"


class FirstChoice(desktop.DesktopTestCase):
    def title_of(self, window):
        out = self.desktop.run(["xprop", "-id", str(window), "WM_NAME"], check=False)
        return out.split("=", 1)[1].strip().strip('"') if "=" in out else None

    def test_a_first_choice_shows_its_window_alone(self):
        folder = self.tmpdir()
        # A quiet network: no Status Log comes up meanwhile.
        tools = desktop.fake_tools(os.path.join(folder, "bin"), {"arp": "exit 0"})
        for title, entry, other in CHOICES:
            for start in range(STARTS):
                with self.subTest(choice=title, start=start):
                    self.first_choice(tools, title, entry, other)

    def first_choice(self, tools, title, entry, other):
        # Qt says it changed the state of a window already mapped only in its xcb debug lines.
        program = self.start(path_prefix=tools, env={"QT_LOGGING_RULES": "qt.qpa.xcb.debug=true"})
        desktop.wait_until(lambda: program.status_item().get("x11"), timeout=15,
                           what="the icon in the tray")
        watcher = desktop.ManagedWindowWatcher(self.desktop.display)
        watcher.start()
        try:
            program.open_status_menu()
            self.desktop.key(*(["Down"] * entry), "Return")
            window = desktop.wait_until(lambda: self.desktop.window_ids(title), timeout=15,
                                        what=f"{title} on screen")[0]
            # Time for a stray window to reach the window manager, as it did within a few
            # tenths of a second.
            time.sleep(1.0)
            snapshot = program.inspect()
        finally:
            taken_in = watcher.stop()
        titles = [self.title_of(w) for w in taken_in]
        self.assertEqual([t for t in titles if t in ("About", "Donate", "Status Log")], [title],
                         f"windows the window manager took in: {titles}")
        self.assertEqual(taken_in.count(window), 1)
        self.assertEqual(self.desktop.window_ids(other), [])
        shown = {w["name"].split(".")[0] for w in snapshot["windows"] if w["visible"]}
        self.assertEqual(shown, {"win" + title})
        program.stop()
        self.assertNotIn(MAPPED_WARNING, program.output())


if __name__ == "__main__":
    desktop.main()
