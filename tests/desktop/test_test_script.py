"""./scripts/test as a new user meets it on a machine with nothing installed: it asks for every
package the tests use before it builds anything; its last line names the desktop test files
that were skipped and why, and its status stays the tests'. And the harness's side of it: a
test file that cannot run is skipped with its reason kept for that line, and fails under CI.

The script runs from a copy of the scripts folder with recording stand-ins for the package
tools, cmake and ctest in front of PATH, as in test_run_script.py."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
INSTALL_FAILS = 100  # apt-get's status when it cannot install

# What the tests run or build with, and the Debian package that provides it.
PROVIDED_BY = {
    "Xvfb": "xvfb",
    "icewm": "icewm",
    "xdotool": "xdotool",
    "xclip": "xclip",
    "xprop": "x11-utils",
    "xwininfo": "x11-utils",
    "xmessage": "x11-utils",
    "import": "imagemagick",
    "convert": "imagemagick",
    "libXfixes.so.3": "libxfixes3",
    "ip": "iproute2",
    "setpriv": "util-linux",
    "unshare": "util-linux",
    "mount": "mount",
    "xfce4-panel": "xfce4-panel",
    "xfwm4": "xfwm4",
    "xfconf-query": "xfconf",
    "dbus-daemon": "dbus-daemon",
    "dbus-send": "dbus-bin",
    "desktop-file-validate": "desktop-file-utils",
    "clang-format": "clang-format",
    "gtest/gtest.h": "libgtest-dev",
}


class ScriptCopy:
    """A copy of the scripts with stand-ins for the tools they call; each call is logged."""

    def __init__(self, tools):
        self.folder = tempfile.mkdtemp(prefix="tavrolin-test-script-")
        shutil.copytree(os.path.join(SOURCE, "scripts"), os.path.join(self.folder, "scripts"))
        self.log = os.path.join(self.folder, "calls.log")
        record = f'echo "${{0##*/}} $*" >> "{self.log}"\n'
        self.bin = desktop.fake_tools(os.path.join(self.folder, "bin"),
                                      {name: record + body for name, body in tools.items()})

    def run(self, **env):
        """Runs scripts/test: (exit status, lines of output, recorded calls)."""
        env = dict(os.environ, PATH=self.bin + ":" + os.environ.get("PATH", "/usr/bin:/bin"),
                   **env)
        env.pop("CI", None)
        result = subprocess.run([os.path.join(self.folder, "scripts", "test")], env=env,
                                capture_output=True, text=True, timeout=60, cwd=self.folder)
        calls = []
        if os.path.exists(self.log):
            with open(self.log) as f:
                calls = f.read().splitlines()
        return result.returncode, (result.stdout + result.stderr).splitlines(), calls

    def close(self):
        shutil.rmtree(self.folder, ignore_errors=True)


class TestScript(unittest.TestCase):
    def copy(self, tools):
        script = ScriptCopy(tools)
        self.addCleanup(script.close)
        return script

    def test_on_a_bare_machine_it_asks_for_every_package_the_tests_use_before_building(self):
        script = self.copy({
            "dpkg-query": "exit 1",  # nothing is installed
            "apt-get": f'[ "$1" = install ] && exit {INSTALL_FAILS}\nexit 0',
            "sudo": 'exec "$@"',
            "cmake": "exit 3",
            "ctest": "exit 3",
        })
        status, lines, calls = script.run()
        self.assertEqual(status, INSTALL_FAILS, lines)
        installs = [call.split()[1:] for call in calls if call.startswith("apt-get install")]
        self.assertEqual(len(installs), 1, calls)
        asked = {word for word in installs[0] if not word.startswith("-")}
        missing = {tool: package for tool, package in PROVIDED_BY.items()
                   if package not in asked}
        self.assertEqual(missing, {}, f"asked for: {sorted(asked)}")
        self.assertEqual([call for call in calls if call.startswith(("cmake", "ctest"))], [])

    def test_its_last_line_names_the_skipped_files_and_it_ends_with_the_tests_status(self):
        # The stand-in ctest skips two desktop files, as the harness would, and ends with
        # `status` for them; a record left by an earlier run is not listed.
        desktop_run = ('case "$*" in *"-L desktop"*)\n'
                       "  mkdir -p build/desktop-skipped\n"
                       "  echo 'Xvfb is not installed' > build/desktop-skipped/desktop_test_a\n"
                       "  echo 'needs root; no lrelease' > build/desktop-skipped/desktop_test_b\n"
                       "  exit $DESKTOP_STATUS;;\nesac")
        for status in (0, 8):
            with self.subTest(desktop_status=status):
                script = self.copy({
                    "dpkg-query": 'printf "install ok installed"',
                    "cmake": "exit 0",
                    "ctest": desktop_run,
                })
                os.makedirs(os.path.join(script.folder, "build", "desktop-skipped"))
                with open(os.path.join(script.folder, "build", "desktop-skipped",
                                       "desktop_test_old"), "w") as f:
                    f.write("from an earlier run\n")
                ended, lines, calls = script.run(DESKTOP_STATUS=str(status))
                self.assertEqual(ended, status, lines)
                self.assertEqual(lines[-1], "skipped: desktop_test_a (Xvfb is not installed), "
                                 "desktop_test_b (needs root; no lrelease)")
                self.assertEqual(len([line for line in lines if "skipped" in line]), 1, lines)


class HarnessSkips(unittest.TestCase):
    """A test file run through the harness, where it cannot run."""

    SKIPPING = ("import sys, unittest\n"
                f"sys.path.insert(0, {os.path.dirname(os.path.abspath(__file__))!r})\n"
                "import desktop\n"
                "class T(unittest.TestCase):\n"
                "    def test_needs_a_namespace(self):\n"
                "        raise unittest.SkipTest('no network namespaces here')\n"
                "    def test_runs(self):\n"
                "        pass\n"
                "desktop.main()\n")

    def run_file(self, path, ci, search_path):
        build = tempfile.mkdtemp(prefix="tavrolin-harness-")
        self.addCleanup(shutil.rmtree, build, ignore_errors=True)
        env = dict(os.environ, PATH=search_path)
        env.pop("CI", None)
        if ci:
            env["CI"] = "true"
        result = subprocess.run([sys.executable, path, "--bundle", desktop.ARGS.bundle,
                                 "--build", build], env=env, capture_output=True, text=True,
                                timeout=120)
        record = os.path.join(build, "desktop-skipped",
                              "desktop_" + os.path.splitext(os.path.basename(path))[0])
        kept = None
        if os.path.exists(record):
            with open(record) as f:
                kept = f.read().strip()
        return result.returncode, result.stderr, kept

    def test_a_file_that_cannot_run_is_skipped_with_its_reason_and_fails_under_ci(self):
        folder = tempfile.mkdtemp(prefix="tavrolin-harness-")
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        skipping = os.path.join(folder, "test_skipping.py")
        with open(skipping, "w") as f:
            f.write(self.SKIPPING)
        # A search path without Xvfb: only python3 on it.
        bare = os.path.join(folder, "bin")
        os.mkdir(bare)
        os.symlink(sys.executable, os.path.join(bare, "python3"))
        no_display = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                  "test_no_display.py")
        cases = [
            ("no Xvfb", no_display, bare, "Xvfb is not installed"),
            ("a case skipped", skipping, os.environ["PATH"], "no network namespaces here"),
        ]
        for what, path, search_path, reason in cases:
            with self.subTest(what, ci=False):
                status, said, kept = self.run_file(path, False, search_path)
                self.assertEqual(status, desktop.SKIP_CODE, said)
                self.assertEqual(kept, reason)
            with self.subTest(what, ci=True):
                status, said, kept = self.run_file(path, True, search_path)
                self.assertEqual(status, 1, said)
                self.assertIn("FAILED: cannot run under CI: ", said)
                self.assertIn(reason, said)
                self.assertIsNone(kept)


if __name__ == "__main__":
    desktop.main()
