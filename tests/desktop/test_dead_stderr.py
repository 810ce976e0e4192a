"""Standard error a pipe whose reader has gone (a launcher that logged the program's output and
exited): what the program writes there fails, and the program goes on checking."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402

PERIOD = 2.0
SIGPIPE_BIT = 1 << (13 - 1)  # in /proc/<pid>/status signal masks


class DeadStandardError(desktop.DesktopTestCase):
    def test_the_program_goes_on_checking(self):
        folder = self.tmpdir()
        ignored = os.path.join(folder, "ignored")
        # Each check records which signals arp ignores, and finds the network insecure.
        tools = desktop.fake_tools(os.path.join(folder, "bin"), {"arp": f"""
grep '^SigIgn:' /proc/$$/status > "{ignored}"
echo '? (192.0.2.10) at 02:00:5e:00:53:01 [ether] on tv0'
echo '? (192.0.2.11) at 02:00:5e:00:53:01 [ether] on tv0'
"""})
        reader, writer = os.pipe()
        os.close(reader)
        # Qt's debug messages make the program write from its start on.
        program = self.start(path_prefix=tools, stderr=writer,
                             env={"QT_LOGGING_RULES": "*.debug=true"})
        os.close(writer)

        desktop.wait_until(
            lambda: len(program.control("winLog.winLog", "lbLog")["rows"]) >= 3,
            timeout=PERIOD * 4 + 10, what="three insecure checks")
        self.assertTrue(program.running())
        self.assertEqual(program.icon_colour(), "red")
        # The pipeline's tools have SIGPIPE's default action, not the program's.
        with open(ignored) as f:
            mask = int(f.read().split()[1], 16)
        self.assertFalse(mask & SIGPIPE_BIT, f"SigIgn {mask:x}")


if __name__ == "__main__":
    desktop.main()
