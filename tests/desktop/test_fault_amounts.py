"""Donation amounts no one should type, on a real desktop: 100,000 characters, every ASCII
punctuation character, emoji. Each goes into the Donate window's field through the clipboard
(as a paste), and Donate hands the URL to a recording opener."""

import os
import string
import subprocess
import sys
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

    @staticmethod
    def clip_log_lines(program, width=300):
        program.kill()
        with open(program.log_path) as f:
            lines = f.read().splitlines()
        with open(program.log_path, "w") as f:
            f.writelines(line[:width] + (" [...]" if len(line) > width else "") + "\n"
                         for line in lines)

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
        # 100,000 characters of four bytes each: the URL is over a megabyte, more than the
        # system passes to the opener. The program builds it, survives, keeps the text, and
        # hands the next amount over as usual.
        text = "\U0001F600" * 100_000
        self.assertGreater(len(self.expected_url(text)), ARGUMENT_LIMIT)
        # Qt's complaint about the failed launch quotes the whole URL: keep the program's log
        # that the harness prints readable.
        self.addCleanup(self.clip_log_lines, self.program)
        area = self.open_window()
        self.paste_amount(area, text)
        self.desktop.click(*self.centre(area, "pbDonate"))
        self.assertEqual(desktop.opened_urls(self.urls, 0, settle=1.0), [])
        self.assertTrue(self.program.running())
        self.assertEqual(self.amount(), text)

        self.paste_amount(area, "9.99")
        self.desktop.click(*self.centre(area, "pbDonate"))
        self.assertEqual(desktop.opened_urls(self.urls, 1), [self.expected_url("9.99")])


if __name__ == "__main__":
    desktop.main()
