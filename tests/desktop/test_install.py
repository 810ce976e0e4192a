"""The installed program: the tree `cmake --install` makes, and the Debian package made from the
same rules, each started the way the desktop's application menu starts it (the Exec line of its
desktop entry) until its icon shows the network check's verdict in the tray. An ordinary user
installs from a build folder that is root's: the install writes nothing into it, and a
destination the user cannot write stops the install before any file is in place.

The package test installs into this machine's system with apt-get and purges the package
afterwards, also when it fails; a lock keeps two runs of it from meeting."""

import contextlib
import fcntl
import glob
import os
import shlex
import shutil
import stat
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402

BUNDLE_EXECUTABLE = "lib/tavrolin/Tavrolin.app/Contents/MacOS/Tavrolin"
ENTRY = "share/applications/tavrolin.desktop"
PACKAGE = "tavrolin"
LOCK = "/run/lock/tavrolin-package-test.lock"
USER = "65534"  # nobody, with its group nogroup
# What other tests write into the build folder while they run.
BUILD_OUTPUTS = {"desktop-artifacts", "Testing"}
APT = ["apt-get", "-y", "-q", "-o", "DPkg::Lock::Timeout=300"]


def desktop_entry(path):
    """The keys of the [Desktop Entry] group of a desktop entry file."""
    entry, group = {}, None
    with open(path) as f:
        for line in f:
            line = line.strip()
            if line.startswith("["):
                group = line
            elif group == "[Desktop Entry]" and "=" in line and not line.startswith("#"):
                key, value = line.split("=", 1)
                entry[key.strip()] = value.strip()
    return entry


def icon_files(prefix, name):
    return glob.glob(os.path.join(prefix, "share/icons/hicolor/*/apps", name + ".*"))


def as_root(command):
    return subprocess.run(command, capture_output=True, text=True)


def as_user(command, within=()):
    """Runs command as the ordinary user; within, a command prefix that runs it as root (such as
    overlaid's)."""
    return subprocess.run(list(within) + ["setpriv", f"--reuid={USER}", f"--regid={USER}",
                                          "--clear-groups", "--"] + command,
                          capture_output=True, text=True)


def overlaid(folder, layer):
    """The prefix of a command that sees folder with layer/upper laid over it: an overlay mount
    in a mount namespace of the command's own, so that the real folder stays untouched."""
    script = ('mount -t overlay overlay -o "lowerdir=$1,upperdir=$2,workdir=$3" "$1"; '
              'shift 3; exec "$@"')
    return ["unshare", "--mount", "--propagation", "private", "--", "sh", "-ec", script, "sh",
            folder, os.path.join(layer, "upper"), os.path.join(layer, "work")]


def tree(folder):
    """Every path under folder with its kind, size and modification time."""
    listing = {}
    for root, folders, files in os.walk(folder):
        if root == folder:
            folders[:] = [name for name in folders if name not in BUILD_OUTPUTS]
        for name in folders + files:
            path = os.path.join(root, name)
            status = os.lstat(path)
            listing[path] = (status.st_mode, status.st_size, status.st_mtime_ns)
    return listing


def read(path):
    with open(path) as f:
        return f.read()


def installed_files(prefix):
    return sorted(os.path.relpath(os.path.join(root, name), prefix)
                  for root, folders, files in os.walk(prefix) for name in files)


