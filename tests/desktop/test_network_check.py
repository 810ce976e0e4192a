"""The network check on a real desktop: the real bundle, a real tray, a real ARP table."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402

SHARED = "02:00:5e:00:53:01"
OTHER = "02:00:5e:00:53:02"
PERIOD = 2.0


class StartUp(desktop.DesktopTestCase):
    def test_icon_is_placed_without_image_until_the_first_decision(self):
        program = self.start()
        placed = desktop.wait_until(lambda: program.status_item().get("x11"), timeout=10,
                                    what="the icon in the tray")
        self.assertTrue(placed)
        # The first tick comes one period after Open: until then the item shows no image.
        item = program.status_item()
        self.assertEqual(item["image"], "none")
        self.assertEqual(item["entries"], 6)
        self.assertEqual(program.icon_colour(), "none")
        self.assertLess(time.monotonic() - program.started, PERIOD + 1.5)


class NoTray(desktop.DesktopTestCase):
    window_manager = False

    def test_without_a_tray_it_asks_to_quit_with_code_0(self):
        program = self.start()
        self.assertEqual(program.wait(timeout=15), 0)


class InsecureAndSecure(desktop.DesktopTestCase):
    def test_a_shared_hardware_address_turns_red_and_logs_until_one_entry_goes(self):
        namespace = self.namespace()
        namespace.add("192.0.2.10", SHARED)
        namespace.add("192.0.2.11", SHARED)
        namespace.add("192.0.2.12", OTHER)
        program = self.start(namespace=namespace)

        desktop.wait_until(lambda: program.icon_colour() == "red", timeout=PERIOD * 2 + 3,
                           what="a red icon")
        desktop.wait_until(lambda: self.desktop.window_ids("Status Log"), timeout=5,
                           what="the Status Log window on screen")
        first = program.control("winLog.winLog", "lbLog")["rows"]
        time.sleep(3 * PERIOD + 0.5)
        snapshot = program.inspect()
        rows = program.control("winLog.winLog", "lbLog", snapshot)["rows"]
        # One row per tick, each ending in the shared hardware address.
        self.assertGreaterEqual(len(rows) - len(first), 2)
        self.assertLessEqual(len(rows) - len(first), 4)
        for row in rows:
            self.assertTrue(row.endswith(": " + SHARED), row)
        status = program.control("winLog.winLog", "Label1", snapshot)
        self.assertEqual((status["text"], status["color"]), ("Status: Network Insecure", "FF0000"))
        self.assertTrue(program.window("winLog.winLog", snapshot)["visible"])

        namespace.remove("192.0.2.11")
        desktop.wait_until(lambda: program.icon_colour() == "green", timeout=PERIOD * 2 + 3,
                           what="a green icon")
        time.sleep(PERIOD)
        snapshot = program.inspect()
        status = program.control("winLog.winLog", "Label1", snapshot)
        self.assertEqual((status["text"], status["color"]), ("Status: OK", "007700"))
        kept = program.control("winLog.winLog", "lbLog", snapshot)["rows"]
        self.assertEqual(kept[:len(rows)], rows)
        time.sleep(PERIOD + 0.5)
        self.assertEqual(program.control("winLog.winLog", "lbLog")["rows"], kept)


class FailingGrep(desktop.DesktopTestCase):
    def test_a_failing_grep_brings_one_message_box_however_long_it_stays(self):
        tools = desktop.fake_tools(os.path.join(self.tmpdir(), "bin"), {"grep": "exit 2"})
        program = self.start(path_prefix=tools)
        desktop.wait_until(lambda: program.inspect()["messageBoxes"]["open"], timeout=PERIOD * 2 + 3,
                           what="the message box")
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
        desktop.wait_until(lambda: not program.inspect()["messageBoxes"]["open"], timeout=5,
                           what="the box to go")
        desktop.wait_until(lambda: program.inspect()["messageBoxes"]["open"], timeout=PERIOD + 3,
                           what="the next box")
        self.assertEqual(program.inspect()["messageBoxes"]["open"], ["We got error code: 2"])


if __name__ == "__main__":
    desktop.main()
