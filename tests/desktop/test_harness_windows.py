"""The harness's walks of the window tree while another client's windows come and go: a window
that goes away under a walk is gone, and the walk asks again; it never fails for it, and what
it answers stays right. A display that is gone still fails a walk at once, and a walk that
meets a window going every time ends with an error that says so."""

import os
import re
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402
import sni_host  # noqa: E402

ROUNDS = 100

# Another client, on libX11 through ctypes: it makes windows and ends them again, a few
# alive at a time, each with children of its own. Some are framed by the window manager,
# some are override-redirect (as menus and tooltips are), and some dock in the system tray
# when there is one. It says how many windows it made when it is asked to end.
CHURN = r'''
import ctypes as c, random, signal, sys, time

class ClientMessage(c.Structure):
    _fields_ = [("type", c.c_int), ("serial", c.c_ulong), ("send_event", c.c_int),
                ("display", c.c_void_p), ("window", c.c_ulong), ("message_type", c.c_ulong),
                ("format", c.c_int), ("data", c.c_long * 5)]

class Attributes(c.Structure):  # XSetWindowAttributes
    _fields_ = [("background_pixmap", c.c_ulong), ("background_pixel", c.c_ulong),
                ("border_pixmap", c.c_ulong), ("border_pixel", c.c_ulong),
                ("bit_gravity", c.c_int), ("win_gravity", c.c_int), ("backing_store", c.c_int),
                ("backing_planes", c.c_ulong), ("backing_pixel", c.c_ulong),
                ("save_under", c.c_int), ("event_mask", c.c_long),
                ("do_not_propagate_mask", c.c_long), ("override_redirect", c.c_int),
                ("colormap", c.c_ulong), ("cursor", c.c_ulong)]

x = c.CDLL("libX11.so.6")
x.XOpenDisplay.restype = c.c_void_p
x.XOpenDisplay.argtypes = [c.c_char_p]
x.XDefaultRootWindow.restype = c.c_ulong
x.XDefaultRootWindow.argtypes = [c.c_void_p]
x.XCreateSimpleWindow.restype = c.c_ulong
x.XCreateSimpleWindow.argtypes = [c.c_void_p, c.c_ulong, c.c_int, c.c_int, c.c_uint, c.c_uint,
                                  c.c_uint, c.c_ulong, c.c_ulong]
x.XChangeWindowAttributes.argtypes = [c.c_void_p, c.c_ulong, c.c_ulong, c.POINTER(Attributes)]
x.XStoreName.argtypes = [c.c_void_p, c.c_ulong, c.c_char_p]
x.XMapWindow.argtypes = [c.c_void_p, c.c_ulong]
x.XMapSubwindows.argtypes = [c.c_void_p, c.c_ulong]
x.XDestroyWindow.argtypes = [c.c_void_p, c.c_ulong]
x.XInternAtom.restype = c.c_ulong
x.XInternAtom.argtypes = [c.c_void_p, c.c_char_p, c.c_int]
x.XGetSelectionOwner.restype = c.c_ulong
x.XGetSelectionOwner.argtypes = [c.c_void_p, c.c_ulong]
x.XSendEvent.argtypes = [c.c_void_p, c.c_ulong, c.c_int, c.c_long, c.POINTER(ClientMessage)]
x.XSync.argtypes = [c.c_void_p, c.c_int]
handler = c.CFUNCTYPE(c.c_int, c.c_void_p, c.c_void_p)(lambda display, error: 0)
x.XSetErrorHandler.argtypes = [type(handler)]
x.XSetErrorHandler(handler)

display = x.XOpenDisplay(None)
root = x.XDefaultRootWindow(display)
tray = x.XInternAtom(display, b"_NET_SYSTEM_TRAY_S0", 0)
opcode = x.XInternAtom(display, b"_NET_SYSTEM_TRAY_OPCODE", 0)
made = 0

def report(number, frame):
    print(made, flush=True)
    sys.exit(0)

signal.signal(signal.SIGTERM, report)
alive = []
while True:
    kind = made % 3
    window = x.XCreateSimpleWindow(display, root, random.randrange(600), random.randrange(400),
                                   80, 50, 0, 0, 0xffffff)
    for k in range(3):
        x.XCreateSimpleWindow(display, window, 8 * k, 8 * k, 10, 10, 0, 0, 0)
    x.XMapSubwindows(display, window)
    x.XStoreName(display, window, b"churn")
    owner = x.XGetSelectionOwner(display, tray)
    if kind == 1:
        attributes = Attributes(override_redirect=1)
        x.XChangeWindowAttributes(display, window, 1 << 9, c.byref(attributes))
    if kind == 2 and owner:
        request = ClientMessage(type=33, window=owner, message_type=opcode, format=32)
        request.data[1], request.data[2] = 0, window  # SYSTEM_TRAY_REQUEST_DOCK
        x.XSendEvent(display, owner, 0, 0, c.byref(request))
    else:
        x.XMapWindow(display, window)
    made += 1
    alive.append(window)
    if len(alive) > 5:
        x.XDestroyWindow(display, alive.pop(0))
    x.XSync(display, 0)
    time.sleep(PERIOD)
'''


