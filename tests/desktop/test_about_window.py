"""The About window on a real desktop: its layout on screen, its link labels with a recording
URL opener, its Close button and Return key, deactivation and the pointing-hand cursor."""

import os
import subprocess
import sys
import time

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

        shot = self.desktop.screenshot(os.path.join(self.desktop.tmp, "about.png"))
        subprocess.run(["convert", shot, "-crop",
                        f"{area['width']}x{area['height']}+{area['x']}+{area['y']}", "+repage",
                        os.path.join(desktop.artifacts_dir(), "about-window.png")], check=True)
        pixels = self.desktop.pixels(area["x"], area["y"], area["width"], area["height"])
        # The blue link texts stand in their labels' rectangles and nowhere else.
        inside = {"stWebsite": 0, "stEmailAddy": 0}
        for index, pixel in enumerate(pixels):
            if not information_window.strongly_blue(pixel):
                continue
            x, y = index % area["width"], index // area["width"]
            owner = [name for name in inside
                     if RECTS[name][0] <= x < RECTS[name][0] + RECTS[name][2]
                     and RECTS[name][1] <= y < RECTS[name][1] + RECTS[name][3]]
            self.assertTrue(owner, f"blue pixel outside the link labels at {x},{y}")
            inside[owner[0]] += 1
        for name, count in inside.items():
            self.assertGreater(count, 20, f"no blue text in {name}")

        # The panel's edges and the two separator lines lie on their rectangles' borders.
        def at(x, y):
            return pixels[y * area["width"] + x]
        background = at(5, 5)
        for y in (197, 290):
            drawn = sum(1 for x in range(20, 455) if at(x, y) != background)
            self.assertGreater(drawn, 0.9 * 435, f"separator at y {y}")
            for x in (19, 455):
                self.assertEqual(at(x, y), background, f"separator beyond its end at {x},{y}")
            for other in (y - 2, y + 2):
                self.assertEqual(at(200, other), background, f"separator thicker at y {other}")
        for x, y in ((38, 90), (439, 90), (100, 60), (100, 123)):
            self.assertNotEqual(at(x, y), background, f"panel edge at {x},{y}")
        for x, y in ((37, 90), (440, 90), (100, 59), (100, 124)):
            self.assertEqual(at(x, y), background, f"outside the panel at {x},{y}")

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
        other = subprocess.Popen(["xmessage", "-geometry", "260x80+10+10", "another window"],
                                 env=self.desktop.env)
        self.addCleanup(other.wait, 10)
        self.addCleanup(other.kill)
        desktop.wait_until(lambda: self.desktop.window_ids("xmessage"), timeout=10,
                           what="the other window")
        self.open_window()
        self.assertTrue(self.visible())
        self.desktop.click(60, 30)
        self.wait_hidden("deactivation to hide the window")

    def test_the_pointer_over_a_link_label_is_the_pointing_hand(self):
        area = self.open_window()

        def cursor_over(name):
            x, y = self.centre(area, name)
            self.desktop.xdotool("mousemove", "--sync", x, y)
            self.desktop.xdotool("mousemove", "--sync", x + 2, y)
            time.sleep(0.3)
            return desktop.cursor_image(self.desktop.display)

        plain = cursor_over("stAppName")
        website = cursor_over("stWebsite")
        mail = cursor_over("stEmailAddy")
        self.assertNotEqual(website, plain)
        self.assertEqual(website, mail)
        if website[0]:
            self.assertIn(website[0], ("hand2", "hand1", "pointer", "pointing_hand"))
        # Other controls keep the ordinary pointer, also after a link label set its own.
        self.assertEqual(cursor_over("StaticText6"), plain)
        self.assertTrue(self.visible())


if __name__ == "__main__":
    desktop.main()
