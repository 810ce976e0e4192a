"""Faults a desktop program meets, each on a real display with the real bundle: the tray host
going away and coming back, an `arp` that hangs, pipeline output that is not valid UTF-8 or a
megabyte long, a broken status picture, broken translation tables, an ordinary user, and
SIGTERM while a message box waits for a click."""

import glob
import os
import re
import shutil
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402

SHARED = "02:00:5e:00:53:01"
OTHER = "02:00:5e:00:53:02"
PERIOD = 2.0
LOG = "winLog.winLog"


def rows(program, snapshot=None):
    return program.control(LOG, "lbLog", snapshot)["rows"] if program.window(LOG, snapshot) \
        else []


def tail(row):
    """What follows the row's time stamp."""
    return row.split(": ", 1)[1]


def seconds_of_day(row):
    hours, minutes, seconds = map(int, re.search(r"(\d{1,2}):(\d\d):(\d\d)", row).groups())
    return hours * 3600 + minutes * 60 + seconds


def listing(*values):
    """`arp -an` output with one entry per hardware address (bytes or text)."""
    lines = []
    for i, value in enumerate(values):
        value = value.encode() if isinstance(value, str) else value
        lines.append(b"? (192.0.2.%d) at %s [ether] on tv0\n" % (10 + i % 200, value))
    return b"".join(lines)


class TrayHostRestarts(desktop.DesktopTestCase):
    def test_the_icon_returns_with_its_image_and_the_checks_go_on(self):
        namespace = self.namespace()
        namespace.add("192.0.2.10", SHARED)
        namespace.add("192.0.2.11", SHARED)
        program = self.start(namespace=namespace)
        desktop.wait_until(lambda: program.icon_colour() == "red", timeout=PERIOD * 2 + 15,
                           what="a red icon")

        for end in ("kill_window_manager", "stop_window_manager"):
            with self.subTest(tray_host=end):
                before = len(rows(program))
                getattr(self.desktop, end)()
                # Two periods without a tray: the checks go on meanwhile.
                time.sleep(2 * PERIOD)
                self.assertTrue(program.running())
                self.desktop.start_window_manager()
                icon = desktop.wait_until(
                    lambda: (lambda x11: x11 if x11 and self.desktop.tray_embeds(x11) else 0)(
                        program.status_item().get("x11")),
                    timeout=15, what="the icon back in the new tray")
                self.assertTrue(icon)
                desktop.wait_until(lambda: program.icon_colour() == "red", timeout=5,
                                   what="the red image in the new tray")
                desktop.wait_until(lambda: len(rows(program)) >= before + 3,
                                   timeout=3 * PERIOD + 3, what="rows from the checks")

        # The checks still reach the icon in the new tray.
        namespace.remove("192.0.2.11")
        desktop.wait_until(lambda: program.icon_colour() == "green", timeout=PERIOD * 2 + 15,
                           what="a green icon in the new tray")


class HangingArp(desktop.DesktopTestCase):
    HANG = 10

    def test_the_tick_waits_for_arp_then_the_checks_go_on_without_piling_up(self):
        folder = self.tmpdir()
        calls = os.path.join(folder, "calls")
        with open(os.path.join(folder, "listing"), "wb") as f:
            f.write(listing(SHARED, SHARED, OTHER))
        tools = desktop.fake_tools(os.path.join(folder, "bin"), {"arp": f"""
date +%s.%N >> "{calls}"
if [ ! -e "{folder}/hung" ]; then : > "{folder}/hung"; sleep {self.HANG}; fi
cat "{folder}/listing"
"""})
        program = self.start(path_prefix=tools)

        def call_times():
            with open(calls) as f:
                return [float(line) for line in f]
        # The shell creates the file a moment before `date` writes the first line into it.
        hang_start = desktop.wait_until(call_times, timeout=PERIOD * 2 + 15,
                                        what="the first check")[0]
        # The program waits for the pipeline and does nothing else meanwhile: no second tick
        # starts another arp.
        time.sleep(self.HANG - 2)
        self.assertTrue(program.running())
        self.assertEqual(len(call_times()), 1)

        desktop.wait_until(lambda: rows(program), timeout=10, what="the first row once arp answers")
        time.sleep(3 * PERIOD + 0.5)
        snapshot = program.inspect()
        times = call_times()
        logged = rows(program, snapshot)

        # The row carries the time the tick began, before the hang.
        gap = (seconds_of_day(logged[1]) - seconds_of_day(logged[0])) % 86400
        self.assertGreaterEqual(gap, self.HANG - 1, logged[:2])
        # After the hang the ticks come one a period again: the ones that fell due meanwhile
        # were not kept to run in a burst.
        after = [t - hang_start for t in times[1:]]
        self.assertGreaterEqual(after[0], self.HANG)
        spacing = [b - a for a, b in zip(times[1:], times[2:])]
        self.assertTrue(all(step > PERIOD * 0.6 for step in spacing), spacing)
        self.assertLessEqual(len(times) - 1, (times[-1] - hang_start - self.HANG) / PERIOD + 2)
        # One row per finished check, each ending in the shared address.
        self.assertIn(len(logged), (len(times) - 1, len(times)))
        self.assertTrue(all(tail(row) == SHARED for row in logged), logged)
        self.assertEqual(snapshot.get("messageBoxes", {}).get("open", []), [])