def start_churn(screen, period=0.02):
    """The other client, making a window every `period` seconds on `screen`."""
    churn = subprocess.Popen([sys.executable, "-c", f"PERIOD = {period}\n" + CHURN],
                             env=screen.env, stdout=subprocess.PIPE, text=True)
    return churn


def stop_churn(churn):
    """Ends the other client; the number of windows it made."""
    if churn.poll() is None:
        churn.send_signal(signal.SIGTERM)
    out, _ = churn.communicate(timeout=10)
    return int(out.split()[-1]) if out.split() else 0


class Walks:
    """Calls walks over and over, and keeps what each raised or answered wrong."""

    def __init__(self):
        self.calls = {}
        self.raised = {}
        self.wrong = {}
        self.failures = []

    def check(self, name, walk, right):
        self.calls[name] = self.calls.get(name, 0) + 1
        try:
            answer = walk()
        except Exception as error:  # what the harness's user would have met
            self.raised[name] = self.raised.get(name, 0) + 1
            self.failures.append(f"{name} raised {type(error).__name__}: "
                                 + (str(error) + " " + (getattr(error, "stderr", "") or ""))
                                 .strip().splitlines()[-1])
            return
        if not right(answer):
            self.wrong[name] = self.wrong.get(name, 0) + 1
            self.failures.append(f"{name} answered {answer!r}")

    def summary(self):
        counts = ", ".join(f"{name} {self.raised.get(name, 0)} raised and "
                           f"{self.wrong.get(name, 0)} wrong of {calls}"
                           for name, calls in self.calls.items())
        return f"{counts}; first: " + "; ".join(self.failures[:3])


def frame_of(frames, window):
    """The frames (as stacking() gives them) that hold `window`."""
    return [frame for frame in frames if window in frame]


class WalksWhileWindowsComeAndGo(desktop.DesktopTestCase):
    def test_icewm_desktop(self):
        program = self.start()
        icon = int(desktop.wait_until(lambda: program.status_item().get("x11"), timeout=20,
                                      what="the icon"))
        steady = subprocess.Popen(["xmessage", "-title", "Steady", "steady"],
                                  env=self.desktop.env, stderr=subprocess.DEVNULL)
        self.addCleanup(desktop._end, steady)
        [window] = self.desktop.wait_windows("Steady", 1)
        tray = self.desktop.system_tray()
        place = self.desktop.geometry(window)
        self.assertTrue(self.desktop.tray_embeds(icon))

        churn = start_churn(self.desktop)
        self.addCleanup(stop_churn, churn)
        time.sleep(1)
        walks = Walks()
        seen = set()
        for _ in range(ROUNDS):
            walks.check("system_tray", self.desktop.system_tray, lambda found: found == tray)
            walks.check("tray_embeds", lambda: self.desktop.tray_embeds(icon),
                        lambda embedded: embedded is True)
            walks.check("window_ids", lambda: self.desktop.window_ids("Steady"),
                        lambda found: found == [window])
            walks.check("geometry", lambda: self.desktop.geometry(window),
                        lambda found: found == place)

            def stacking():
                frames = desktop.stacking(self.desktop)
                seen.update(frame[0] for frame in frames)
                return frames
            walks.check("stacking", stacking,
                        lambda frames: len(frame_of(frames, window)) == 1
                        and len(frame_of(frames, tray)) == 1)
        assert_walks_held(self, "icewm desktop", churn, walks)
        self.assertGreater(len(seen), 20)  # the walks did meet the other client's windows
        self.assertTrue(program.running())


