"""Tavrolin desktop tests: a real X server with a tray, the real program from its bundle.

Each test gets its own Xvfb display, optionally a window manager with a system tray (icewm),
optionally a network namespace of its own with a real kernel ARP table, and the program
started from the bundle. What the program shows is read from outside: window properties
with xprop/xwininfo, pixels from screenshots, the clipboard with xclip, and the program's
own snapshot of its windows (written on SIGUSR1 to the file named by TAVROLIN_INSPECT).
"""

import argparse
import json
import os
import re
import select
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time
import types
import unittest

SKIP_CODE = 77
ARGS = None  # set by main(): .bundle and .build


def _parse_args():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bundle", required=True)
    parser.add_argument("--build", required=True)
    args, rest = parser.parse_known_args()
    return args, rest


def executable(bundle=None):
    return os.path.join(bundle or ARGS.bundle, "Contents", "MacOS", "Tavrolin")


def copy_bundle(folder):
    """A copy of the program's bundle in `folder`, whose resources a test may change; its
    executable finds them through its own path. Returns the copy's path."""
    copy = os.path.join(folder, "Tavrolin.app")
    shutil.copytree(ARGS.bundle, copy, symlinks=True)
    return copy


def artifacts_dir():
    path = os.path.join(ARGS.build, "desktop-artifacts")
    os.makedirs(path, exist_ok=True)
    return path


def wait_until(predicate, timeout=10.0, interval=0.1, what="condition"):
    """Polls predicate until it returns a true value, which is returned."""
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            value = predicate()
            if value:
                return value
        except Exception as error:  # the thing polled may not exist yet
            last_error = error
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout}s waiting for {what}"
                                 + (f" (last error: {last_error})" if last_error else ""))
        time.sleep(interval)


def require_root(reason="needs root for a network namespace"):
    if os.geteuid() != 0:
        raise unittest.SkipTest(reason)


def _socket_owner(address):
    """The process that serves the Unix socket at `address`, or None when none answers."""
    connection = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        connection.settimeout(5)
        connection.connect(address)
        credentials = connection.getsockopt(socket.SOL_SOCKET, socket.SO_PEERCRED,
                                            struct.calcsize("3i"))
        return struct.unpack("3i", credentials)[0]
    except OSError:
        return None
    finally:
        connection.close()