class GarbageFromThePipeline(desktop.DesktopTestCase):
    # What `arp -an` lists on each check, in turn: the real awk, sort, uniq and grep make the
    # pipeline's output from it. With each value listed twice the check is insecure, and the
    # row's tail is the last 17 characters of the output (before its line end).
    CASES = [
        # A multi-byte sequence cut short, just inside the row's 17 characters.
        ("cut sequence", listing(b"\xe2\x82" + b"x" * 15, b"\xe2\x82" + b"x" * 15),
         re.compile("^\ufffd{1,2}x{15}$")),
        # Bytes that are no UTF-8 at all, and an encoded surrogate.
        ("stray bytes", listing(*[b"\xff\xfe\xc3(\xed\xa0\x80" + b"y" * 10] * 2),
         re.compile("^2 \ufffd+\\(\ufffd+y{10}$")),
        # Characters beyond the 16-bit range count as one each.
        ("emoji", listing(*["\U0001F600" * 3 + "x" * 14] * 2),
         re.compile("^\U0001F600{3}x{14}$")),
        # A megabyte on one line.
        ("megabyte line", listing(*["a" * 1_000_000 + "Z" * 17] * 2), re.compile("^Z{17}$")),
        # A megabyte of lines: 40,000 repeated addresses.
        ("megabyte of lines",
         listing(*[f"02:00:5e:{i >> 16:02x}:{(i >> 8) & 255:02x}:{i & 255:02x}"
                   for i in range(40_000) for _ in (0, 1)]),
         re.compile("^02:00:5e:00:9c:3f$")),
    ]

    def test_rows_are_built_from_any_bytes_and_the_list_still_scrolls(self):
        folder = self.tmpdir()
        for number, (_, arp_listing, _) in enumerate(self.CASES):
            with open(os.path.join(folder, f"listing-{number}"), "wb") as f:
                f.write(arp_listing)
        with open(os.path.join(folder, "listing-more"), "wb") as f:
            f.write(listing(SHARED, SHARED))
        count = os.path.join(folder, "count")
        tools = desktop.fake_tools(os.path.join(folder, "bin"), {"arp": f"""
n=$(cat "{count}" 2>/dev/null || echo 0)
echo $((n + 1)) > "{count}"
listing="{folder}/listing-$n"
[ -e "$listing" ] || listing="{folder}/listing-more"
cat "$listing"
"""})
        # In the C locale grep passes the bytes on as they are; a UTF-8 locale would make it
        # call the output binary and print nothing of it.
        program = self.start(path_prefix=tools, env={"LC_ALL": "C", "LANG": "C"})

        enough = 16  # more rows than the list shows at once
        logged = desktop.wait_until(lambda: (lambda r: r if len(r) >= enough else None)(
            rows(program)), timeout=PERIOD * (enough + 2) + 5, what=f"{enough} rows")
        self.assertTrue(program.running())
        for number, (name, _, expected) in enumerate(self.CASES):
            with self.subTest(name):
                self.assertRegex(tail(logged[number]), expected)
        for row in logged[len(self.CASES):]:
            self.assertEqual(tail(row), SHARED)

        # The list scrolls with the wheel, and not sideways.
        area = desktop.wait_until(lambda: desktop.content_area(program, LOG), timeout=5,
                                  what="the log window's content area")
        self.desktop.xdotool("windowactivate", "--sync",
                             self.desktop.window_ids("Status Log")[0])
        scroll = program.control(LOG, "lbLog")["scroll"]
        self.assertTrue(scroll["vertical"])
        self.assertFalse(scroll["horizontal"])
        self.assertEqual(scroll["value"], 0)
        self.assertGreater(scroll["maximum"], 0)
        # lbLog stands at (20, 46) in the window, 314 by 185.
        x, y = area["x"] + 20 + 150, area["y"] + 46 + 90
        self.desktop.xdotool("mousemove", "--sync", x, y)
        for _ in range(5):
            self.desktop.xdotool("click", 5)
        desktop.wait_until(lambda: program.control(LOG, "lbLog")["scroll"]["value"] > 0,
                           timeout=5, what="the list to scroll down")
        for _ in range(10):
            self.desktop.xdotool("click", 4)
        desktop.wait_until(lambda: program.control(LOG, "lbLog")["scroll"]["value"] == 0,
                           timeout=5, what="the list to scroll back up")


