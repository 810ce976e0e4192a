"""The About window on a real desktop: its layout on screen, its link labels with a recording
URL opener, its Close button and Return key, deactivation and the pointing-hand cursor."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402
import information_window  # noqa: E402

WINDOW = "winAbout.winAbout"
# Window coordinates (left, top, width, height) of the controls the tests reach.
RECTS = {
    "stWebsite": (78, 173, 322, 20),
    "stEmailAddy": (150, 95, 179, 20),
    "StaticText6": (38, 209, 402, 67),
    "pbClose": (179, 303, 120, 20),
    "stAppName": (36, 14, 402, 20),
}


class AboutWindow(information_window.InformationWindowTest):
    WINDOW = WINDOW
    TITLE = "About"
    MENU_POSITION = 1
    RECTS = RECTS

    def test_shows_its_layout_on_screen(self):
        area = self.open_window()
        self.assertEqual((area["width"], area["height"]), (475, 343))
        self.assertEqual(area["overflowing"], [], "controls whose text does not fit")
        snapshot = self.program.inspect()
        version = "Version: {}.{}.{}".format(self.settings["TAVROLIN_VERSION_MAJOR"],
                                            self.settings["TAVROLIN_VERSION_MINOR"],
                                            self.settings["TAVROLIN_VERSION_BUG"])
        self.assertEqual(self.program.control(WINDOW, "stVerInfo", snapshot)["text"], version)
        self.assertEqual(self.program.control(WINDOW, "stWebsite", snapshot)["text"],
                         self.settings["TAVROLIN_SOFTWARE_PAGE"] + "/")

        at, pixels = self.content_pixels(area, "about-window.png")
        # The blue link texts stand in their labels' rectangles and nowhere else; the panel's
        # edges and the two separator lines lie on their rectangles' borders.
        self.assert_blue_only_in(area, pixels, ["stWebsite", "stEmailAddy"])
        self.assert_panel(at, 38, 60, 402, 64)
        self.assert_separator(at, 20, 435, 197, 1)
        self.assert_separator(at, 20, 435, 290, 1)

    def test_a_click_on_the_website_hides_the_window_and_opens_only_the_software_page(self):
        area = self.open_window()
        self.desktop.click(*self.centre(area, "stWebsite"))
        self.wait_hidden("the About window to hide")
        self.assertEqual(desktop.opened_urls(self.urls, 1, settle=1.5),
                         [self.settings["TAVROLIN_SOFTWARE_PAGE"]])

    def test_a_click_on_the_feedback_address_opens_its_mail_url(self):
        area = self.open_window()
        self.desktop.click(*self.centre(area, "stEmailAddy"))
        self.wait_hidden("the About window to hide")
        self.assertEqual(desktop.opened_urls(self.urls, 1, settle=1.5),
                         ["mailto:" + self.settings["TAVROLIN_FEEDBACK_MAIL"]])

    def test_close_button_and_return_key_only_hide_it(self):
        area = self.open_window()
        self.desktop.click(*self.centre(area, "pbClose"))
        self.wait_hidden("Close to hide the window")

        self.open_window()
        before = self.program.control(WINDOW, "stVerInfo")["text"]
        self.desktop.key("Return")
        self.wait_hidden("Return to press the default button")
        self.open_window()
        self.assertEqual(self.program.control(WINDOW, "stVerInfo")["text"], before)
        self.assertEqual(desktop.opened_urls(self.urls, 0, settle=0.2), [])

    def test_clicking_another_window_hides_it(self):
        self.open_other_window()
        self.open_window()
        self.assertTrue(self.visible())
        self.desktop.click(60, 30)
        self.wait_hidden("deactivation to hide the window")

    def test_the_pointer_over_a_link_label_is_the_pointing_hand(self):
        area = self.open_window()
        plain = self.settled_cursor(area, "stAppName")
        website = self.cursor_other_than(area, "stWebsite", plain)
        self.point_at(area, "stAppName")
        desktop.wait_until(lambda: self.cursor() == plain, timeout=10, what="the plain cursor")
        mail = self.cursor_other_than(area, "stEmailAddy", plain)
        self.assertEqual(website, mail)
        self.assert_pointing_hand(website)


if __name__ == "__main__":
    desktop.main()