def _end(process):
    """Ends a process that still runs: politely first, then with SIGKILL after 10 s."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait(10)


# What xwininfo, xprop and xdotool say when a window they were given, or had just found in the
# tree, went away before they asked about it.
_VANISHED = re.compile(r"BadWindow|BadDrawable|Bad Window|Bad Drawable|No such window|"
                       r"Can't query window tree")


class WindowVanished(Exception):
    """A window went away while a tool asked about it."""


class DisplayLost(RuntimeError):
    """The display is no longer this desktop's Xvfb's."""


class Desktop:
    """An Xvfb display, with icewm and its system tray unless window_manager is False.

    `preferences` overrides icewm preferences by name (for example {"FocusOnAppRaise": 0})."""

    # Another client's windows come and go while the harness walks the window tree; a walk
    # that met one going is asked again from the start, after a moment (a program that ends
    # takes its windows away in a burst), this many times at most.
    WALK_ATTEMPTS = 50
    WALK_PAUSE = 0.05

    def __init__(self, window_manager=True, width=1024, height=768, preferences=None):
        self.processes = []
        self.window_manager = None
        self.preferences = dict(preferences or {})
        self.tmp = tempfile.mkdtemp(prefix="tavrolin-desktop-")
        self.size = (width, height)
        self.xvfb = None
        self.display_replaced = False
        # A set-up that fails part-way leaves nothing running: what was started is ended here.
        try:
            self._start_display(width, height)
            if window_manager:
                self.start_window_manager()
        except BaseException:
            self.close()
            raise

    def _start_display(self, width, height):
        """Starts Xvfb on a display number it picks itself, and hands the display out only
        while it is still this Xvfb's: the server runs and both its sockets answer with its
        process. Otherwise starts a new display, once."""
        self.size = (width, height)
        self._use_display(self._start_xvfb())
        self._display_hook("reported")
        lost = self._display_lost()
        if lost:
            self._replace_display(lost, "before its first client could open it")

    def _start_xvfb(self):
        """A new Xvfb, with -displayfd: (process, display number)."""
        width, height = self.size
        read_end, write_end = os.pipe()
        try:
            # -noreset: by default the server resets whenever its last client leaves, and a
            # client that connects meanwhile (icewm or xfwm4 starting while a tool polls the
            # display) is refused.
            xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24",
                 "-nolisten", "tcp", "-noreset"],
                pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.processes.append(xvfb)
            os.close(write_end)
            write_end = None
            number = b""
            deadline = time.monotonic() + 30
            while not number.endswith(b"\n"):
                ready, _, _ = select.select([read_end], [], [], max(0, deadline - time.monotonic()))
                chunk = os.read(read_end, 16) if ready else b""
                if not chunk:
                    raise RuntimeError("Xvfb did not start")
                number += chunk
        finally:
            os.close(read_end)
            if write_end is not None:
                os.close(write_end)
        return xvfb, int(number)

    def _use_display(self, started):
        self.xvfb, number = started
        self.display = f":{number}"
        self.env = dict(os.environ, DISPLAY=self.display, XDG_RUNTIME_DIR=self.tmp,
                        HOME=self.tmp, LANG="C.UTF-8", LC_ALL="C.UTF-8", LANGUAGE="")
        self.env.pop("WAYLAND_DISPLAY", None)
        self.env.pop("DBUS_SESSION_BUS_ADDRESS", None)

    def _display_hook(self, moment):
        """Called when the display was "reported" by Xvfb and just "before icewm" (or "before
        xfwm4") starts; a test of the harness takes the display away here."""

    def _display_lost(self):
        """Why the display is no longer this desktop's Xvfb's, or None while it is.

        Xvfb -displayfd takes the first number whose abstract socket is free and takes no lock
        file. Abstract sockets belong to a network namespace, so an Xvfb started in another
        one may take the same number, replace the socket file and remove it when it ends;
        an Xvfb that was killed leaves its socket file behind."""
        status = self.xvfb.poll()
        if status is not None:
            return f"its Xvfb ended with status {status}"
        path = f"/tmp/.X11-unix/X{self.display[1:]}"
        for address, name in (("\0" + path, "its abstract socket"), (path, path)):
            owner = _socket_owner(address)
            if owner != self.xvfb.pid:
                return f"{name} " + ("does not answer" if owner is None
                                      else f"is served by process {owner}, not by its Xvfb")
        return None

    def _replace_display(self, lost, when):
        if self.display_replaced:
            raise RuntimeError(f"display {self.display} was lost {when} ({lost}), and so "
                               "was the one started in place of another")
        self.display_replaced = True
        print(f"display {self.display} was lost {when} ({lost}); starting a new one",
              file=sys.stderr)
        old = self.xvfb
        # The old server runs on until the new one has its number, which is thus another.
        self._use_display(self._start_xvfb())
        self.processes.remove(self.xvfb)
        self.processes[self.processes.index(old)] = self.xvfb
        _end(old)
        self._display_hook("reported")
        lost = self._display_lost()
        if lost:
            raise RuntimeError(f"the display started in place of a lost one, {self.display}, "
                               f"was lost too ({lost})")

    def start_window_manager(self):
        prefs = os.path.join(self.tmp, "icewm")
        os.makedirs(prefs, exist_ok=True)
        with open(os.path.join(prefs, "preferences"), "w") as f:
            f.write("ShowTaskBar=1\nTaskBarShowTray=1\nTaskBarShowCPUStatus=0\n"
                    "TaskBarShowNetStatus=0\nTaskBarShowMEMStatus=0\nTaskBarShowClock=0\n"
                    "TaskBarShowMailboxStatus=0\nTaskBarShowStartMenu=0\n"
                    "TaskBarShowWindowListMenu=0\nTaskBarShowWorkspaces=0\n"
                    "ShowPopupsAbovePointer=0\nClickToFocus=1\nFocusOnAppRaise=1\n"
                    "RequestFocusOnAppRaise=1\n")
            # Later lines win.
            f.write("".join(f"{name}={value}\n" for name, value in self.preferences.items()))
        env = dict(self.env, ICEWM_PRIVCFG=prefs)
        log_path = os.path.join(self.tmp, "icewm.log")
        self._display_hook("before icewm")
        with open(log_path, "w") as log:
            self.window_manager = subprocess.Popen(["icewm"], env=env, stdout=log, stderr=log)
        self.processes.append(self.window_manager)

        if not self._await_window_manager("icewm", self.system_tray, log_path,
                                          "icewm's system tray did not show"):
            self.start_window_manager()

    def _await_window_manager(self, name, ready, log_path, failure):
        """Waits for the window manager just started to be `ready`, or to end, and says which.
        True once it is ready; False when it ended because the display was lost, which is then
        replaced (the caller starts it again); otherwise fails with `failure`, its state and
        what it said into `log_path`."""
        try:
            wait_until(lambda: self.window_manager.poll() is not None or ready(), timeout=60,
                       what=name)
        except AssertionError:
            pass
        status = self.window_manager.poll()
        if status is None and ready():
            return True
        lost = self._display_lost() if status is not None else None
        if lost:
            self.processes.remove(self.window_manager)
            self.window_manager = None
            self._replace_display(lost, f"before {name} could open it")
            return False
        with open(log_path, errors="replace") as log:
            said = log.read()[-2000:]
        state = "still runs" if status is None else f"ended with status {status}"
        raise AssertionError(f"{failure}; {name} {state}, and said: {said!r}")

    def stop_window_manager(self):
        if self.window_manager:
            self.window_manager.terminate()
            self.window_manager.wait(10)
            self.processes.remove(self.window_manager)
            self.window_manager = None

    def kill_window_manager(self):
        """Ends the window manager, and its tray, with SIGKILL, as a crash would."""
        if self.window_manager:
            self.window_manager.kill()
            self.window_manager.wait(10)
            self.processes.remove(self.window_manager)
            self.window_manager = None

    def run(self, command, check=True, **kwargs):
        return subprocess.run(command, env=self.env, check=check, capture_output=True,
                              text=True, **kwargs).stdout

    def ask(self, command, nothing_found=None):
        """The standard output of an X tool that reads windows (xwininfo, xprop, xdotool
        search). Raises WindowVanished when it failed because a window went away under it,
        DisplayLost when the display is gone, and CalledProcessError on any other failure;
        `nothing_found` is the status with which the tool says it found nothing."""
        result = subprocess.run(command, env=self.env, capture_output=True, text=True,
                                timeout=60)
        if result.returncode == 0:
            return result.stdout
        lost = self._display_lost()
        if lost:
            raise DisplayLost(f"display {self.display} was lost ({lost}) while "
                              f"{command[0]} read it")
        if _VANISHED.search(result.stderr):
            said = [line for line in result.stderr.splitlines() if _VANISHED.search(line)]
            raise WindowVanished(f"{command[0]}: {said[-1].strip()}")
        if result.returncode == nothing_found and not result.stderr.strip():
            return result.stdout
        raise subprocess.CalledProcessError(result.returncode, command, result.stdout,
                                            result.stderr)

    def walk(self, what, walk):
        """walk()'s result, a walk of the window tree, asked again from the start as long as a
        window goes away under it (WindowVanished), WALK_ATTEMPTS times at most."""
        for attempt in range(self.WALK_ATTEMPTS):
            if attempt:
                time.sleep(self.WALK_PAUSE)
            try:
                return walk()
            except WindowVanished as vanished:
                last = vanished
        raise RuntimeError(f"{what}: a window went away under each of {self.WALK_ATTEMPTS} "
                           f"walks of the window tree of {self.display}; the last one: {last}")

    def xdotool(self, *arguments):
        return self.run(["xdotool", *map(str, arguments)])

    def click(self, x, y, button=1):
        self.xdotool("mousemove", x, y)
        time.sleep(0.1)
        self.xdotool("click", button)

    def press(self, x, y, button=1):
        self.xdotool("mousemove", x, y)
        time.sleep(0.1)
        self.xdotool("mousedown", button)

    def release(self, button=1):
        self.xdotool("mouseup", button)

    def key(self, *keys):
        self.xdotool("key", "--delay", "60", *keys)

    def type(self, text):
        self.xdotool("type", "--delay", "30", text)

    def system_tray(self):
        """The window of icewm's system tray, or None while there is none."""
        return self.walk("the system tray", self._system_tray)

    def _system_tray(self):
        tree = self.ask(["xwininfo", "-root", "-tree"])
        tray = re.search(r"(0x[0-9a-f]+) \"SystemTray\"", tree)
        return int(tray.group(1), 16) if tray else None

    def tray_embeds(self, window):
        """True when the X window lies inside the window manager's system tray."""
        def embeds():
            tray = self._system_tray()
            if tray is None:
                return False
            # A tray gone meanwhile is looked for again.
            inside = self.ask(["xwininfo", "-id", hex(tray), "-tree"])
            return re.search(r"\b%s\b" % hex(window), inside) is not None
        return self.walk(f"window {hex(window)} in the system tray", embeds)

    def screenshot(self, path):
        subprocess.run(["import", "-window", "root", path], env=self.env, check=False,
                       capture_output=True)
        return path

    def geometry(self, window_id):
        """Absolute (x, y, width, height) of an X window, which must exist."""
        found = self.geometry_if_any(window_id)
        if found is None:
            raise LookupError(f"there is no window {window_id} on {self.display}")
        return found

    def geometry_if_any(self, window_id):
        """Absolute (x, y, width, height) of an X window, or None when it does not exist (any
        more): a walk leaves out a window it listed that has gone since."""
        try:
            info = self.ask(["xwininfo", "-id", str(window_id)])
        except WindowVanished:
            return None
        values = {}
        for line in info.splitlines():
            line = line.strip()
            for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
                if line.startswith(key + ":"):
                    values[key] = int(line.split(":")[1])
        return (values["Absolute upper-left X"], values["Absolute upper-left Y"],
                values["Width"], values["Height"])

    def pixels(self, x, y, width, height):
        """The (r, g, b) pixels of a screen rectangle, row by row."""
        shot = os.path.join(self.tmp, "pixels.png")
        self.screenshot(shot)
        text = subprocess.run(
            ["convert", shot, "-crop", f"{width}x{height}+{x}+{y}", "+repage", "-depth", "8",
             "txt:-"], capture_output=True, text=True, check=True).stdout
        result = []
        for line in text.splitlines()[1:]:
            colour = line.split("#", 1)[1][:6]
            result.append((int(colour[0:2], 16), int(colour[2:4], 16), int(colour[4:6], 16)))
        return result

    def selection(self, name="clipboard"):
        return subprocess.run(["xclip", "-o", "-selection", name], env=self.env,
                              capture_output=True, timeout=10).stdout

    def active_window(self):
        """The X window the window manager has made active, or None."""
        result = subprocess.run(["xdotool", "getactivewindow"], env=self.env,
                                capture_output=True, text=True)
        return int(result.stdout) if result.returncode == 0 and result.stdout.strip() else None

    def wait_windows(self, name, count, timeout=15):
        """The visible top-level windows titled `name`, once there are `count` of them: a
        window the program reports shown may not be mapped by the window manager yet."""
        return wait_until(lambda: (lambda ids: ids if len(ids) == count else None)(
            self.window_ids(name)) if count else not self.window_ids(name),
            timeout=timeout, what=f"{count} window(s) titled {name!r} on screen")

    def window_ids(self, name):
        """Visible top-level windows whose title is exactly `name`."""
        return self.walk(f"windows titled {name!r}", lambda: self.search("--name", f"^{name}$"))

    def search(self, *criteria):
        """One `xdotool search --onlyvisible` with the criteria: the windows found. A part of a
        walk: raises WindowVanished when a window went away under it."""
        found = self.ask(["xdotool", "search", "--onlyvisible", *criteria], nothing_found=1)
        return [int(w) for w in found.split()]

    def close(self):
        for process in reversed(self.processes):
            _end(process)
        self.processes = []
        shutil.rmtree(self.tmp, ignore_errors=True)


def classify(pixels):
    """'red', 'green' or 'none' by the strongly coloured pixels among `pixels`."""
    red = sum(1 for r, g, b in pixels if r > 170 and g < 90 and b < 90)
    green = sum(1 for r, g, b in pixels if g > 130 and r < 100 and b < 120)
    if red > 20 and red > 3 * green:
        return "red"
    if green > 20 and green > 3 * red:
        return "green"
    return "none"


NAMESPACE_PREFIX = "tavrolin-"


def sweep_namespaces():
    """Deletes the namespaces that a killed earlier run of the suite left: those named
    tavrolin-<pid>-<n> whose <pid> no longer runs. Others' namespaces, and those of runs still
    going, are left alone."""
    listing = subprocess.run(["ip", "netns", "list"], capture_output=True, text=True).stdout
    for line in listing.splitlines():
        name = line.split()[0] if line.split() else ""
        match = re.fullmatch(re.escape(NAMESPACE_PREFIX) + r"(\d+)-(\d+)", name)
        if not match or _alive(int(match.group(1))):
            continue
        subprocess.run(["ip", "netns", "del", name], check=False, capture_output=True)
        print(f"removed namespace {name}, left by an earlier run", file=sys.stderr)


def _alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    except PermissionError:
        return True
    return True


class Namespace:
    """A network namespace of the test's own, with a veth pair and a real ARP table.

    The neighbour entries are permanent, with documentation addresses; nothing is sent."""

    counter = 0
    swept = False

    def __init__(self):
        require_root()
        if not Namespace.swept:
            Namespace.swept = True
            sweep_namespaces()
        Namespace.counter += 1
        self.name = f"{NAMESPACE_PREFIX}{os.getpid()}-{Namespace.counter}"
        added = subprocess.run(["ip", "netns", "add", self.name], capture_output=True,
                               text=True)
        if added.returncode != 0:
            raise unittest.SkipTest("network namespaces are not available here: "
                                    + (added.stderr.strip() or f"ip netns add ended with "
                                       f"status {added.returncode}"))
        # A set-up that fails part-way leaves no namespace behind.
        try:
            self.ip("link", "add", "tv0", "type", "veth", "peer", "name", "tv1")
            self.ip("link", "set", "tv0", "up")
            self.ip("addr", "add", "192.0.2.1/24", "dev", "tv0")
        except BaseException:
            self.close()
            raise

    def ip(self, *arguments):
        subprocess.run(["ip", "netns", "exec", self.name, "ip", *arguments], check=True,
                       capture_output=True)

    def add(self, address, hardware):
        self.ip("neigh", "add", address, "lladdr", hardware, "dev", "tv0", "nud", "permanent")

    def add_many(self, entries):
        """Adds permanent entries, (address, hardware) pairs, with one `ip -batch` run.

        Addresses may lie outside the veth's subnet: the table takes them all the same."""
        batch = "".join(f"neigh add {address} lladdr {hardware} dev tv0 nud permanent\n"
                        for address, hardware in entries)
        subprocess.run(["ip", "netns", "exec", self.name, "ip", "-batch", "-"], input=batch,
                       text=True, check=True, capture_output=True)

    def remove(self, address):
        self.ip("neigh", "del", address, "dev", "tv0")

    def prefix(self):
        return ["ip", "netns", "exec", self.name]

    def close(self):
        subprocess.run(["ip", "netns", "del", self.name], check=False)


def fake_tools(folder, tools):
    """Writes executable scripts into folder: tools maps a name to its shell body."""
    os.makedirs(folder, exist_ok=True)
    for name, body in tools.items():
        path = os.path.join(folder, name)
        with open(path, "w") as f:
            f.write("#!/bin/sh\n" + body + "\n")
        os.chmod(path, 0o755)
    return folder


def url_recorder(folder):
    """A URL opener that records each URL it is given, one per line.

    Returns (bin folder to put first in PATH, log file)."""
    log = os.path.join(folder, "opened-urls.log")
    body = f'for url in "$@"; do printf "%s\\n" "$url" >> "{log}"; done'
    tools = {name: body for name in ("xdg-open", "x-www-browser", "sensible-browser",
                                      "www-browser", "gio", "kde-open", "gnome-open")}
    return fake_tools(os.path.join(folder, "opener-bin"), tools), log


class Program:
    """The real program, started from the bundle on a desktop."""

    def __init__(self, desktop, namespace=None, env=None, path_prefix=None, as_user=None,
                 bundle=None, command=None, own_group=False, stderr=None):
        """`own_group` starts the program in a process group of its own, as a shell starts a
        job: a signal to that group is what a terminal sends on Ctrl+C or hang-up. `stderr`
        replaces the log as the program's standard error."""
        self.desktop = desktop
        self.inspect_path = os.path.join(desktop.tmp, f"inspect-{time.monotonic_ns()}.json")
        self.log_path = os.path.join(desktop.tmp, f"program-{time.monotonic_ns()}.log")
        program_env = dict(desktop.env, TAVROLIN_INSPECT=self.inspect_path)
        if path_prefix:
            program_env["PATH"] = path_prefix + ":" + program_env.get("PATH", "/usr/bin:/bin")
        program_env.update(env or {})
        command = list(command or [executable(bundle)])  # the command must exec the program
        if as_user:
            command = ["setpriv", f"--reuid={as_user}", f"--regid={as_user}",
                       "--clear-groups", "--"] + command
        if namespace:
            command = namespace.prefix() + command
        self.log = open(self.log_path, "w")
        self.ready = False
        self.started = time.monotonic()
        self.process = subprocess.Popen(command, env=program_env, stdout=self.log,
                                        stderr=subprocess.STDOUT if stderr is None else stderr,
                                        start_new_session=own_group)

    @property
    def pid(self):
        return self.process.pid

    def running(self):
        return self.process.poll() is None

    def output(self):
        if not self.log.closed:
            self.log.flush()
        with open(self.log_path) as f:
            return f.read()

    def inspect(self, timeout=10.0):
        """The program's snapshot of its windows and status item, as a dict."""
        if not self.ready:
            # The program writes a first snapshot once it answers SIGUSR1; before that the
            # signal would end it.
            wait_until(lambda: os.path.exists(self.inspect_path), timeout=timeout,
                       interval=0.05, what="the program to start")
            self.ready = True
        os.remove(self.inspect_path)
        target = self._target_pid()
        os.kill(target, signal.SIGUSR1)

        def read():
            with open(self.inspect_path) as f:
                return json.load(f)
        return wait_until(read, timeout=timeout, interval=0.05, what="the program's snapshot")

    def _target_pid(self):
        # Under `ip netns exec` or setpriv the program replaces the wrapper (exec), so the
        # child's pid is the program's.
        return self.process.pid

    def window(self, full_name, snapshot=None):
        snapshot = snapshot or self.inspect()
        for window in snapshot["windows"]:
            if window["name"] == full_name:
                return window
        return None

    def control(self, full_name, control_name, snapshot=None):
        window = self.window(full_name, snapshot)
        if not window:
            return None
        for control in window["controls"]:
            if control["name"] == control_name:
                return control
        return None

    def status_item(self, snapshot=None):
        return (snapshot or self.inspect()).get("statusItem", {})

    def icon_colour(self):
        """The status item's colour as the screen shows it: 'red', 'green' or 'none'."""
        window = self.status_item().get("x11", 0)
        if not window:
            return None
        x, y, width, height = self.desktop.geometry(window)
        return classify(self.desktop.pixels(x, y, width, height))

    def click_icon(self, button=1):
        window = self.status_item()["x11"]
        x, y, width, height = self.desktop.geometry(window)
        self.desktop.click(x + width // 2, y + height // 2, button)

    def open_status_menu(self, attempts=3, timeout=8):
        """Clicks the icon until the program reports its status menu open."""
        for attempt in range(attempts):
            self.click_icon()
            try:
                return wait_until(lambda: self.status_item().get("menuOpen"), timeout=timeout,
                                  what="the status menu")
            except AssertionError:
                if attempt == attempts - 1:
                    raise

    def choose_from_status_menu(self, position):
        """Opens the status menu with a click on the icon and, once the program reports it
        open, chooses the entry at `position` (1-based, separators counted) with the keyboard."""
        entries = ["About", "Donate", None, "Log", None, "Quit"]
        self.open_status_menu()
        downs = sum(1 for entry in entries[:position] if entry)
        self.desktop.key(*(["Down"] * downs), "Return")

    def stop(self, timeout=10):
        if self.running():
            self.process.send_signal(signal.SIGTERM)
        try:
            return self.process.wait(timeout)
        finally:
            self.log.close()

    def wait(self, timeout=10):
        return self.process.wait(timeout)

    def kill(self):
        if self.running():
            self.process.kill()
            self.process.wait(10)
        self.log.close()


class DesktopTestCase(unittest.TestCase):
    """Starts a fresh desktop for each test and keeps a screenshot of its end state."""

    window_manager = True
    window_manager_preferences = None

    def setUp(self):
        self.desktop = Desktop(window_manager=self.window_manager,
                               preferences=self.window_manager_preferences)
        self.addCleanup(self.desktop.close)
        self.programs = []
        self.addCleanup(self._stop_programs)
        self.addCleanup(self._keep_screenshot)

    def start(self, **kwargs):
        program = Program(self.desktop, **kwargs)
        self.programs.append(program)
        return program

    def namespace(self):
        namespace = Namespace()
        self.addCleanup(namespace.close)
        return namespace

    def tmpdir(self):
        return tempfile.mkdtemp(dir=self.desktop.tmp)

    def arp_listing(self, text):
        """(listing, PATH prefix): an `arp` that prints the file `listing`, which holds `text`
        first; the test changes the ARP table by writing that file."""
        folder = self.tmpdir()
        listing = os.path.join(folder, "listing")
        with open(listing, "w") as f:
            f.write(text)
        return listing, fake_tools(os.path.join(folder, "bin"), {"arp": f'cat "{listing}"'})

    def other_application(self, title, x, y, width, height):
        """Another application's window at the given place, once on screen: the returned
        object holds its `window`, the `keys` file where the keys it gets are written, and its
        `process`."""
        keys = os.path.join(self.tmpdir(), "keys")
        process = subprocess.Popen(
            [sys.executable, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                          "key_recorder.py"), title, keys,
             *map(str, (x, y, width, height))], env=self.desktop.env)
        self.addCleanup(process.wait, 10)
        self.addCleanup(process.kill)
        window = wait_until(lambda: self.desktop.window_ids(title),
                            what="the other application's window")[0]
        return types.SimpleNamespace(window=window, keys=keys, process=process)

    def _keep_screenshot(self):
        name = self.id().split(".", 1)[-1].replace(".", "-")
        self.desktop.screenshot(os.path.join(artifacts_dir(), name + ".png"))

    def _stop_programs(self):
        for program in self.programs:
            if program.running():
                program.kill()
            program.log.close()
            for line in program.output().splitlines()[-20:]:
                print(f"[program {program.pid}] {line}", file=sys.stderr)


def build_settings():
    """The values the build gave the program (version numbers, publisher's values), read from
    the generated BuildSettings.h of the build folder."""
    settings = {}
    with open(os.path.join(ARGS.build, "generated", "app", "BuildSettings.h")) as f:
        for line in f:
            parts = line.split(None, 2)
            if len(parts) == 3 and parts[0] == "#define":
                value = parts[2].strip()
                settings[parts[1]] = json.loads(value) if value.startswith('"') else int(value)
    return settings


def content_area(program, full_name, snapshot=None):
    """The screen rectangle of a shown window's content area, as the program reports it, with
    the names of the controls whose text would not fit: {"x", "y", "width", "height",
    "overflowing"}; None while the window is not shown."""
    return (snapshot or program.inspect()).get("contentAreas", {}).get(full_name)


def opened_urls(log, expected, settle=1.0, timeout=10.0):
    """The URLs recorded by url_recorder's opener, once `expected` have come and nothing more
    came during `settle` seconds."""
    def read():
        if not os.path.exists(log):
            return []
        with open(log) as f:
            return f.read().splitlines()
    if expected:
        wait_until(lambda: len(read()) >= expected, timeout=timeout,
                   what=f"{expected} URL(s) at the opener")
    time.sleep(settle)
    return read()


class XConnection:
    """A connection of the test's own to the X server, for questions that must be answered
    faster than a tool can start (for example while a program ends). X errors, such as a
    window that no longer exists, are ignored: the query then answers False."""

    _error_handler = None

    def __init__(self, display):
        import ctypes
        self.ctypes = ctypes
        self.xlib = ctypes.CDLL("libX11.so.6")
        self.xlib.XOpenDisplay.restype = ctypes.c_void_p
        self.xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.xlib.XFree.argtypes = [ctypes.c_void_p]
        self.xlib.XQueryTree.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p),
            ctypes.POINTER(ctypes.c_uint)]
        if XConnection._error_handler is None:
            handler_type = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
            XConnection._error_handler = handler_type(lambda connection, event: 0)
            self.xlib.XSetErrorHandler.argtypes = [handler_type]
            self.xlib.XSetErrorHandler(XConnection._error_handler)
        self.connection = self.xlib.XOpenDisplay(display.encode())
        if not self.connection:
            raise RuntimeError(f"cannot open display {display}")

    def parent(self, window):
        """The window's parent, or None when the window does not exist."""
        c = self.ctypes
        root, parent, children, count = c.c_ulong(), c.c_ulong(), c.c_void_p(), c.c_uint()
        if not self.xlib.XQueryTree(self.connection, window, c.byref(root), c.byref(parent),
                                    c.byref(children), c.byref(count)):
            return None
        if children:
            self.xlib.XFree(children)
        return parent.value if parent.value != root.value else 0

    def lies_inside(self, window, ancestor):
        """True when `window` exists and lies (at any depth) inside `ancestor`."""
        for _ in range(64):
            window = self.parent(window)
            if not window:
                return False
            if window == ancestor:
                return True
        return False

    def close(self):
        if self.connection:
            self.xlib.XCloseDisplay(self.connection)
            self.connection = None


