"""./scripts/run as a user meets it: what it says without a display or a tray, what it installs,
how it builds, and what it says without root or sudo; and, for real, that it builds and starts
the program on a desktop with a tray.

Most cases run a copy of the scripts folder, with recording stand-ins for the package tools
and for cmake in front of PATH: each call is written to a log, so the log shows whether
anything was installed or built. The stand-in cmake fails at `--build`, so nothing is started.
The real run builds a copy of the source tree, so the checkout's own build-run/ is untouched."""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BUILD_FAILS = 3  # the stand-in cmake's exit status at --build
TEST_ONLY = {"xvfb", "icewm", "xdotool", "xclip", "imagemagick", "libgtest-dev", "x11-apps",
             "desktop-file-utils", "clang-format"}
BUILD_AND_RUN = {"cmake", "ninja-build", "qt6-base-dev", "qt6-qpa-plugins", "net-tools",
                 "xdg-utils", "libxcb-res0-dev"}


class ScriptRun:
    """A copy of the scripts and the stand-in tools, in a folder anyone may read."""

    def __init__(self, installed):
        self.folder = tempfile.mkdtemp(prefix="tavrolin-run-script-")
        os.chmod(self.folder, 0o777)
        shutil.copytree(os.path.join(SOURCE, "scripts"), os.path.join(self.folder, "scripts"))
        self.log = os.path.join(self.folder, "calls.log")
        record = f'echo "${{0##*/}} $*" >> "{self.log}"'
        tools = {
            "cmake": record + f'\n[ "$1" = --build ] && exit {BUILD_FAILS}\nexit 0',
            "ninja": record + f"\nexit {BUILD_FAILS}",
            "apt-get": record,
            "sudo": record + '\nexec "$@"',
            "dpkg-query": 'printf "install ok installed"' if installed else "exit 1",
        }
        self.bin = desktop.fake_tools(os.path.join(self.folder, "bin"), tools)
        for path in (self.folder, self.bin):
            os.chmod(path, 0o777)

    def run(self, env, user=None, path=None):
        """Runs scripts/run: (exit status, lines of output, recorded calls, seconds)."""
        env = dict(env, PATH=path or self.bin + ":" + os.environ.get("PATH", "/usr/bin:/bin"))
        command = [os.path.join(self.folder, "scripts", "run")]
        if user is not None:
            command = [shutil.which("setpriv"), f"--reuid={user}", f"--regid={user}",
                       "--clear-groups", "--"] + command
        started = time.monotonic()
        result = subprocess.run(command, env=env, capture_output=True, text=True, timeout=120,
                                cwd=self.folder)
        elapsed = time.monotonic() - started
        calls = []
        if os.path.exists(self.log):
            with open(self.log) as f:
                calls = f.read().splitlines()
        lines = (result.stdout + result.stderr).strip().splitlines()
        return result.returncode, lines, calls, elapsed

    def close(self):
        shutil.rmtree(self.folder, ignore_errors=True)


def session_env(**changes):
    env = {key: value for key, value in os.environ.items()
           if key not in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                          "XDG_RUNTIME_DIR")}
    env.update(changes)
    return env


class WithoutDisplay(unittest.TestCase):
    def test_without_a_display_it_says_so_in_one_line_before_installing_or_building(self):
        script = ScriptRun(installed=False)
        self.addCleanup(script.close)
        status, lines, calls, elapsed = script.run(session_env())
        self.assertNotEqual(status, 0)
        self.assertEqual(len(lines), 1, lines)
        self.assertIn("DISPLAY", lines[0])
        self.assertEqual(calls, [])  # no package tool, no cmake
        self.assertFalse(os.path.exists(os.path.join(script.folder, "build-run")))
        self.assertLess(elapsed, 5)


