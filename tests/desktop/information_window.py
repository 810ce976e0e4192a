"""What the About and Donate window tests share: a quiet program with a recording URL
opener, opening the window from the status menu, and finding its controls on screen."""

import os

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