def keyboard_focus(desktop):
    """(X input focus, _NET_ACTIVE_WINDOW) on `desktop`, as window ids (0 for none)."""
    def ask(command):
        out = desktop.run(["xdotool", command], check=False).strip()
        return int(out) if out.isdigit() else 0
    return ask("getwindowfocus"), ask("getactivewindow")


def stacking(desktop):
    """Top-level client windows from the bottom of the stack to its top, as the X server holds
    them: each frame the window manager put on the root counts for the client windows inside."""
    tree = desktop.walk("the stacking order",
                        lambda: desktop.ask(["xwininfo", "-root", "-tree"]))
    lines = [line for line in tree.splitlines()
             if line.split() and line.split()[0].startswith("0x")]
    top_level = min(len(line) - len(line.lstrip()) for line in lines)
    order = []
    for line in lines:
        if len(line) - len(line.lstrip()) == top_level:
            order.append([])  # a child of the root; xwininfo lists the topmost first
        order[-1].append(int(line.split()[0], 16))
    return list(reversed(order))


def stacked_above(desktop, upper, lower):
    """True when the X server stacks `upper`'s frame above `lower`'s."""
    where = {}
    for position, frame in enumerate(stacking(desktop)):
        for window in frame:
            where.setdefault(window, position)
    return upper in where and lower in where and where[upper] > where[lower]


