"""What the About and Donate window tests share: a quiet program with a recording URL
opener, opening the window from the status menu, and finding its controls on screen."""

import os
import subprocess
import time

import desktop


def strongly_blue(pixel):
    r, g, b = pixel
    return b > 170 and r < 110 and g < 80


class InformationWindowTest(desktop.DesktopTestCase):
    WINDOW = None  # the window's full name
    TITLE = None
    MENU_POSITION = None  # its entry in the status menu
    RECTS = {}  # window coordinates (left, top, width, height) of the controls reached

    def setUp(self):
        super().setUp()
        self.settings = desktop.build_settings()
        self.opener, self.urls = desktop.url_recorder(self.tmpdir())
        # A quiet ARP table: the network check stays secure and never brings its log window
        # forward over the window under test.
        desktop.fake_tools(self.opener, {"arp": "exit 0"})
        self.program = self.start(path_prefix=self.opener,
                                  env={"BROWSER": os.path.join(self.opener, "xdg-open")})
        desktop.wait_until(lambda: self.program.status_item().get("x11"), timeout=15,
                           what="the icon in the tray")

    def open_window(self):
        self.program.choose_from_status_menu(self.MENU_POSITION)
        window = desktop.wait_until(lambda: self.desktop.window_ids(self.TITLE), timeout=15,
                                    what=f"the {self.TITLE} window on screen")[0]
        desktop.wait_until(lambda: self.desktop.active_window() == window, timeout=10,
                           what=f"the window manager to activate the {self.TITLE} window")
        return desktop.wait_until(lambda: desktop.content_area(self.program, self.WINDOW),
                                  timeout=5, what=f"the {self.TITLE} window's content area")

    def centre(self, area, name):
        left, top, width, height = self.RECTS[name]
        return area["x"] + left + width // 2, area["y"] + top + height // 2

    def visible(self):
        window = self.program.window(self.WINDOW)
        return bool(window and window["visible"])

    def wait_hidden(self, what):
        desktop.wait_until(lambda: not self.visible() and not self.desktop.window_ids(self.TITLE),
                           timeout=5, what=what)
        # Hidden, not discarded.
        self.assertIsNotNone(self.program.window(self.WINDOW))

    def open_other_window(self):
        """Another application's window at the top left of the screen, away from ours."""
        other = subprocess.Popen(["xmessage", "-geometry", "260x80+10+10", "another window"],
                                 env=self.desktop.env)
        self.addCleanup(other.wait, 10)
        self.addCleanup(other.kill)
        desktop.wait_until(lambda: self.desktop.window_ids("xmessage"), timeout=15,
                           what="the other window")
        return other

    # ---- the pointer ----

    def point_at(self, area, name, dx=0):
        x, y = self.centre(area, name)
        self.desktop.xdotool("mousemove", "--sync", x + dx, y)
        self.desktop.xdotool("mousemove", "--sync", x + dx + 2, y)

    def cursor(self):
        return desktop.cursor_image(self.desktop.display)

    def settled_cursor(self, area, name, dx=0):
        """The cursor over a control once it has stayed the same for 0.3 s."""
        self.point_at(area, name, dx)
        last, since = self.cursor(), time.monotonic()
        deadline = since + 10
        while time.monotonic() - since < 0.3 and time.monotonic() < deadline:
            time.sleep(0.05)
            now = self.cursor()
            if now != last:
                last, since = now, time.monotonic()
        return last

    def cursor_other_than(self, area, name, plain):
        """The cursor over a control, once it is no longer `plain`."""
        self.point_at(area, name)
        return desktop.wait_until(lambda: (lambda c: c if c != plain else None)(self.cursor()),
                                  timeout=10, interval=0.05, what=f"another cursor over {name}")

    def assert_pointing_hand(self, cursor):
        if cursor[0]:
            self.assertIn(cursor[0], ("hand2", "hand1", "pointer", "pointing_hand"))

    # ---- what the window shows, pixel by pixel, in window coordinates ----

    def content_pixels(self, area, artifact):
        """Keeps a picture of the content area in the artifacts as `artifact` and returns a
        function giving its pixel at window coordinates, with the list of all its pixels."""
        shot = self.desktop.screenshot(os.path.join(self.desktop.tmp, artifact))
        subprocess.run(["convert", shot, "-crop",
                        f"{area['width']}x{area['height']}+{area['x']}+{area['y']}", "+repage",
                        os.path.join(desktop.artifacts_dir(), artifact)], check=True)
        pixels = self.desktop.pixels(area["x"], area["y"], area["width"], area["height"])
        return (lambda x, y: pixels[y * area["width"] + x]), pixels

    def assert_blue_only_in(self, area, pixels, names):
        """Strongly blue text stands in the rectangles of the named labels, in each of them,
        and nowhere else."""
        inside = {name: 0 for name in names}
        for index, pixel in enumerate(pixels):
            if not strongly_blue(pixel):
                continue
            x, y = index % area["width"], index // area["width"]
            owner = [name for name in inside
                     if self.RECTS[name][0] <= x < self.RECTS[name][0] + self.RECTS[name][2]
                     and self.RECTS[name][1] <= y < self.RECTS[name][1] + self.RECTS[name][3]]
            self.assertTrue(owner, f"blue pixel outside {', '.join(names)} at {x},{y}")
            inside[owner[0]] += 1
        for name, count in inside.items():
            self.assertGreater(count, 20, f"no blue text in {name}")

    def assert_panel(self, at, left, top, width, height):
        """A placard's edges lie on its rectangle's border, nothing just outside it."""
        background = at(5, 5)
        middle = top + height // 2 - 2
        right, bottom = left + width - 1, top + height - 1
        for x, y in ((left, middle), (right, middle), (100, top), (100, bottom)):
            self.assertNotEqual(at(x, y), background, f"panel edge at {x},{y}")
        for x, y in ((left - 1, middle), (right + 1, middle), (100, top - 1), (100, bottom + 1)):
            self.assertEqual(at(x, y), background, f"outside the panel at {x},{y}")

    def assert_separator(self, at, left, width, top, height):
        """A separator's line fills its rectangle's width within its rows, and no more."""
        background = at(5, 5)
        rows = range(top, top + height)
        drawn = [sum(1 for x in range(left, left + width) if at(x, y) != background) for y in rows]
        self.assertGreater(max(drawn), 0.9 * width, f"separator at y {top}")
        for x in (left - 1, left + width):
            for y in rows:
                self.assertEqual(at(x, y), background, f"separator beyond its end at {x},{y}")
        for y in (top - 2, top + height + 1):
            self.assertEqual(at(200, y), background, f"separator beyond its rows at y {y}")
