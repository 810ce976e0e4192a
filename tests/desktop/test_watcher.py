"""The launch and quit watcher on a real desktop: real application windows opening and closing
under icewm, a real "bbox" process from a test bundle, and the real program's tray icon.

The network check runs a test `arp` that lists what the test writes and notes each tick, so
that a test knows when a tick has just run and acts in the two seconds before the next, and
knows when a tick came before what it waited for."""

import os
import shutil
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402

SHARED = "02:00:5e:00:53:01"
OTHER = "02:00:5e:00:53:02"
INSECURE = [SHARED, SHARED, OTHER]
SECURE = [SHARED, OTHER]
ATTEMPTS = 4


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
        self.applications = []  # other applications' windowed processes
        self.classics = []
        self.addCleanup(self._close_applications)

    def set_listing(self, addresses):
        with open(self.listing, "w") as f:
            for host, address in enumerate(addresses, start=10):
                f.write(f"? (192.0.2.{host}) at {address} [ether] on tv0\n")

    def tick_count(self):
        with open(self.ticks) as f:
            return len(f.readlines())

    def after_next_tick(self, program):
        """Waits for the next tick to end and gives the colour it set; the tick after it is
        one period away."""
        count = self.tick_count()
        desktop.wait_until(lambda: self.tick_count() > count, timeout=30, interval=0.02,
                           what="a tick of the network check")
        # The test's arp has run: the program answers the snapshot only once the tick's
        # pipeline has ended and the tick has set the icon.
        return image_colour(program)

    def seen_before_a_tick(self, program, colour, ticks):
        """Polls the program's icon until it shows `colour`: True then, False when a tick
        started first (a colour set by a report may then have been set again by the tick)."""
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            seen = image_colour(program)
            if self.tick_count() != ticks:
                return False
            if seen == colour:
                return True
            time.sleep(0.03)
        raise AssertionError(f"the icon never turned {colour}")

    def expect_report(self, program, colour, act, undo):
        """Right after a tick, does `act` (a launch or a quit of another application) and
        expects the icon to turn `colour`, which only the report can give before the next tick
        sets it again. On a loaded machine a tick may come first: the step then proves
        nothing, `undo` puts things back and it is tried again."""
        for attempt in range(ATTEMPTS):
            self.after_next_tick(program)
            ticks = self.tick_count()
            act()
            if self.seen_before_a_tick(program, colour, ticks):
                return
            ended = [p.pid for p in self.classics if p.poll() is not None]
            self.assertEqual(ended, [], "the test's Classic process was ended from outside "
                             "(another test's force-quit of the first Classic process?)")
            print(f"a tick came before the report turned the icon {colour}; again",
                  file=sys.stderr)
            undo()
            # Let the report of the undo come and go before acting again.
            self.wait_listed()
            self.after_next_tick(program)
        self.fail(f"{ATTEMPTS} times a tick came before the report turned the icon {colour}")

    def launch(self, program, colour):
        self.expect_report(program, colour, self.open_application,
                           lambda: self.close_application(self.applications[-1]))

    def quit(self, program, colour):
        self.expect_report(program, colour,
                           lambda: self.close_application(self.applications[-1]),
                           self.open_application)

    def listed(self):
        """The windows the window manager lists now."""
        return self.desktop.run(["xprop", "-root", "_NET_CLIENT_LIST"], check=False)

    def wait_listed(self):
        """Waits until the window manager lists as many xmessage windows as there are open
        applications (the program reads its launches and quits from that list)."""
        def xmessages():
            ids = self.listed().split("#", 1)[-1].replace(",", " ").split()
            return sum(1 for window in ids if window.startswith("0x") and "xmessage" in
                       self.desktop.run(["xprop", "-id", window, "WM_CLASS"], check=False))
        desktop.wait_until(lambda: xmessages() == len(self.applications), timeout=30,
                           what="the window manager's list to follow")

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
        self.applications.remove(process)

    def start_classic(self, pkg_info="APPLbbox"):
        """A real process of creator "bbox": sleep copied into a bundle of the test's own. With
        `pkg_info` None, the bundle's PkgInfo is a FIFO that no one ever writes to."""
        bundle = os.path.join(self.tmpdir(), "Classic.app", "Contents")
        os.makedirs(os.path.join(bundle, "MacOS"))
        if pkg_info is None:
            os.mkfifo(os.path.join(bundle, "PkgInfo"))
        else:
            with open(os.path.join(bundle, "PkgInfo"), "w") as f:
                f.write(pkg_info)
        executable = os.path.join(bundle, "MacOS", "Classic")
        shutil.copy("/bin/sleep", executable)
        process = subprocess.Popen([executable, "600"])
        self.classics.append(process)
        return process

    def _close_applications(self):
        for process in self.applications + self.classics:
            if process.poll() is None:
                process.kill()
                process.wait(10)


