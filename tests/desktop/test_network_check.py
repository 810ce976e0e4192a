"""The network check on a real desktop: the real bundle, a real tray, a real ARP table."""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402

SHARED = "02:00:5e:00:53:01"
OTHER = "02:00:5e:00:53:02"
PERIOD = 2.0


def tick_journal(test, arp_body='exec /usr/sbin/arp "$@"'):
    """An `arp` first on PATH that notes the time of each tick, then does `arp_body` (by
    default the real arp). Returns (bin folder, function giving the tick times so far)."""
    folder = test.tmpdir()
    journal = os.path.join(folder, "ticks")
    open(journal, "w").close()
    tools = desktop.fake_tools(os.path.join(folder, "bin"), {
        "arp": f'date +%s.%N >> "{journal}"\n{arp_body}'})

    def ticks():
        with open(journal) as f:
            return [float(line) for line in f.read().split()]
    return tools, ticks


class StartUp(desktop.DesktopTestCase):
    def test_icon_is_placed_without_image_until_the_first_decision(self):
        tools, ticks = tick_journal(self, "exit 0")
        for attempt in range(3):
            program = self.start(path_prefix=tools)
            launched = time.time()
            program.inspect(timeout=30)  # says "the program to start" when the start is slow
            desktop.wait_until(lambda: program.status_item().get("x11"), timeout=10,
                               what="the icon in the tray")
            item = program.status_item()
            if not ticks():
                break
            # The first tick came before the icon could be read: a slow start, try again.
            print(f"slow start: the first tick came {ticks()[0] - launched:.1f}s after launch, "
                  "before the icon could be read", file=sys.stderr)
            program.kill()
            open(os.path.join(os.path.dirname(tools), "ticks"), "w").close()
        else:
            self.fail("slow start: three times the first tick came before the icon could be read")
        # The first tick comes one period after Open: until then the item shows no image.
        self.assertEqual(item["image"], "none")
        self.assertEqual(item["entries"], 6)
        self.assertEqual(program.icon_colour(), "none")
        first = desktop.wait_until(ticks, timeout=PERIOD + 10, what="the first tick")[0]
        self.assertGreaterEqual(first - launched, PERIOD - 0.1)


class NoTray(desktop.DesktopTestCase):
    window_manager = False

    def test_without_a_tray_it_asks_to_quit_with_code_0(self):
        program = self.start()
        self.assertEqual(program.wait(timeout=30), 0)


def listed_apart(namespace, hardware):
    """True when `arp -an` in the namespace lists no two entries of `hardware` one after the
    other."""
    listing = subprocess.run(namespace.prefix() + ["arp", "-an"], capture_output=True,
                             text=True, check=True).stdout.splitlines()
    fields = [line.split()[3] for line in listing if len(line.split()) > 3]
    return all(not (a == b == hardware) for a, b in zip(fields, fields[1:])), listing


