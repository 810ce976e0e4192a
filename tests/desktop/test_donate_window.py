"""The Donate window on a real desktop: its layout on screen, the donation URL that reaches a
recording URL opener (Donate clicked and Return pressed), the donation address on the
CLIPBOARD selection with its confirmation, after which the keyboard is back in the amount, the
contact link, hiding, and the pointer."""

import os
import sys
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

        at, pixels = self.content_pixels(area, "donate-window.png")
        # Blue text only in the donation address and the contact link; the panel's edges on
        # its rectangle's border; the separator's line within its two rows, y 319 and 320.
        self.assert_blue_only_in(area, pixels, ["Label2", "stContactUS"])
        self.assert_panel(at, 20, 189, 435, 64)
        self.assert_separator(at, 20, 435, 319, 2)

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

    def test_the_first_digit_typed_after_choosing_it_goes_into_the_amount(self):
        # Opened from the status menu, the window has the keyboard in its amount, with the
        # amount selected as a dialog's first field is: the digits typed replace it. Left for
        # another window and opened again, the keyboard is where the user left it.
        self.open_other_window()
        for attempt, typed, amount in ((0, "31", "31"), (1, "4", "314")):
            with self.subTest(attempt=attempt):
                self.open_window()
                window = self.desktop.window_ids("Donate")[0]
                desktop.wait_until(lambda: self.focus() == window, timeout=5,
                                   what="the keyboard in the Donate window")
                self.desktop.type(typed)
                desktop.wait_until(lambda: self.amount() == amount, timeout=5,
                                   what=f"{amount!r} as the amount")
                self.desktop.click(60, 30)
                self.wait_hidden("deactivation to hide the window")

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

    def focus(self):
        """The X input focus, as a window id (0 for none)."""
        out = self.desktop.run(["xdotool", "getwindowfocus"], check=False).strip()
        return int(out) if out.isdigit() else 0

    def ok_button(self, box):
        """The centre of a message box's one button: it sits in the box's bottom right corner,
        within the layout's margins (about 11 px), and is some 80 by 24 px."""
        x, y, width, height = self.desktop.geometry(box)
        return x + width - 52, y + height - 23

    def test_after_the_confirmation_the_keyboard_is_back_in_the_amount(self):
        # The click on the address is the user's own act: once its confirmation is dismissed,
        # the window that shows again has the keyboard, and typing goes on in the amount.
        area = self.open_window()
        self.type_amount(area, "4")
        amount = "4"
        for way, digit in (("Return", "7"), ("a click on OK", "2")):
            with self.subTest(way):
                self.desktop.click(*self.centre(area, "Label2"))
                boxes = desktop.wait_until(lambda: self.desktop.window_ids("Tavrolin"),
                                           timeout=5, what="the confirmation on screen")
                desktop.wait_until(lambda: self.focus() == boxes[0], timeout=5,
                                   what="the keyboard in the confirmation")
                if way == "Return":
                    self.desktop.key("Return")
                else:
                    self.desktop.click(*self.ok_button(boxes[0]))
                donate = desktop.wait_until(lambda: self.desktop.window_ids("Donate"), timeout=5,
                                            what="the Donate window back")[0]
                desktop.wait_until(lambda: self.focus() == donate, timeout=5,
                                   what="the keyboard in the Donate window")
                self.assertEqual(self.desktop.active_window(), donate)
                self.desktop.type(digit)
                amount += digit
                desktop.wait_until(lambda: self.amount() == amount, timeout=5,
                                   what=f"{digit!r} typed into the amount")
                self.assertEqual(self.program.inspect()["messageBoxes"]["open"], [])

    def test_contact_us_opens_its_mail_url_on_release(self):
        area = self.open_window()
        self.desktop.press(*self.centre(area, "stContactUS"))
        self.assertEqual(desktop.opened_urls(self.urls, 0, settle=1.0), [])
        self.desktop.release()
        self.assertEqual(desktop.opened_urls(self.urls, 1),
                         ["mailto:" + self.settings["TAVROLIN_CONTACT_MAIL"]])
        self.assertTrue(self.visible())

    def test_close_and_another_window_only_hide_it(self):
        self.open_other_window()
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
        plain = self.settled_cursor(area, "StaticText3")
        self.assert_pointing_hand(self.cursor_other_than(area, "stContactUS", plain))
        # The address copies on a click but sets no cursor of its own.
        self.point_at(area, "StaticText3")
        desktop.wait_until(lambda: self.cursor() == plain, timeout=10, what="the plain cursor")
        self.assertEqual(self.settled_cursor(area, "Label2", dx=60), plain)


class DonateWithLargeFonts(desktop.DesktopTestCase):
    def test_opens_with_its_title_bar_inside_the_work_area(self):
        # At twice the usual font resolution the window is taller than a 1024 by 768 screen's
        # work area; it must still open with its title bar where the user can take it.
        quiet = desktop.fake_tools(os.path.join(self.tmpdir(), "bin"), {"arp": "exit 0"})
        program = self.start(path_prefix=quiet, env={"QT_FONT_DPI": "192"})
        desktop.wait_until(lambda: program.status_item().get("x11"), timeout=15,
                           what="the icon in the tray")
        program.choose_from_status_menu(DonateWindow.MENU_POSITION)
        window = desktop.wait_until(lambda: self.desktop.window_ids("Donate"), timeout=15,
                                    what="the Donate window on screen")[0]
        work_left, work_top, _, work_height = desktop.work_area(self.desktop)
        x, y, _, height = self.desktop.geometry(window)
        left, _, top, _ = desktop.frame_extents(self.desktop, window)
        self.assertGreater(height + top, work_height, "the window fits the work area here")
        self.assertGreaterEqual(y - top, work_top, "the title bar above the work area")
        self.assertGreaterEqual(x - left, work_left, "the frame left of the work area")


if __name__ == "__main__":
    desktop.main()
