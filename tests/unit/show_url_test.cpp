// Tavrolin tests: the opener gets the exact text, and its failures are one short line each.
#include "framework/ShowURL.h"
#include "tests/support/Bundle.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const std::string kURL = "https://www.example.com/cgi-bin/webscr?cmd=_donations"
                         "&cn=Add%20special%20instructions%20to%20the%20seller%3a"
                         "&bn=PP%2dDonationsBF%3abtn_donate_SM%2egif%3aNonHosted";

// A folder of commands that is the whole PATH, and BROWSER, for one test; standard error goes
// to a file the test reads while the opener may still be writing to it.
class Opener : public testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/tavrolin-opener-XXXXXX";
        folder_ = mkdtemp(pattern);
        Save("PATH", path_);
        Save("BROWSER", browser_);
        setenv("PATH", folder_.c_str(), 1);
        unsetenv("BROWSER");
        errors_ = folder_ + "/stderr";
        std::fflush(stderr);
        savedError_ = dup(STDERR_FILENO);
        const int file = open(errors_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        dup2(file, STDERR_FILENO);
        close(file);
    }
    void TearDown() override {
        std::fflush(stderr);
        dup2(savedError_, STDERR_FILENO);
        close(savedError_);
        Restore("PATH", path_);
        Restore("BROWSER", browser_);
        fs::remove_all(folder_);
    }

    // A command of this test's own, in shell: it may use only the shell's built-in commands.
    void Command(const std::string& name, const std::string& body) {
        const std::string path = folder_ + "/" + name;
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(path, fs::perms::owner_all);
    }
    // A command that records the arguments it gets, one a line.
    void Recorder(const std::string& name) {
        Command(name,
                "for a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + folder_ + "/opened'; done");
    }

    // What `read` gives once it is not empty (or after five seconds), after a pause that lets
    // a late addition arrive too.
    static std::string Settled(const std::string& path) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (ReadFile(path).empty() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        return ReadFile(path);
    }
    std::string Opened() const { return Settled(folder_ + "/opened"); }
    std::string Errors() const {
        std::fflush(stderr);
        return Settled(errors_);
    }
    // The one line written, checked to be short and not to quote the URL.
    static void ExpectOneShortLine(const std::string& errors, const std::string& url) {
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors.substr(0, 400);
        EXPECT_LT(errors.size(), 200u) << errors.substr(0, 400);
        EXPECT_EQ(errors.find(url.substr(0, 30)), std::string::npos) << errors.substr(0, 400);
        EXPECT_EQ(errors.rfind("Tavrolin: ", 0), 0u) << errors.substr(0, 400);
    }

    std::string folder_, errors_;

  private:
    static void Save(const char* name, std::optional<std::string>& into) {
        if (const char* value = std::getenv(name))
            into = value;
    }
    static void Restore(const char* name, const std::optional<std::string>& value) {
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    std::optional<std::string> path_, browser_;
    int savedError_ = -1;
};

TEST_F(Opener, XdgOpenGetsTheExactTextAndSaysNothing) {
    Recorder("xdg-open");
    ShowURL(kURL);
    EXPECT_EQ(Opened(), kURL + "\n");
    EXPECT_EQ(ReadFile(errors_), "");
}

TEST_F(Opener, WithoutXdgOpenTheBrowserGetsTheExactTextEscapesAndTheirCaseKept) {
    Recorder("recording-browser");
    setenv("BROWSER", "no-such-browser:recording-browser", 1);
    ShowURL(kURL);
    EXPECT_EQ(Opened(), kURL + "\n");
    EXPECT_EQ(ReadFile(errors_), "");
}

TEST_F(Opener, WithoutAnyOpenerOneShortLine) {
    ShowURL(kURL);
    ExpectOneShortLine(Errors(), kURL);
}

TEST_F(Opener, AFailingOpenerGivesOneShortLineWithItsStatus) {
    Command("xdg-open", "printf '%s\\n' \"$1\" >&2; exit 3");
    ShowURL(kURL);
    const std::string errors = Errors();
    ExpectOneShortLine(errors, kURL);
    EXPECT_NE(errors.find("status 3"), std::string::npos) << errors;
}

TEST_F(Opener, AURLTooLongForAnyProgramGivesOneShortLine) {
    Recorder("xdg-open");
    const std::string url = "https://www.example.com/?amount=" + std::string(1 << 20, '7');
    for (int click = 0; click < 2; ++click) {
        ShowURL(url);
        std::fflush(stderr);
        ExpectOneShortLine(Settled(errors_), url);
        truncate(errors_.c_str(), 0);
        lseek(STDERR_FILENO, 0, SEEK_SET);
    }
    EXPECT_EQ(ReadFile(folder_ + "/opened"), "");
}

} // namespace