@contextlib.contextmanager
def package_lock():
    os.makedirs(os.path.dirname(LOCK), exist_ok=True)
    with open(LOCK, "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        yield


def installed(package):
    result = subprocess.run(["dpkg-query", "-W", "-f=${Status}", package], capture_output=True,
                            text=True)
    return "install ok installed" in result.stdout


class Installed(desktop.DesktopTestCase):
    def prefix_for_user(self):
        """A prefix the ordinary user owns."""
        # Outside the desktop's folder, which is the programs' runtime folder and stays private.
        folder = tempfile.mkdtemp(prefix="tavrolin-install-")
        self.addCleanup(shutil.rmtree, folder)
        os.chmod(folder, 0o755)
        prefix = os.path.join(folder, "prefix")
        os.mkdir(prefix)
        os.chown(prefix, int(USER), int(USER))
        return prefix

    def check_entry(self, prefix):
        """Validates the desktop entry under prefix and returns its command."""
        path = os.path.join(prefix, ENTRY)
        validation = subprocess.run(["desktop-file-validate", path], capture_output=True,
                                    text=True)
        self.assertEqual((validation.returncode, validation.stdout + validation.stderr),
                         (0, ""))
        entry = desktop_entry(path)
        self.assertEqual(entry["Type"], "Application")
        self.assertTrue(icon_files(prefix, entry["Icon"]), entry["Icon"])
        return shlex.split(entry["Exec"])

    def check_runs(self, command):
        """Starts the command in a network namespace with one neighbour: the icon reaches the
        tray and turns green, so the program found its pictures."""
        namespace = self.namespace()
        namespace.add("192.0.2.10", "02:00:5e:00:53:01")
        program = self.start(namespace=namespace, command=command)
        desktop.wait_until(lambda: program.status_item().get("x11"), timeout=15,
                           what="the icon in the tray")
        desktop.wait_until(lambda: program.icon_colour() == "green", timeout=10,
                           what="a green icon")
        self.assertEqual(program.stop(), 0)


class InstallTree(Installed):
    def test_the_desktop_entry_starts_the_program_through_the_link(self):
        desktop.require_root()
        prefix = os.path.join(self.tmpdir(), "prefix")
        subprocess.run(["cmake", "--install", desktop.ARGS.build, "--prefix", prefix],
                       check=True, capture_output=True)
        command = self.check_entry(prefix)
        link = os.path.join(prefix, "bin", "tavrolin")
        self.assertEqual(command, [link])
        self.assertTrue(os.path.islink(link))
        self.assertEqual(os.path.realpath(link), os.path.join(prefix, BUNDLE_EXECUTABLE))
        self.check_runs(command)


class InstallByAnotherUser(Installed):
    """An ordinary user installs for themself from a build folder that is root's."""

    def test_the_install_succeeds_and_writes_nothing_into_the_build_folder(self):
        desktop.require_root()
        build = os.path.realpath(desktop.ARGS.build)
        if as_user(["test", "-w", build]).returncode == 0:
            self.skipTest("the ordinary user can write this build folder")
        prefix = self.prefix_for_user()
        before = tree(build)
        result = as_user(["cmake", "--install", build, "--prefix", prefix])
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(tree(build), before)
        self.assertIn("install_manifest.txt", result.stdout)
        link = os.path.join(prefix, "bin", "tavrolin")
        self.assertEqual(self.check_entry(prefix), [link])
        self.assertEqual(os.path.realpath(link), os.path.join(prefix, BUNDLE_EXECUTABLE))
        self.assertEqual(len(icon_files(prefix, "tavrolin")), 2)
        self.check_runs([link])

    def test_a_destination_it_cannot_write_stops_the_install_before_any_file(self):
        desktop.require_root()
        prefix = self.prefix_for_user()
        os.makedirs(os.path.join(prefix, "share", "icons", "hicolor"))  # root's
        os.chown(os.path.join(prefix, "share"), int(USER), int(USER))
        result = as_user(["cmake", "--install", desktop.ARGS.build, "--prefix", prefix])
        self.assertNotEqual(result.returncode, 0, result.stdout)
        self.assertIn(os.path.join(prefix, "share", "icons", "hicolor"), result.stderr)
        self.assertEqual(installed_files(prefix), [])


class InstallAgain(Installed):
    """Installing again after the bundle folder was removed by hand, as when no list of installed
    files was kept: the command link is left dangling."""

    def install_without_bundle(self, prefix, install):
        command = ["cmake", "--install", desktop.ARGS.build, "--prefix", prefix]
        first = install(command)
        self.assertEqual(first.returncode, 0, first.stdout + first.stderr)
        shutil.rmtree(os.path.join(prefix, "lib", "tavrolin"))
        link = os.path.join(prefix, "bin", "tavrolin")
        self.assertTrue(os.path.islink(link) and not os.path.exists(link), link)
        return command, link

    def test_a_dangling_command_link_is_replaced_and_the_program_runs(self):
        desktop.require_root()
        for user, prefix, install in (("root", os.path.join(self.tmpdir(), "prefix"), as_root),
                                      ("nobody", self.prefix_for_user(), as_user)):
            with self.subTest(user=user):
                command, link = self.install_without_bundle(prefix, install)
                result = install(command)
                self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                self.assertEqual(self.check_entry(prefix), [link])
                self.assertEqual(os.path.realpath(link),
                                 os.path.join(prefix, BUNDLE_EXECUTABLE))
                self.check_runs([link])

    def test_a_dangling_link_in_a_folder_it_cannot_write_stops_the_install(self):
        desktop.require_root()
        prefix = self.prefix_for_user()
        command, link = self.install_without_bundle(prefix, as_user)
        os.chown(os.path.dirname(link), 0, 0)
        before = tree(prefix)
        result = as_user(command)
        self.assertNotEqual(result.returncode, 0, result.stdout)
        self.assertIn(os.path.dirname(link) + ":", result.stderr)
        self.assertEqual(tree(prefix), before)


class BuildFolderTheUserCanWrite(Installed):
    """An ordinary user installs from a build folder they can write, where the list of installed
    files may be left by an earlier install as root. The build folder is changed only for the
    install, through an overlay."""

    def test_the_list_is_kept_where_the_user_can_write_it(self):
        desktop.require_root()
        build = os.path.realpath(desktop.ARGS.build)
        manifest = os.path.join(build, "install_manifest.txt")
        # Whose install_manifest.txt the build folder holds before the install, and whether the
        # install keeps its list there.
        for owner, kept in ((None, True), (USER, True), ("0", False)):
            with self.subTest(owner=owner):
                layer = tempfile.mkdtemp(prefix="tavrolin-build-")
                self.addCleanup(shutil.rmtree, layer)
                upper = os.path.join(layer, "upper")
                os.mkdir(upper, 0o755)
                os.mkdir(os.path.join(layer, "work"))
                os.chown(upper, int(USER), int(USER))  # the build folder is the user's
                within = overlaid(build, layer)
                mounted = as_root(within + ["true"])
                if mounted.returncode != 0:
                    self.skipTest("overlay mounts are not available here: "
                                  + mounted.stderr.strip())
                earlier = os.path.join(upper, "install_manifest.txt")
                if owner is None:
                    # Hides the real build folder's list, if any (an overlay "whiteout").
                    os.mknod(earlier, stat.S_IFCHR, 0)
                else:
                    with open(earlier, "w") as f:
                        f.write("/usr/local/bin/tavrolin\n")
                    os.chmod(earlier, 0o644)
                    os.chown(earlier, int(owner), int(owner))
                    before = (read(earlier), tree(upper))
                prefix = self.prefix_for_user()
                result = as_user(["cmake", "--install", build, "--prefix", prefix], within)
                self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                link = os.path.join(prefix, "bin", "tavrolin")
                self.assertEqual(self.check_entry(prefix), [link])
                self.assertEqual(os.path.realpath(link),
                                 os.path.join(prefix, BUNDLE_EXECUTABLE))
                self.assertEqual(sorted(os.listdir(upper)), ["install_manifest.txt"])
                if kept:
                    self.assertNotIn("Not writing", result.stdout)
                    self.assertEqual(sorted(read(earlier).splitlines()),
                                     [os.path.join(prefix, name)
                                      for name in installed_files(prefix)])
                else:
                    self.assertIn(f"Not writing {manifest}: it is not writable;", result.stdout)
                    self.assertEqual((read(earlier), tree(upper)), before)


class DebianPackage(Installed):
    def test_the_package_declares_its_needs_installs_runs_and_goes(self):
        desktop.require_root("installs a package into the system: needs root")
        folder = self.tmpdir()
        subprocess.run(["cpack", "-G", "DEB", "-B", folder, "--config",
                        os.path.join(desktop.ARGS.build, "CPackConfig.cmake")],
                       check=True, capture_output=True, cwd=desktop.ARGS.build)
        packages = glob.glob(os.path.join(folder, PACKAGE + "_*.deb"))
        self.assertEqual(len(packages), 1, os.listdir(folder))
        info = subprocess.run(["dpkg-deb", "--info", packages[0]], check=True,
                              capture_output=True, text=True).stdout
        depends = next(line for line in info.splitlines() if line.strip().startswith("Depends:"))
        names = {part.split()[0] for part in depends.split(":", 1)[1].split(",")}
        for needed in ("libqt6widgets6", "qt6-qpa-plugins", "net-tools", "xdg-utils"):
            self.assertIn(needed, names, depends)

        with package_lock():
            try:
                subprocess.run(APT + ["install", "--no-install-recommends", packages[0]],
                               check=True, capture_output=True)
                self.assertTrue(installed(PACKAGE))
                command = self.check_entry("/usr")
                self.assertEqual(command, ["/usr/bin/tavrolin"])
                self.check_runs(command)
            finally:
                for program in self.programs:
                    program.kill()
                subprocess.run(APT + ["purge", PACKAGE], capture_output=True)
            self.assertFalse(installed(PACKAGE))
            for path in ("/usr/bin/tavrolin", "/usr/lib/tavrolin", "/usr/" + ENTRY):
                self.assertFalse(os.path.lexists(path), path)


if __name__ == "__main__":
    desktop.main()
