"""The Donate window on a real desktop: its layout on screen, the donation URL that reaches a
recording URL opener (Donate clicked and Return pressed), the donation address on the
CLIPBOARD selection with its confirmation, the contact link, hiding, and the pointer."""

import os
import subprocess
import sys
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402
import information_window  # noqa: E402

WINDOW = "winDonate.winDonate"
CONFIRMATION = "Bitcoin address copied to clipboard."
# Window coordinates (left, top, width, height) of the controls the tests reach.
RECTS = {
    "pbClose": (177, 333, 120, 20),
    "StaticText3": (20, 34, 435, 131),
    "StaticText6": (20, 260, 435, 49),
    "stContactUS": (293, 290, 87, 20),
    "efDonation": (286, 197, 62, 22),
    "pbDonate": (354, 198, 80, 20),
    "Label2": (143, 225, 299, 20),
}


class DonateWindow(information_window.InformationWindowTest):
    WINDOW = WINDOW
    TITLE = "Donate"
    MENU_POSITION = 2
    RECTS = RECTS

    def amount(self):
        return self.program.control(WINDOW, "efDonation")["text"]

    def type_amount(self, area, text):
        self.desktop.click(*self.centre(area, "efDonation"))
        self.desktop.key("ctrl+a", "BackSpace")
        self.desktop.type(text)
        desktop.wait_until(lambda: self.amount() == text, timeout=5, what=f"{text!r} typed")

    def donation_url(self, encoded_amount):
        return ("https://" + self.settings["TAVROLIN_PAYMENT_HOST"] +
                "/cgi-bin/webscr?cmd=_donations&business=" +
                self.settings["TAVROLIN_MERCHANT_ID"] + "&lc=US&item_name=" +
                urllib.parse.quote(self.settings["TAVROLIN_LONG_VERSION"], safe="") +
                "&amount=" + encoded_amount + "&currency_code=USD&no_note=0"
                "&cn=Add%20special%20instructions%20to%20the%20seller%3a&no_shipping=2"
                "&bn=PP%2dDonationsBF%3abtn_donate_SM%2egif%3aNonHosted")

    def test_shows_its_layout_on_screen(self):
        area = self.open_window()
        self.assertEqual((area["width"], area["height"]), (475, 364))
        self.assertEqual(area["overflowing"], [], "controls whose text does not fit")
        snapshot = self.program.inspect()
        self.assertEqual(self.program.control(WINDOW, "efDonation", snapshot)["text"], "5.00")
        self.assertEqual(self.program.control(WINDOW, "Label2", snapshot)["text"],
                         self.settings["TAVROLIN_DONATION_ADDRESS"])

        shot = self.desktop.screenshot(os.path.join(self.desktop.tmp, "donate.png"))
        subprocess.run(["convert", shot, "-crop",
                        f"{area['width']}x{area['height']}+{area['x']}+{area['y']}", "+repage",
                        os.path.join(desktop.artifacts_dir(), "donate-window.png")], check=True)
        pixels = self.desktop.pixels(area["x"], area["y"], area["width"], area["height"])

        def at(x, y):
            return pixels[y * area["width"] + x]
        # Blue text only in the donation address and the contact link.
        inside = {"Label2": 0, "stContactUS": 0}
        for index, pixel in enumerate(pixels):
            if not information_window.strongly_blue(pixel):
                continue
            x, y = index % area["width"], index // area["width"]
            owner = [name for name in inside
                     if RECTS[name][0] <= x < RECTS[name][0] + RECTS[name][2]
                     and RECTS[name][1] <= y < RECTS[name][1] + RECTS[name][3]]
            self.assertTrue(owner, f"blue pixel outside the blue labels at {x},{y}")
            inside[owner[0]] += 1
        for name, count in inside.items():
            self.assertGreater(count, 20, f"no blue text in {name}")
        background = at(5, 5)
        # The separator's line lies within its two rows, y 319 and 320.
        drawn = [sum(1 for x in range(20, 455) if at(x, y) != background) for y in (319, 320)]
        self.assertGreater(max(drawn), 0.9 * 435, "separator at y 319 to 320")
        for y in (317, 322):
            self.assertEqual(at(200, y), background, f"separator beyond its rows at y {y}")
        for x in (19, 455):
            self.assertEqual((at(x, 319), at(x, 320)), (background, background),
                             f"separator beyond its ends at x {x}")
        for x, y in ((20, 220), (454, 220), (100, 189), (100, 252)):
            self.assertNotEqual(at(x, y), background, f"panel edge at {x},{y}")
        for x, y in ((19, 220), (455, 220), (100, 188), (100, 253)):
            self.assertEqual(at(x, y), background, f"outside the panel at {x},{y}")

    def test_donate_opens_the_exact_donation_url_by_click_and_by_return(self):
        area = self.open_window()
        self.type_amount(area, "7,5 & =%")
        self.desktop.click(*self.centre(area, "pbDonate"))
        first = desktop.opened_urls(self.urls, 1, settle=0.5)
        self.assertEqual(first, [self.donation_url("7%2C5%20%26%20%3D%25")])

        self.type_amount(area, "12.50")
        self.desktop.key("Return")  # in the field: the default button takes it
        self.assertEqual(desktop.opened_urls(self.urls, 2, settle=1.0),
                         first + [self.donation_url("12.50")])
        self.assertTrue(self.visible())
        self.assertEqual(self.amount(), "12.50")

    def test_the_initial_amount_goes_in_unchanged(self):
        area = self.open_window()
        self.desktop.click(*self.centre(area, "pbDonate"))
        self.assertEqual(desktop.opened_urls(self.urls, 1), [self.donation_url("5.00")])

    def test_a_click_on_the_address_copies_it_and_confirms_while_hidden(self):
        area = self.open_window()
        self.type_amount(area, "3.33")
        self.desktop.click(*self.centre(area, "Label2"))
        desktop.wait_until(
            lambda: self.program.inspect()["messageBoxes"]["open"] == [CONFIRMATION],
            timeout=5, what="the confirmation")
        self.assertFalse(self.visible())
        self.assertEqual(self.desktop.window_ids("Donate"), [])
        self.assertEqual(self.desktop.selection("clipboard"),
                         self.settings["TAVROLIN_DONATION_ADDRESS"].encode())
        boxes = desktop.wait_until(lambda: self.desktop.window_ids("Tavrolin"), timeout=5,
                                   what="the message box on screen")
        self.desktop.screenshot(os.path.join(desktop.artifacts_dir(), "donate-confirmation.png"))

        self.desktop.xdotool("windowactivate", "--sync", boxes[0])
        self.desktop.key("Return")
        desktop.wait_until(lambda: self.visible() and self.desktop.window_ids("Donate"),
                           timeout=5, what="the Donate window back")
        self.assertEqual(self.program.inspect()["messageBoxes"]["open"], [])
        self.assertEqual(self.amount(), "3.33")
        self.assertEqual(self.desktop.selection("clipboard"),
                         self.settings["TAVROLIN_DONATION_ADDRESS"].encode())
        self.assertEqual(desktop.opened_urls(self.urls, 0, settle=0.2), [])

    def test_contact_us_opens_its_mail_url_on_release(self):
        area = self.open_window()
        self.desktop.press(*self.centre(area, "stContactUS"))
        self.assertEqual(desktop.opened_urls(self.urls, 0, settle=1.0), [])
        self.desktop.release()
        self.assertEqual(desktop.opened_urls(self.urls, 1),
                         ["mailto:" + self.settings["TAVROLIN_CONTACT_MAIL"]])
        self.assertTrue(self.visible())

    def test_close_and_another_window_only_hide_it(self):
        other = subprocess.Popen(["xmessage", "-geometry", "260x80+10+10", "another window"],
                                 env=self.desktop.env)
        self.addCleanup(other.wait, 10)
        self.addCleanup(other.kill)
        desktop.wait_until(lambda: self.desktop.window_ids("xmessage"), timeout=10,
                           what="the other window")
        area = self.open_window()
        self.type_amount(area, "8.00")
        self.desktop.click(*self.centre(area, "pbClose"))
        self.wait_hidden("Close to hide the window")

        self.open_window()
        self.assertEqual(self.amount(), "8.00")
        self.desktop.click(60, 30)
        self.wait_hidden("deactivation to hide the window")
        self.open_window()
        self.assertEqual(self.amount(), "8.00")

    def test_the_pointer_over_contact_us_is_the_pointing_hand(self):
        area = self.open_window()

        def cursor_over(name, dx=0):
            x, y = self.centre(area, name)
            self.desktop.xdotool("mousemove", "--sync", x + dx, y)
            self.desktop.xdotool("mousemove", "--sync", x + dx + 2, y)
            time.sleep(0.3)
            return desktop.cursor_image(self.desktop.display)

        plain = cursor_over("StaticText3")
        link = cursor_over("stContactUS")
        self.assertNotEqual(link, plain)
        if link[0]:
            self.assertIn(link[0], ("hand2", "hand1", "pointer", "pointing_hand"))
        # The address copies on a click but sets no cursor of its own.
        self.assertEqual(cursor_over("Label2", dx=60), plain)


if __name__ == "__main__":
    desktop.main()