class BrokenStatusPicture(desktop.DesktopTestCase):
    CASES = {
        "missing": None,
        "empty": b"",
        "not a picture": b"Not a picture at all.\n" * 20,
        "truncated": "first bytes of the real picture",
    }

    def test_the_program_starts_checks_and_logs_and_shows_what_it_can(self):
        namespace = self.namespace()
        namespace.add("192.0.2.10", SHARED)
        # One program at a time: another program's windows coming and going would reach this
        # one's launch and quit watcher, which sets the icon too.
        for name, content in self.CASES.items():
            with self.subTest(name):
                bundle = desktop.copy_bundle(self.tmpdir())
                picture = os.path.join(bundle, "Contents", "Resources", "red.png")
                if content is None:
                    os.remove(picture)
                else:
                    if isinstance(content, str):
                        with open(picture, "rb") as f:
                            content = f.read()[:64]
                    with open(picture, "wb") as f:
                        f.write(content)
                namespace.add("192.0.2.11", SHARED)
                program = self.start(namespace=namespace, bundle=bundle)

                # Insecure: the program logs, and its item stands in the tray with no image.
                logged = desktop.wait_until(lambda: rows(program), timeout=PERIOD * 2 + 15,
                                            what="a row")
                self.assertEqual(tail(logged[0]), SHARED)
                item = program.status_item()
                self.assertTrue(item["placed"])
                self.assertTrue(self.desktop.tray_embeds(item["x11"]))
                self.assertEqual(item["image"], "none")
                self.assertEqual(program.icon_colour(), "none")

                # Secure: the green picture is fine, and shows.
                namespace.remove("192.0.2.11")
                desktop.wait_until(
                    lambda: program.control(LOG, "Label1")["text"] == "Status: OK",
                    timeout=PERIOD * 2 + 15, what="the secure status line")
                self.assertEqual(program.icon_colour(), "green")
                self.assertEqual(program.stop(), 0)


def lrelease():
    for candidate in ("lrelease", "lrelease6", "/usr/lib/qt6/bin/lrelease"):
        path = shutil.which(candidate) or (candidate if os.access(candidate, os.X_OK) else None)
        if path:
            return path
    return None