class OnADesktop(desktop.DesktopTestCase):
    def script(self, installed):
        script = ScriptRun(installed)
        self.addCleanup(script.close)
        return script

    def test_an_unusable_display_or_no_tray_is_named_in_one_line_before_building(self):
        cases = [
            ("a display that cannot be opened", ":4242", "cannot open the display :4242"),
            ("a display without a tray", None, "no system tray"),
        ]
        self.desktop.stop_window_manager()
        for what, display, words in cases:
            with self.subTest(what):
                script = self.script(installed=True)
                env = session_env(DISPLAY=display or self.desktop.display,
                                  XDG_RUNTIME_DIR=self.desktop.tmp)
                status, lines, calls, _ = script.run(env)
                self.assertNotEqual(status, 0)
                self.assertEqual(len(lines), 1, lines)
                self.assertIn(words, lines[0])
                self.assertEqual([call for call in calls if call.startswith(("cmake", "ninja"))],
                                 [])

    def test_it_installs_only_what_building_and_running_need_and_builds_without_werror(self):
        script = self.script(installed=False)
        env = session_env(DISPLAY=self.desktop.display, XDG_RUNTIME_DIR=self.desktop.tmp)
        status, lines, calls, _ = script.run(env)
        self.assertEqual(status, BUILD_FAILS, lines)
        installs = [call.split()[1:] for call in calls if call.startswith("apt-get install")]
        self.assertEqual(len(installs), 1, calls)
        packages = {word for word in installs[0] if not word.startswith("-")}
        self.assertEqual(packages & TEST_ONLY, set())
        self.assertLessEqual(BUILD_AND_RUN, packages)
        builds = [call for call in calls if call.startswith("cmake")]
        self.assertEqual(len(builds), 2, calls)
        configure = builds[0].split()
        self.assertIn("-DTAVROLIN_WERROR=OFF", configure)
        self.assertIn("-DTAVROLIN_BUILD_TESTS=OFF", configure)
        self.assertEqual(builds[1].split()[1], "--build")
        # Installing came before building.
        self.assertLess(calls.index(next(c for c in calls if c.startswith("apt-get install"))),
                        calls.index(builds[0]))

    def test_without_root_or_sudo_it_prints_the_one_apt_get_line_to_run(self):
        script = self.script(installed=False)
        # Only what the scripts need before they install anything, and no sudo.
        os.remove(os.path.join(script.bin, "sudo"))
        for tool in ("bash", "dirname", "grep", "id"):
            os.symlink(shutil.which(tool), os.path.join(script.bin, tool))
        env = session_env(DISPLAY=self.desktop.display)
        user = 65534 if os.geteuid() == 0 else None
        status, lines, calls, _ = script.run(env, user=user, path=script.bin)
        self.assertNotEqual(status, 0)
        commands = [line for line in lines if line.startswith("apt-get install")]
        self.assertEqual(len(commands), 1, lines)
        packages = {word for word in commands[0].split()[2:] if not word.startswith("-")}
        self.assertLessEqual(BUILD_AND_RUN, packages)
        self.assertEqual(packages & TEST_ONLY, set())
        self.assertEqual(calls, [])  # nothing installed, nothing built
        self.assertLessEqual(len(lines), 2, lines)


class RealRun(desktop.DesktopTestCase):
    def test_it_builds_and_starts_the_program_whose_icon_reaches_the_tray(self):
        desktop.require_root()
        copy = os.path.join(self.tmpdir(), "tavrolin")
        top_level = set(os.listdir(SOURCE))
        shutil.copytree(SOURCE, copy, symlinks=True, ignore=lambda folder, names: [
            name for name in names if folder == SOURCE and name in top_level
            and (name.startswith("build") or name == ".git")])
        namespace = self.namespace()
        namespace.add("192.0.2.10", "02:00:5e:00:53:01")
        # The script ends by replacing itself with the program.
        program = self.start(namespace=namespace,
                             command=[os.path.join(copy, "scripts", "run")])

        def placed():
            if not program.running():
                return "ended"
            return program.status_item().get("x11")
        placed = desktop.wait_until(placed, timeout=1200, interval=1,
                                    what="the built program's icon in the tray")
        self.assertNotEqual(placed, "ended", program.output()[-3000:])
        desktop.wait_until(lambda: program.icon_colour() == "green", timeout=10,
                           what="a green icon")
        self.assertTrue(os.path.exists(os.path.join(copy, "build-run", "CMakeCache.txt")))
        self.assertEqual(program.stop(), 0)


if __name__ == "__main__":
    desktop.main()