def lower_window(desktop, window):
    """Asks the window manager to put `window` at the bottom of the stack, as a click on its
    frame's lower button does: unlike raising another window, this moves no focus."""
    import ctypes
    xlib = ctypes.CDLL("libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XLowerWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    connection = xlib.XOpenDisplay(desktop.display.encode())
    if not connection:
        raise RuntimeError(f"cannot open display {desktop.display}")
    try:
        xlib.XLowerWindow(connection, window)
        xlib.XSync(connection, 0)
    finally:
        xlib.XCloseDisplay(connection)


def _cardinals(desktop, window, name):
    out = desktop.ask(["xprop"] + (["-id", str(window)] if window else ["-root"]) + [name])
    return [int(value) for value in re.findall(r"\d+", out.split("=", 1)[1])] if "=" in out else []


def frame_extents(desktop, window):
    """(left, right, top, bottom) of the frame the window manager put around `window`."""
    values = _cardinals(desktop, window, "_NET_FRAME_EXTENTS")
    return tuple(values) if len(values) == 4 else (0, 0, 0, 0)


def work_area(desktop):
    """(x, y, width, height) of the screen's area that no panel or taskbar takes."""
    values = _cardinals(desktop, None, "_NET_WORKAREA")
    if len(values) < 4:
        raise AssertionError("the window manager sets no work area")
    return tuple(values[:4])


class ManagedWindowWatcher:
    """Sees every window the window manager takes in (reparents into a frame of its own) from
    start() to stop(), however short its stay on the screen: a connection of its own selects
    the root's substructure events, read on a thread as they come."""

    REPARENT_NOTIFY = 21
    SUBSTRUCTURE_NOTIFY_MASK = 1 << 19

    def __init__(self, display):
        import threading
        self.display = display
        self.reparented = []
        self.stopping = threading.Event()
        self.started = threading.Event()
        self.thread = threading.Thread(target=self._watch)

    def start(self):
        self.thread.start()
        if not self.started.wait(10):
            raise RuntimeError("the window watcher did not start")

    def stop(self):
        """The client windows taken in meanwhile, in order."""
        self.stopping.set()
        self.thread.join(10)
        return list(self.reparented)

    def _watch(self):
        import ctypes as c
        xlib = c.CDLL("libX11.so.6")
        xlib.XOpenDisplay.restype = c.c_void_p
        xlib.XOpenDisplay.argtypes = [c.c_char_p]
        xlib.XDefaultRootWindow.restype = c.c_ulong
        xlib.XDefaultRootWindow.argtypes = [c.c_void_p]
        xlib.XSelectInput.argtypes = [c.c_void_p, c.c_ulong, c.c_long]
        xlib.XSync.argtypes = [c.c_void_p, c.c_int]
        xlib.XPending.argtypes = [c.c_void_p]
        xlib.XNextEvent.argtypes = [c.c_void_p, c.c_void_p]
        xlib.XCloseDisplay.argtypes = [c.c_void_p]
        connection = xlib.XOpenDisplay(self.display.encode())
        if not connection:
            return
        try:
            root = xlib.XDefaultRootWindow(connection)
            xlib.XSelectInput(connection, root, self.SUBSTRUCTURE_NOTIFY_MASK)
            xlib.XSync(connection, 0)
            self.started.set()
            event = (c.c_ulong * 24)()  # an XEvent: 24 longs
            while not self.stopping.is_set() or xlib.XPending(connection):
                if not xlib.XPending(connection):
                    time.sleep(0.002)
                    continue
                xlib.XNextEvent(connection, event)
                # XReparentEvent: type, serial, send_event, display, event, window, parent;
                # a window given back to the root is leaving the window manager.
                if event[0] & 0xFFFFFFFF == self.REPARENT_NOTIFY and event[6] != root:
                    self.reparented.append(event[5])
        finally:
            xlib.XCloseDisplay(connection)

def cursor_image(display):
    """The pointer's cursor as the X server shows it now: (name, width, height, pixels), read
    with the XFixes extension."""
    import ctypes

    class XFixesCursorImage(ctypes.Structure):
        _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short),
                    ("width", ctypes.c_ushort), ("height", ctypes.c_ushort),
                    ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                    ("cursor_serial", ctypes.c_ulong),
                    ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                    ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]

    xlib = ctypes.CDLL("libX11.so.6")
    xfixes = ctypes.CDLL("libXfixes.so.3")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xlib.XFree.argtypes = [ctypes.c_void_p]
    xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(XFixesCursorImage)
    xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
    connection = xlib.XOpenDisplay(display.encode())
    if not connection:
        raise RuntimeError(f"cannot open display {display}")
    try:
        image = xfixes.XFixesGetCursorImage(connection)
        if not image:
            raise RuntimeError("XFixes gave no cursor image")
        cursor = image.contents
        pixels = tuple(cursor.pixels[i] & 0xFFFFFFFF for i in range(cursor.width * cursor.height))
        result = ((cursor.name or b"").decode(), cursor.width, cursor.height, pixels)
        xlib.XFree(image)
        return result
    finally:
        xlib.XCloseDisplay(connection)


