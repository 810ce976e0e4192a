"""SIGTERM (a logout, `kill`), SIGINT (Ctrl+C in the terminal) and SIGHUP (the terminal closing)
end the program within a second with status 0, its icon out of the tray: when idle, with a
message box up, and while the pipeline runs an `arp` that would take 30 s."""

import os
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402

PERIOD = 2.0
ONE_ENTRY = "echo '? (192.0.2.10) at 02:00:5e:00:53:01 [ether] on tv0'"


def read(path):
    if not os.path.exists(path):
        return ""
    with open(path) as f:
        return f.read()


def group_members(group):
    """The processes in a process group."""
    members = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if fields[0] != "Z" and int(fields[2]) == group:
            members.append(int(entry))
    return members


class TerminationSignals(desktop.DesktopTestCase):
    SIGNALS = (signal.SIGTERM, signal.SIGINT, signal.SIGHUP)

    def end(self, program, number, icon):
        """Sends the signal as its usual sender would, and returns (exit code, seconds to the
        exit, seconds until the icon (an X window) left the tray, message boxes seen
        meanwhile)."""
        self.assertTrue(self.desktop.tray_embeds(icon))
        sent = time.monotonic()
        if number == signal.SIGTERM:
            os.kill(program.pid, number)
        else:
            # The terminal signals the whole job: the program's process group.
            os.killpg(program.pid, number)
        icon_gone, boxes = None, set()
        while time.monotonic() - sent < 5:
            if icon_gone is None and not self.desktop.tray_embeds(icon):
                icon_gone = time.monotonic() - sent
            boxes.update(self.desktop.window_ids("Tavrolin"))
            if not program.running() and icon_gone is not None:
                break
            time.sleep(0.01)
        code = program.wait(timeout=5)
        return code, time.monotonic() - sent, icon_gone, boxes

    def check_each_signal(self, situation, **options):
        """For each signal, a program brought into `situation` (a function of the program that
        returns what the case needs to check afterwards) and ended by the signal."""
        for number in self.SIGNALS:
            with self.subTest(signal=number.name):
                program = self.start(own_group=True, **options)
                # The loop may be blocked later on: the icon's window is read now.
                icon = desktop.wait_until(lambda: program.status_item().get("x11"), timeout=15,
                                          what="the icon")
                afterwards = situation(program)
                code, ended, icon_gone, boxes = self.end(program, number, icon)
                print(f"{situation.__name__} {number.name}: status {code}, ended after "
                      f"{ended:.2f} s, icon gone after {icon_gone}", file=sys.stderr)
                self.assertEqual(code, 0)
                self.assertLess(ended, 1.0)
                self.assertIsNotNone(icon_gone)
                self.assertLess(icon_gone, 1.0)
                if afterwards:
                    afterwards(boxes)

    def test_idle(self):
        tools = desktop.fake_tools(os.path.join(self.tmpdir(), "bin"), {"arp": ONE_ENTRY})

        def idle(program):
            desktop.wait_until(lambda: program.control("winLog.winLog", "Label1"),
                               timeout=PERIOD * 2 + 5, what="a first check")
            return lambda boxes: self.assertEqual(boxes, set())
        self.check_each_signal(idle, path_prefix=tools)

    def test_with_a_message_box_up(self):
        tools = desktop.fake_tools(os.path.join(self.tmpdir(), "bin"), {"grep": "exit 2"})

        def message_box(program):
            desktop.wait_until(lambda: program.inspect()["messageBoxes"]["open"],
                               timeout=PERIOD * 2 + 5, what="the message box")
            return None
        self.check_each_signal(message_box, path_prefix=tools)

    def test_while_a_slow_arp_runs(self):
        folder = self.tmpdir()
        calls = os.path.join(folder, "calls")
        # Each call writes its process group, then takes 30 s.
        tools = desktop.fake_tools(os.path.join(folder, "bin"), {"arp": f"""
cut -d' ' -f5 /proc/$$/stat >> "{calls}"
sleep 30
{ONE_ENTRY}
"""})

        def slow_arp(program):
            if os.path.exists(calls):
                os.remove(calls)
            group = int(desktop.wait_until(lambda: read(calls).split(), timeout=PERIOD * 2 + 5,
                                           what="arp to start")[0])
            self.assertTrue(group_members(group))
            # The pipeline runs in a group of its own, not in the program's.
            self.assertNotEqual(group, os.getpgid(program.pid))

            def afterwards(boxes):
                self.assertEqual(boxes, set())
                # The pipeline's processes are gone with the program, and no tick started
                # another one after the signal.
                desktop.wait_until(lambda: not group_members(group), timeout=1.0,
                                   what="the pipeline's processes to end")
                self.assertEqual(len(read(calls).split()), 1)
            return afterwards
        self.check_each_signal(slow_arp, path_prefix=tools)


if __name__ == "__main__":
    desktop.main()