class InsecureAndSecure(desktop.DesktopTestCase):
    def test_a_shared_hardware_address_turns_red_and_logs_until_one_entry_goes(self):
        namespace = self.namespace()
        # The kernel lists its entries in an order of its own (by a hash drawn anew for each
        # table), so the entries are made first, with addresses of their own, and then the
        # first and third that `arp -an` lists share a hardware address, with the second
        # between them. Changing an entry's address or removing others keeps that order.
        hosts = [f"192.0.2.{host}" for host in range(10, 18)]
        namespace.add_many((host, f"02:00:5e:00:54:{i:02x}") for i, host in enumerate(hosts))
        listing = subprocess.run(namespace.prefix() + ["arp", "-an"], capture_output=True,
                                 text=True, check=True).stdout.splitlines()
        order = [line.split()[1].strip("()") for line in listing if len(line.split()) > 3]
        first, between, second = order[:3]
        for host, hardware in ((first, SHARED), (between, OTHER), (second, SHARED)):
            namespace.ip("neigh", "replace", host, "lladdr", hardware, "dev", "tv0", "nud",
                         "permanent")
        for host in order[3:]:
            namespace.remove(host)
        apart, listing = listed_apart(namespace, SHARED)
        if not apart:
            self.fail("the kernel lists the shared entries next to each other: "
                      + " | ".join(listing))
        tools, ticks = tick_journal(self)
        program = self.start(namespace=namespace, path_prefix=tools)

        desktop.wait_until(lambda: program.icon_colour() == "red", timeout=PERIOD * 2 + 15,
                           what="a red icon")
        desktop.wait_until(lambda: self.desktop.window_ids("Status Log"), timeout=10,
                           what="the Status Log window on screen")

        def rows(snapshot=None):
            return program.control("winLog.winLog", "lbLog", snapshot)["rows"]

        # One row per tick, each ending in the shared hardware address: let three more ticks
        # come, then count rows against the ticks the journal holds.
        count = len(ticks())
        desktop.wait_until(lambda: len(ticks()) >= count + 3, timeout=3 * PERIOD + 20,
                           what="three more ticks")
        snapshot = desktop.wait_until(
            lambda: (lambda s: len(rows(s)) == len(ticks()) and s)(program.inspect()),
            timeout=10, what="one row per tick")
        for row in rows(snapshot):
            self.assertTrue(row.endswith(": " + SHARED), row)
        status = program.control("winLog.winLog", "Label1", snapshot)
        self.assertEqual((status["text"], status["color"]), ("Status: Network Insecure", "FF0000"))
        self.assertTrue(program.window("winLog.winLog", snapshot)["visible"])

        namespace.remove(second)
        desktop.wait_until(lambda: program.icon_colour() == "green", timeout=PERIOD * 2 + 15,
                           what="a green icon")
        snapshot = program.inspect()
        status = program.control("winLog.winLog", "Label1", snapshot)
        self.assertEqual((status["text"], status["color"]), ("Status: OK", "007700"))
        kept = rows(snapshot)
        self.assertTrue(kept)
        # Secure ticks add nothing and keep what was logged.
        count = len(ticks())
        desktop.wait_until(lambda: len(ticks()) >= count + 2, timeout=2 * PERIOD + 20,
                           what="two more ticks")
        self.assertEqual(rows(), kept)


class FailingGrep(desktop.DesktopTestCase):
    def test_a_failing_grep_brings_one_message_box_however_long_it_stays(self):
        tools = desktop.fake_tools(os.path.join(self.tmpdir(), "bin"), {"grep": "exit 2"})
        program = self.start(path_prefix=tools)
        desktop.wait_until(lambda: program.inspect()["messageBoxes"]["open"],
                           timeout=PERIOD * 2 + 15, what="the message box")
        # The box stays up over several periods: the ticks that fall due meanwhile are
        # dropped, so there is still exactly one box.
        time.sleep(3 * PERIOD + 0.5)
        snapshot = program.inspect()
        self.assertEqual(snapshot["messageBoxes"]["open"], ["We got error code: 2"])
        self.assertEqual(len(self.desktop.window_ids("Tavrolin")), 1)
        self.assertEqual(program.status_item(snapshot)["image"], "none")
        self.assertIsNone(program.window("winLog.winLog", snapshot))

        # Dismissed, the next tick brings the next box, one again.
        self.desktop.xdotool("windowactivate", "--sync", self.desktop.window_ids("Tavrolin")[0])
        self.desktop.key("Return")
        desktop.wait_until(lambda: not program.inspect()["messageBoxes"]["open"], timeout=10,
                           what="the box to go")
        desktop.wait_until(lambda: program.inspect()["messageBoxes"]["open"], timeout=PERIOD + 15,
                           what="the next box")
        self.assertEqual(program.inspect()["messageBoxes"]["open"], ["We got error code: 2"])


if __name__ == "__main__":
    desktop.main()