def under_ci():
    """True where CI runs the tests (CI=true): there a test that cannot run fails."""
    return os.environ.get("CI", "").lower() in ("true", "1", "yes")


def _skip_record():
    """The file in the build folder that names why this test file was skipped; ./scripts/test
    lists them all at its end."""
    name = "desktop_" + os.path.splitext(os.path.basename(sys.argv[0]))[0]
    return os.path.join(ARGS.build, "desktop-skipped", name)


def _cannot_run(skipped):
    """Ends a test file that could not run, or not all of it; `skipped` pairs what could not
    run with why. Under CI the file fails and names what is missing; elsewhere it is skipped,
    and the reasons are kept for ./scripts/test."""
    lines = [f"{what}: {reason}" for what, reason in skipped]
    if under_ci():
        for line in lines:
            print(f"FAILED: cannot run under CI: {line}", file=sys.stderr)
        sys.exit(1)
    for line in lines:
        print(f"skipped: {line}", file=sys.stderr)
    os.makedirs(os.path.dirname(_skip_record()), exist_ok=True)
    with open(_skip_record(), "w") as f:
        f.write("; ".join(dict.fromkeys(reason for _, reason in skipped)) + "\n")
    sys.exit(SKIP_CODE)


def main():
    global ARGS
    ARGS, rest = _parse_args()
    if os.path.exists(_skip_record()):
        os.remove(_skip_record())
    if not shutil.which("Xvfb"):
        _cannot_run([(os.path.basename(sys.argv[0]), "Xvfb is not installed")])
    program = unittest.main(module="__main__", argv=[sys.argv[0], "-v", *rest], exit=False)
    result = program.result
    if not result.wasSuccessful():
        sys.exit(1)
    if result.skipped:
        # A file with skipped cases reports "Skipped" to CTest, never "Passed".
        _cannot_run([(test.id(), reason) for test, reason in result.skipped])
    sys.exit(0)