class BrokenTranslation(desktop.DesktopTestCase):
    KEYS = ["About", "Donate", "", "Log", "", "Quit"]
    GERMAN = ["Über Tavrolin", "Spenden", "", "Protokoll", "", "Beenden"]

    def table(self, folder, translations):
        """A compiled German table with the given translations (key -> text)."""
        source = os.path.join(folder, "table.ts")
        messages = "".join(f"<message><source>{key}</source><translation>{text}</translation>"
                           "</message>" for key, text in translations.items())
        with open(source, "w") as f:
            f.write('<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n'
                    '<TS version="2.1" language="de_DE"><context><name>Localizable</name>'
                    f"{messages}</context></TS>\n")
        compiled = os.path.join(folder, "table.qm")
        subprocess.run([lrelease(), "-silent", source, "-qm", compiled], check=True)
        with open(compiled, "rb") as f:
            return f.read()

    def test_titles_fall_back_to_the_keys(self):
        if not lrelease():
            self.skipTest("lrelease is not installed")
        shipped = os.path.join(desktop.ARGS.bundle, "Contents", "Resources", "Localizable_de.qm")
        with open(shipped, "rb") as f:
            good = f.read()
        folder = self.tmpdir()
        german = dict(zip(["About", "Donate", "Log", "Quit"],
                          ["Über Tavrolin", "Spenden", "Protokoll", "Beenden"]))
        cases = {
            # The shipped table: shows that the language is picked up at all.
            "shipped": (good, self.GERMAN),
            "garbage": (b"\x3c\xb8\x64\x18" + os.urandom(200), self.KEYS),
            "empty file": (b"", self.KEYS),
            "cut in half": (good[:len(good) // 2], None),
            "all translations empty": (self.table(folder, dict.fromkeys(german, "")), self.KEYS),
            "one translation empty": (self.table(folder, dict(german, Log="")),
                                      ["Über Tavrolin", "Spenden", "", "Log", "", "Beenden"]),
        }
        quiet = desktop.fake_tools(os.path.join(folder, "bin"), {"arp": "exit 0"})
        programs = {}
        for name, (table, _) in cases.items():
            bundle = desktop.copy_bundle(self.tmpdir())
            for old in glob.glob(os.path.join(bundle, "Contents", "Resources", "*.qm")):
                os.remove(old)
            with open(os.path.join(bundle, "Contents", "Resources", "Localizable_de.qm"),
                      "wb") as f:
                f.write(table)
            programs[name] = self.start(bundle=bundle, path_prefix=quiet,
                                        env={"LANGUAGE": "de", "LANG": "de_DE.UTF-8",
                                             "LC_ALL": "de_DE.UTF-8"})
        for name, program in programs.items():
            with self.subTest(name):
                titles = desktop.wait_until(lambda: program.status_item().get("titles"),
                                            timeout=10, what="the status menu")
                expected = cases[name][1]
                self.assertEqual(len(titles), len(self.KEYS))
                if expected is None:
                    # A table cut short: each title is its translation or its key, never
                    # empty, never anything else.
                    for title, key, translation in zip(titles, self.KEYS, self.GERMAN):
                        self.assertIn(title, (key, translation))
                else:
                    self.assertEqual(titles, expected)
                self.assertTrue(program.running())


class OrdinaryUser(desktop.DesktopTestCase):
    USER = "65534"  # nobody, with its group nogroup

    def test_an_ordinary_user_runs_the_checks(self):
        namespace = self.namespace()
        namespace.add("192.0.2.10", SHARED)
        namespace.add("192.0.2.11", SHARED)
        # The user's own folders, and the snapshot written into the desktop's folder.
        home = self.tmpdir()
        os.chown(home, int(self.USER), int(self.USER))
        os.chmod(self.desktop.tmp, 0o1777)
        # An ordinary user's search path, without /usr/sbin where arp lives.
        program = self.start(namespace=namespace, as_user=self.USER,
                             env={"HOME": home, "XDG_RUNTIME_DIR": home,
                                  "PATH": "/usr/local/bin:/usr/bin:/bin"})
        desktop.wait_until(lambda: program.icon_colour() == "red", timeout=PERIOD * 2 + 15,
                           what="a red icon")
        with open(f"/proc/{program.pid}/status") as f:
            uids = re.search(r"^Uid:\s+(\d+)\s+(\d+)", f.read(), re.M).groups()
        self.assertEqual(uids, (self.USER, self.USER))
        self.assertEqual(tail(rows(program)[0]), SHARED)

        namespace.remove("192.0.2.11")
        desktop.wait_until(lambda: program.icon_colour() == "green", timeout=PERIOD * 2 + 15,
                           what="a green icon")
        self.assertEqual(program.inspect().get("messageBoxes", {}).get("open", []), [])


class TerminatedWithAMessageBoxUp(desktop.DesktopTestCase):
    def test_sigterm_delivers_close_and_ends_with_code_0_promptly(self):
        tools = desktop.fake_tools(os.path.join(self.tmpdir(), "bin"), {"grep": "exit 2"})
        program = self.start(path_prefix=tools)
        desktop.wait_until(lambda: program.inspect()["messageBoxes"]["open"],
                           timeout=PERIOD * 2 + 15, what="the message box")
        icon = int(program.status_item()["x11"])
        self.assertTrue(self.desktop.tray_embeds(icon))
        tray = self.desktop.system_tray()
        # Asked from a connection of the test's own, in a fraction of a millisecond: the
        # fifth of a second the program waits is long enough to see it even when loaded.
        x = desktop.XConnection(self.desktop.display)
        self.addCleanup(x.close)
        self.assertTrue(x.lies_inside(icon, tray))

        program.process.send_signal(signal.SIGTERM)
        sent = time.monotonic()
        # The Close event takes the icon out of the tray while the program still runs (it
        # then waits a fifth of a second): seen from outside, before the process ends.
        icon_gone_while_running = False
        while program.running() and time.monotonic() - sent < 10:
            if not x.lies_inside(icon, tray):
                icon_gone_while_running = program.running()
                break
            time.sleep(0.002)
        code = program.wait(timeout=10)
        ended = time.monotonic() - sent
        self.assertTrue(icon_gone_while_running, "the icon stayed until the program ended")
        self.assertEqual(code, 0)
        # Well within a second on an idle machine; a loaded one gets some slack.
        self.assertLess(ended, 3.0)


if __name__ == "__main__":
    desktop.main()
