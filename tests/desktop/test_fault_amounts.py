"""Donation amounts no one should type, on a real desktop: 100,000 characters, every ASCII
punctuation character, emoji. Each goes into the Donate window's field through the clipboard
(as a paste), and Donate hands the URL to a recording opener."""

import os
import string
import subprocess
import sys
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402
import information_window  # noqa: E402
import test_donate_window as donate  # noqa: E402

# Linux passes no single argument longer than this to a new program (MAX_ARG_STRLEN).
ARGUMENT_LIMIT = 32 * 4096


class Amounts(information_window.InformationWindowTest):
    WINDOW = donate.WINDOW
    TITLE = "Donate"
    MENU_POSITION = 2
    RECTS = donate.RECTS

    CASES = {
        "100,000 characters": "0123456789" * 10_000,
        "ASCII punctuation": string.punctuation,
        "punctuation and blanks": " ".join(string.punctuation) + " ",
        "emoji": "\U0001F600 \U0001F44D\U0001F3FD \U0001F1E9\U0001F1EA "
                 "\U0001F468\u200D\U0001F469\u200D\U0001F467 5",
    }

    def amount(self):
        return self.program.control(self.WINDOW, "efDonation")["text"]

    def paste_amount(self, area, text):
        """Puts `text` on the clipboard and pastes it over the field's contents."""
        # xclip serves the clipboard until it is stopped (in the foreground with -quiet).
        owner = subprocess.Popen(["xclip", "-selection", "clipboard", "-i", "-quiet"],
                                 stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL,
                                 env=self.desktop.env)
        try:
            owner.stdin.write(text.encode())
            owner.stdin.close()
            self.desktop.click(*self.centre(area, "efDonation"))
            self.desktop.key("ctrl+a", "BackSpace", "ctrl+v")
            desktop.wait_until(lambda: self.amount() == text, timeout=10,
                               what=f"the {len(text):,}-character amount pasted")
        finally:
            owner.terminate()
            owner.wait(10)

    def lines_after(self, before, settle=1.0):
        """The program's output lines after the first `before`, once one has come (or after
        five seconds) and a pause that lets a late one come too."""
        desktop.wait_until(lambda: len(self.program.output().splitlines()) > before, timeout=5,
                           what="a line from the program")
        time.sleep(settle)
        return self.program.output().splitlines()[before:]

    def assert_one_short_line(self, lines):
        self.assertEqual(len(lines), 1, [line[:200] for line in lines])
        self.assertLess(len(lines[0]), 200, lines[0][:400])

    def expected_url(self, text):
        return donate.DonateWindow.donation_url(self, urllib.parse.quote(text, safe=""))

    def test_odd_amounts_are_handed_over_and_kept(self):
        area = self.open_window()
        opened = []
        for name, text in self.CASES.items():
            with self.subTest(name):
                url = self.expected_url(text)
                self.assertLess(len(url), ARGUMENT_LIMIT)
                self.paste_amount(area, text)
                self.desktop.click(*self.centre(area, "pbDonate"))
                opened.append(url)
                self.assertEqual(desktop.opened_urls(self.urls, len(opened), settle=0.5),
                                 opened)
                self.assertEqual(self.amount(), text)
                self.assertTrue(self.visible())

    def test_an_amount_too_long_for_any_opener_leaves_the_program_working(self):
        # A megabyte of amount, in four-byte characters: the URL is more than the system
        # passes to the opener. The program builds it, survives, keeps the text, says so in
        # one short line, and hands the next amount over as usual.
        text = "\U0001F600" * (1 << 18)
        self.assertEqual(len(text.encode()), 1 << 20)
        self.assertGreater(len(self.expected_url(text)), ARGUMENT_LIMIT)
        area = self.open_window()
        self.paste_amount(area, text)
        for _ in range(2):
            before = len(self.program.output().splitlines())
            self.desktop.click(*self.centre(area, "pbDonate"))
            self.assert_one_short_line(self.lines_after(before))
        self.assertEqual(desktop.opened_urls(self.urls, 0, settle=0.5), [])
        self.assertTrue(self.program.running())
        self.assertEqual(self.amount(), text)

        self.paste_amount(area, "9.99")
        self.desktop.click(*self.centre(area, "pbDonate"))
        self.assertEqual(desktop.opened_urls(self.urls, 1), [self.expected_url("9.99")])

    def test_an_opener_that_fails_gives_one_short_line_per_press(self):
        # The opener quotes the URL on its standard error and fails: what reaches the
        # program's standard error is its own short line, once per press.
        desktop.fake_tools(self.opener, {"xdg-open": 'printf "%s\\n" "$1" >&2; exit 4'})
        area = self.open_window()
        self.paste_amount(area, "0123456789" * 10_000)
        for _ in range(2):
            before = len(self.program.output().splitlines())
            self.desktop.click(*self.centre(area, "pbDonate"))
            lines = self.lines_after(before)
            self.assert_one_short_line(lines)
            self.assertIn("status 4", lines[0])
        self.assertTrue(self.program.running())

if __name__ == "__main__":
    desktop.main()