class LaunchAndQuit(WatcherTestCase):
    def start_and_launch_before_the_first_tick(self):
        """Starts the program and launches another application before its first tick; the
        launch gives the item its first image. A start so slow that the first tick comes
        first is tried again."""
        for attempt in range(3):
            program = self.start(path_prefix=self.tools)
            desktop.wait_until(lambda: program.status_item().get("x11"), timeout=30,
                               what="the icon in the tray")
            if self.tick_count() == 0:
                self.assertEqual(image_colour(program), "none")
                self.open_application()
                if self.seen_before_a_tick(program, "green", 0):
                    return program
                self.close_application(self.applications[-1])
            print("slow start: the first tick came first; starting again", file=sys.stderr)
            program.kill()
            open(self.ticks, "w").close()
        self.fail("slow start: three times the first tick came before a launch was seen")

    def test_windows_opening_and_closing_turn_the_icon_green_between_ticks(self):
        self.set_listing(INSECURE)
        program = self.start_and_launch_before_the_first_tick()

        # The network check sets the icon again, and our own Status Log window coming up is
        # no launch: the icon stays red until the next tick.
        self.assertEqual(self.after_next_tick(program), "red")
        self.assertTrue(program.window("winLog.winLog")["visible"])
        self.assertFalse(self.seen_before_a_tick(program, "green", self.tick_count()),
                         "our own window was reported as a launch")

        # A quit while no Classic process runs: green, though the network is insecure.
        self.quit(program, "green")
        self.assertEqual(self.after_next_tick(program), "red")

        # A second launch is reported like the first.
        self.launch(program, "green")
        self.assertEqual(self.after_next_tick(program), "red")
        desktop.wait_until(lambda: program.icon_colour() == "red", timeout=10,
                           what="a red icon on screen")


class ClassicProcess(WatcherTestCase):
    def test_a_running_bbox_process_turns_the_next_launch_or_quit_red(self):
        self.set_listing(SECURE)
        program = self.start(path_prefix=self.tools)
        self.assertEqual(self.after_next_tick(program), "green")

        classic = self.start_classic()
        # The Classic process opens no window: nothing is reported, the network check decides.
        self.assertEqual(self.after_next_tick(program), "green")

        self.launch(program, "red")
        self.assertEqual(self.after_next_tick(program), "green")

        self.quit(program, "red")
        self.assertEqual(self.after_next_tick(program), "green")
        desktop.wait_until(lambda: program.icon_colour() == "green", timeout=10,
                           what="a green icon on screen")

        # With Classic gone the next report finds none.
        classic.kill()
        classic.wait(10)
        self.classics.remove(classic)
        self.set_listing(INSECURE)
        self.assertEqual(self.after_next_tick(program), "red")
        self.launch(program, "green")


class PkgInfoFifo(WatcherTestCase):
    def test_a_bundle_whose_pkginfo_is_a_fifo_hangs_nothing(self):
        self.set_listing(SECURE)
        program = self.start(path_prefix=self.tools)
        self.assertEqual(self.after_next_tick(program), "green")
        self.start_classic(pkg_info=None)

        # The walk over the process list meets the bundle on each launch and quit: it is no
        # Classic process, and the program goes on.
        self.set_listing(INSECURE)
        self.assertEqual(self.after_next_tick(program), "red")
        self.launch(program, "green")
        self.assertEqual(self.after_next_tick(program), "red")
        self.quit(program, "green")

        # The icon still follows the checks.
        self.set_listing(SECURE)
        self.assertEqual(self.after_next_tick(program), "green")
        self.set_listing(INSECURE)
        self.assertEqual(self.after_next_tick(program), "red")

        program.process.send_signal(signal.SIGTERM)
        sent = time.monotonic()
        code = program.wait(timeout=5)
        self.assertEqual(code, 0)
        self.assertLess(time.monotonic() - sent, 1.0)

if __name__ == "__main__":
    desktop.main()
