// Tavrolin tests: the environment a command line runs in.
#include "framework/Shell.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>

namespace {

// Sets PATH (or unsets it) for one test and puts the old value back.
class PathSetting {
  public:
    explicit PathSetting(const std::optional<std::string>& path) {
        if (const char* old = std::getenv("PATH"))
            old_ = old;
        path ? setenv("PATH", path->c_str(), 1) : unsetenv("PATH");
    }
    ~PathSetting() { old_ ? setenv("PATH", old_->c_str(), 1) : unsetenv("PATH"); }

  private:
    std::optional<std::string> old_;
};

struct PathCase {
    std::optional<std::string> user;
    std::string seen;
};

void PrintTo(const PathCase& c, std::ostream* out) {
    *out << (c.user ? "PATH=\"" + *c.user + "\"" : std::string("PATH unset"));
}

class CommandPath : public testing::TestWithParam<PathCase> {};

// The user's entries first, as given; then each system folder they lack; and the pipeline's
// tools are found whatever the user's PATH.
TEST_P(CommandPath, KeepsTheUsersEntriesAndAppendsTheMissingSystemFolders) {
    PathSetting setting(GetParam().user);
    Shell shell;
    shell.Execute("printf '%s' \"$PATH\"");
    EXPECT_EQ(shell.ErrorCode(), 0);
    EXPECT_EQ(shell.ReadAll(), GetParam().seen);
    shell.Execute(
        "printf 'b a\\nb c\\na d\\n' | awk '{print $1}' | sort | uniq -c | grep -v ' 1 '");
    EXPECT_EQ(shell.ErrorCode(), 0);
    EXPECT_EQ(shell.ReadAll(), "      2 b\n");
}

const std::string kAll = "/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin";

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandPath,
    testing::Values(PathCase{std::nullopt, kAll}, PathCase{"", kAll},
                    // An empty last entry is the user's own: it stays, before the folders.
                    PathCase{"/opt/tools:", "/opt/tools::" + kAll},
                    PathCase{"/usr/bin:/opt/tools",
                             "/usr/bin:/opt/tools:/usr/local/bin:/bin:/usr/sbin:/sbin"},
                    PathCase{"/sbin:/bin:/usr/sbin:/usr/bin:/usr/local/bin",
                             "/sbin:/bin:/usr/sbin:/usr/bin:/usr/local/bin"}));

} // namespace
