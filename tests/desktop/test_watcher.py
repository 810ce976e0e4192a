"""The launch and quit watcher on a real desktop: real application windows opening and closing
under icewm, a real "bbox" process from a test bundle, and the real program's tray icon.

The network check runs a test `arp` that lists what the test writes and notes each tick, so
that a test knows when a tick has just run and acts in the two seconds before the next."""

import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402

SHARED = "02:00:5e:00:53:01"
OTHER = "02:00:5e:00:53:02"
INSECURE = [SHARED, SHARED, OTHER]
SECURE = [SHARED, OTHER]
# A report is handled well within this; the next tick is at least 1.5 s away when we act.
REPORT_TIMEOUT = 1.4


def image_colour(program):
    """The status item's image by the program's own account: 'red', 'green' or 'none'."""
    image = program.status_item().get("image", "none")
    if len(image) != 6:
        return "none"
    red, green = int(image[0:2], 16), int(image[2:4], 16)
    return "red" if red > 2 * green else "green" if green > 2 * red else image


class WatcherTestCase(desktop.DesktopTestCase):
    def setUp(self):
        super().setUp()
        folder = self.tmpdir()
        self.listing = os.path.join(folder, "listing")
        self.ticks = os.path.join(folder, "ticks")
        open(self.ticks, "w").close()
        self.tools = desktop.fake_tools(os.path.join(folder, "bin"), {
            "arp": f'echo tick >> "{self.ticks}"\ncat "{self.listing}"'})
        self.applications = []
        self.addCleanup(self._close_applications)

    def set_listing(self, addresses):
        with open(self.listing, "w") as f:
            for host, address in enumerate(addresses, start=10):
                f.write(f"? (192.0.2.{host}) at {address} [ether] on tv0\n")

    def tick_count(self):
        with open(self.ticks) as f:
            return len(f.readlines())

    def after_next_tick(self, program):
        """Waits for the next tick to end; the one after it is about two seconds away."""
        count = self.tick_count()
        desktop.wait_until(lambda: self.tick_count() > count, timeout=5, interval=0.02,
                           what="a tick of the network check")
        time.sleep(0.25)  # the pipeline ends and the tick sets the icon
        return image_colour(program)

    def wait_for_colour(self, program, colour):
        desktop.wait_until(lambda: image_colour(program) == colour, timeout=REPORT_TIMEOUT,
                           interval=0.03, what=f"the icon to turn {colour}")

    def open_application(self):
        """Another application: xmessage, whose window icewm lists."""
        process = subprocess.Popen(["xmessage", "-geometry", "+300+300", "another application"],
                                   env=self.desktop.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        self.applications.append(process)
        return process

    def close_application(self, process):
        process.terminate()
        process.wait(10)

    def start_classic(self):
        """A real process of creator "bbox": sleep copied into a bundle of the test's own."""
        bundle = os.path.join(self.tmpdir(), "Classic.app", "Contents")
        os.makedirs(os.path.join(bundle, "MacOS"))
        with open(os.path.join(bundle, "PkgInfo"), "w") as f:
            f.write("APPLbbox")
        executable = os.path.join(bundle, "MacOS", "Classic")
        shutil.copy("/bin/sleep", executable)
        process = subprocess.Popen([executable, "600"])
        self.applications.append(process)
        return process

    def _close_applications(self):
        for process in self.applications:
            if process.poll() is None:
                process.kill()
                process.wait(10)


class LaunchAndQuit(WatcherTestCase):
    def test_windows_opening_and_closing_turn_the_icon_green_between_ticks(self):
        self.set_listing(INSECURE)
        program = self.start(path_prefix=self.tools)
        desktop.wait_until(lambda: program.status_item().get("x11"), timeout=10,
                           what="the icon in the tray")
        self.assertEqual(image_colour(program), "none")

        # A launch before the first tick gives the item its first image.
        application = self.open_application()
        self.wait_for_colour(program, "green")
        self.assertEqual(self.tick_count(), 0, "a tick came before the launch was reported")

        # The network check sets the icon again, and our own Status Log window coming up is
        # no launch.
        self.assertEqual(self.after_next_tick(program), "red")
        self.assertTrue(program.window("winLog.winLog")["visible"])
        time.sleep(0.5)
        self.assertEqual(image_colour(program), "red")

        # A quit while no Classic process runs: green, though the network is insecure.
        self.close_application(application)
        self.wait_for_colour(program, "green")
        self.assertEqual(self.after_next_tick(program), "red")

        # A second launch is reported like the first.
        self.open_application()
        self.wait_for_colour(program, "green")
        self.assertEqual(self.after_next_tick(program), "red")
        self.assertEqual(program.icon_colour(), "red")


class ClassicProcess(WatcherTestCase):
    def test_a_running_bbox_process_turns_the_next_launch_or_quit_red(self):
        self.set_listing(SECURE)
        program = self.start(path_prefix=self.tools)
        self.assertEqual(self.after_next_tick(program), "green")

        classic = self.start_classic()
        # The Classic process opens no window: nothing is reported, the network check decides.
        self.assertEqual(self.after_next_tick(program), "green")

        application = self.open_application()
        self.wait_for_colour(program, "red")
        self.assertEqual(self.after_next_tick(program), "green")

        self.close_application(application)
        self.wait_for_colour(program, "red")
        self.assertEqual(self.after_next_tick(program), "green")
        self.assertEqual(program.icon_colour(), "green")

        # With Classic gone the next report finds none.
        classic.kill()
        classic.wait(10)
        self.set_listing(INSECURE)
        self.assertEqual(self.after_next_tick(program), "red")
        self.open_application()
        self.wait_for_colour(program, "green")


if __name__ == "__main__":
    desktop.main()