def assert_walks_held(test, where, churn, walks):
    """Ends the other client, which must have run and made windows throughout the walks, and
    fails the test with the walks' summary if any of them raised or gave a wrong answer."""
    still_running = churn.poll() is None
    made = stop_churn(churn)
    print(f"{where}: {walks.summary()}; the other client made {made} windows", file=sys.stderr)
    test.assertTrue(still_running)
    test.assertGreater(made, ROUNDS)
    if walks.failures:
        test.fail(walks.summary())


class SniWalksWhileWindowsComeAndGo(sni_host.SniTestCase):
    def test_xfce_panel_desktop(self):
        plugin = desktop.wait_until(self.desktop.plugin_window, timeout=20,
                                    what="the panel's status tray")
        area = self.desktop.tray_area()
        churn = start_churn(self.desktop)
        self.addCleanup(stop_churn, churn)
        time.sleep(1)
        walks = Walks()
        for _ in range(ROUNDS):
            walks.check("plugin_window", self.desktop.plugin_window,
                        lambda found: found == plugin)
            # The other client's icons dock in the same tray and widen it.
            walks.check("tray_area", self.desktop.tray_area,
                        lambda found: found[1::2] == area[1::2] and found[2] > 0)
            walks.check("panel_menus", self.desktop.panel_menus, lambda found: found == [])
        assert_walks_held(self, "Xfce panel desktop", churn, walks)


class WalksThatCannotSucceed(desktop.DesktopTestCase):
    def test_a_lost_display_fails_each_walk_at_once(self):
        self.desktop.xvfb.kill()
        self.desktop.xvfb.wait(10)
        walks = {
            "system_tray": self.desktop.system_tray,
            "tray_embeds": lambda: self.desktop.tray_embeds(1),
            "window_ids": lambda: self.desktop.window_ids("Steady"),
            "stacking": lambda: desktop.stacking(self.desktop),
        }
        for name, walk in walks.items():
            with self.subTest(name):
                started = time.monotonic()
                with self.assertRaises(desktop.DisplayLost) as raised:
                    walk()
                self.assertIn(f"display {self.desktop.display} was lost", str(raised.exception))
                self.assertIn("Xvfb ended", str(raised.exception))
                self.assertLess(time.monotonic() - started, 5)

    def test_a_walk_that_always_meets_a_window_going_ends_saying_so(self):
        # An xwininfo in front of the real one that always meets a window going, as the
        # real one says it, and counts its runs.
        runs = os.path.join(self.tmpdir(), "runs")
        tools = desktop.fake_tools(os.path.join(self.tmpdir(), "bin"), {"xwininfo": (
            f'echo run >> "{runs}"\n'
            'echo "X Error: 3: Bad Window: 0x200bbc" >&2\n'
            'echo "xwininfo: error: Can\'t query window tree." >&2\n'
            "exit 1")})
        self.desktop.env["PATH"] = tools + ":" + self.desktop.env["PATH"]
        with self.assertRaises(RuntimeError) as raised:
            self.desktop.system_tray()
        with open(runs) as f:
            self.assertEqual(len(f.read().split()), desktop.Desktop.WALK_ATTEMPTS)
        self.assertRegex(str(raised.exception),
                         rf"the system tray: a window went away under each of "
                         rf"{desktop.Desktop.WALK_ATTEMPTS} walks of the window tree of "
                         rf"{re.escape(self.desktop.display)}; the last one: xwininfo: xwininfo: "
                         r"error: Can't query window tree\.$")

    def test_a_walk_that_fails_otherwise_fails_at_once(self):
        runs = os.path.join(self.tmpdir(), "runs")
        tools = desktop.fake_tools(os.path.join(self.tmpdir(), "bin"), {"xwininfo": (
            f'echo run >> "{runs}"\n'
            'echo "xwininfo: error: unable to allocate memory" >&2\n'
            "exit 1")})
        self.desktop.env["PATH"] = tools + ":" + self.desktop.env["PATH"]
        with self.assertRaises(subprocess.CalledProcessError) as raised:
            desktop.stacking(self.desktop)
        self.assertIn("unable to allocate memory", raised.exception.stderr)
        with open(runs) as f:
            self.assertEqual(len(f.read().split()), 1)


if __name__ == "__main__":
    desktop.main()
