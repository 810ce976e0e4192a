// Tavrolin tests: a bundle whose folder name is not valid UTF-8 still finds its resources. The
// test copies its own bundle under such a folder and runs the copy's check there.
#include "app/App.h"
#include "app/StatusPictures.h"
#include "framework/FolderItem.h"
#include "framework/Picture.h"
#include "plugins/BundleLocalizedStringMBS.h"
#include "tests/support/Bundle.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

constexpr char kInCopy[] = "TAVROLIN_TEST_IN_BUNDLE_COPY";
// Latin-1 "café", then a byte that is never valid UTF-8.
constexpr char kOddName[] = "caf\xE9 \xFF";

// Runs only inside the copy.
TEST(InTheCopy, FindsThePicturesAndTheTitles) {
    const char* marker = std::getenv(kInCopy);
    if (!marker)
        GTEST_SKIP() << "runs inside the copy made by OddFolder";
    const auto resources = _GetApplicationBundleResources();
    ASSERT_TRUE(resources);
    EXPECT_NE(resources->NativePath().find(kOddName), std::string::npos) << resources->NativePath();
    ASSERT_TRUE(resources->Exists());
    EXPECT_EQ(resources->Name(), "Resources");
    ASSERT_TRUE(red());
    EXPECT_EQ(red()->Width(), 24);
    ASSERT_TRUE(green());
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    _NewAppInstance();
    EXPECT_EQ(BundleLocalizedStringMBS(*App(), "Donate"), "Spenden");
    // Tells the test outside that the check ran here, and passed.
    if (!HasFailure())
        std::ofstream(marker) << "passed";
}

TEST(OddFolder, ABundleUnderAFolderWithInvalidUtf8FindsItsPicturesAndTitles) {
    namespace fs = std::filesystem;
    char pattern[] = "/tmp/tavrolin-odd-XXXXXX";
    const fs::path top = mkdtemp(pattern);
    const fs::path contents = top / kOddName / "Odd.app" / "Contents";
    const fs::path executable = fs::read_symlink("/proc/self/exe");
    fs::create_directories(contents / "MacOS");
    fs::copy(executable, contents / "MacOS" / executable.filename());
    fs::copy(TestResources(), contents / "Resources", fs::copy_options::recursive);

    const std::string marker = (top / "passed").string();
    setenv(kInCopy, marker.c_str(), 1);
    const std::string program = (contents / "MacOS" / executable.filename()).string();
    std::string filter = "--gtest_filter=InTheCopy.*";
    char* argv[] = {const_cast<char*>(program.c_str()), filter.data(), nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    unsetenv(kInCopy);
    ASSERT_EQ(spawned, 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    const std::string passed = ReadFile(marker);
    fs::remove_all(top);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the check inside the copy failed (its output is above)";
    EXPECT_EQ(passed, "passed");
}

} // namespace
