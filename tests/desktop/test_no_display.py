"""Started where there is no display at all: one line says why, and the program ends with
status 1, without a crash or a core file."""

import os
import resource
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402


def free_display():
    """A display number with no X server behind it."""
    number = 4321
    while os.path.exists(f"/tmp/.X11-unix/X{number}") or os.path.exists(f"/tmp/.X{number}-lock"):
        number += 1
    return f":{number}"


class NoDisplay(unittest.TestCase):
    def test_one_line_and_status_1(self):
        for case, display in (("DISPLAY unset", None), ("DISPLAY pointing nowhere",
                                                        free_display())):
            with self.subTest(case), tempfile.TemporaryDirectory() as folder:
                env = {name: value for name, value in os.environ.items()
                       if name not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                                       "XDG_SESSION_TYPE")}
                env.update(HOME=folder, XDG_RUNTIME_DIR=folder, LANG="C.UTF-8")
                if display:
                    env["DISPLAY"] = display

                def allow_core():
                    resource.setrlimit(resource.RLIMIT_CORE,
                                       (resource.RLIM_INFINITY, resource.RLIM_INFINITY))
                result = subprocess.run([os.path.abspath(desktop.executable())], env=env, cwd=folder,
                                        capture_output=True, text=True, timeout=30,
                                        preexec_fn=allow_core)
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertEqual(result.stdout, "")
                lines = result.stderr.splitlines()
                self.assertEqual(len(lines), 1, result.stderr)
                self.assertRegex(lines[0], r"^Tavrolin needs a graphical desktop")
                self.assertEqual([name for name in os.listdir(folder)
                                  if name.startswith("core")], [])


if __name__ == "__main__":
    desktop.main()
