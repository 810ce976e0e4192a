"""A status picture the program cannot read leaves the icon's place empty; one line on standard
error names the file, and the program goes on checking. The program runs as an ordinary user,
so that a picture without read permission cannot be read."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402

USER = "65534"  # nobody, with its group nogroup
LOG = "winLog.winLog"
CHECKS = 3
INSECURE = ("? (192.0.2.10) at 02:00:5e:00:53:01 [ether] on tv0\n"
            "? (192.0.2.11) at 02:00:5e:00:53:01 [ether] on tv0\n")


def overwrite(path):
    with open(path, "wb") as f:
        f.write(b"\x89PNG not a picture " * 40)


def rows(program):
    return program.control(LOG, "lbLog")["rows"] if program.window(LOG) else []


class UnreadableStatusPicture(desktop.DesktopTestCase):
    CASES = {
        "missing": lambda path: os.remove(path),
        "unreadable": lambda path: os.chmod(path, 0o000),
        "not a picture": overwrite,
    }

    def test_one_line_names_the_file_and_the_checks_go_on(self):
        desktop.require_root("runs the program as another user: needs root")
        os.chmod(self.desktop.tmp, 0o1777)  # the user's snapshots go there
        home = self.tmpdir()
        os.chown(home, int(USER), int(USER))
        folder = self.tmpdir()
        os.chmod(folder, 0o755)
        listing = os.path.join(folder, "listing")
        with open(listing, "w") as f:
            f.write(INSECURE)
        tools = desktop.fake_tools(os.path.join(folder, "bin"), {"arp": f'cat "{listing}"'})
        programs = {}
        for name, spoil in self.CASES.items():
            bundle = desktop.copy_bundle(self.tmpdir())
            os.chmod(os.path.dirname(bundle), 0o755)
            picture = os.path.realpath(os.path.join(bundle, "Contents", "Resources", "red.png"))
            spoil(picture)
            programs[name] = (picture, self.start(bundle=bundle, path_prefix=tools, as_user=USER,
                                                  env={"HOME": home, "XDG_RUNTIME_DIR": home}))
        for name, (picture, program) in programs.items():
            with self.subTest(name):
                desktop.wait_until(lambda: len(rows(program)) >= CHECKS, timeout=30,
                                   what=f"{CHECKS} insecure checks")
                self.assertEqual(program.status_item()["image"], "none")
                said = [line for line in program.output().splitlines() if "picture" in line]
                self.assertEqual(said, [f"Tavrolin: cannot read the picture {picture}"])
                self.assertTrue(program.running())


if __name__ == "__main__":
    desktop.main()
