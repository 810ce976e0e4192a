// Tavrolin tests: the status menu's commands and the Classic commands.
#include "app/App.h"
#include "app/MyCocoamenuitem.h"
#include "app/winLog.h"
#include "framework/Listbox.h"
#include "framework/private/WindowPrivate.h"
#include "tests/support/Bundle.h"
#include "tests/support/ClassicProcesses.h"
#include "tests/support/TemporaryHome.h"
#include "tests/support/WindowTesting.h"
#include "windows/winAbout.h"
#include "windows/winDonate.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

namespace {

// Each test resets the runtime and creates the application object, without menu handlers or Open.
// Commands are therefore reached only through the ID dispatch.
class StatusMenu : public testing::Test {
  protected:
    void SetUp() override {
        ResetRuntime();
        _NewAppInstance();
    }
    void TearDown() override { ResetRuntime(); }

    // The force-quit command walks only the test's own processes: it must neither find nor
    // kill a Classic process that another program on the machine runs.
    OwnProcessList processes;

    // What the program wrote to standard error, without the offscreen platform's notices.
    static std::string ProgramLines(const std::string& captured) {
        // Keeps every line that does not start with the platform notice; rfind at position 0 is a
        // prefix test. Each kept line gets a newline back, including a last line that had none.
        std::string lines;
        std::istringstream in(captured);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("This plugin does not support", 0) != 0)
                lines += line + "\n";
        return lines;
    }

    // A fresh entry that belongs to no menu and has only its ID set, so the outcome depends on the
    // ID alone.
    static void Choose(int32_t id) {
        MyCocoamenuitem entry;
        entry.ID = id;
        entry.Event_Action();
    }
    // "hidden", "shown" or "none" for the window kept under a full name.
    static std::string State(const std::string& fullName) {
        // Gives "none" when no window is kept under the name; otherwise "shown" or "hidden",
        // depending on Visible.
        auto window = _GetImplicitWindow(fullName);
        return !window ? "none" : window->Visible() ? "shown" : "hidden";
    }
};

// The expected state of each of the three windows after one choice, and whether a quit is
// requested.
struct DispatchCase {
    int32_t id;
    const char* about;
    const char* donate;
    const char* log;
    bool quits;
};

class Dispatch : public StatusMenu, public testing::WithParamInterface<DispatchCase> {};

// Standard error is captured around the choice only, so the fixture's own output is not compared.
TEST_P(Dispatch, RunsTheCommandOfTheID) {
    testing::internal::CaptureStderr();
    Choose(GetParam().id);
    const std::string logged = ProgramLines(testing::internal::GetCapturedStderr());
    EXPECT_EQ(State("winAbout.winAbout"), GetParam().about);
    EXPECT_EQ(State("winDonate.winDonate"), GetParam().donate);
    EXPECT_EQ(State("winLog.winLog"), GetParam().log);
    EXPECT_EQ(QuitRequest().has_value(), GetParam().quits);
    if (GetParam().quits) {
        EXPECT_EQ(*QuitRequest(), 0);
    }
    // Only the force-quit command writes, and only when no Classic runs.
    EXPECT_EQ(logged, GetParam().id == 4 ? "Classic process not found!\n" : "");
}

// IDs 0, 6 and -1 do nothing. ID 1 shows About and creates Donate hidden, and ID 2 does the
// reverse. ID 3 shows only Log. ID 4, with no Classic among the test's processes, writes the
// not-found line. ID 5 asks to quit with 0.
INSTANTIATE_TEST_SUITE_P(IDs, Dispatch,
                         testing::Values(DispatchCase{0, "none", "none", "none", false},
                                         DispatchCase{1, "shown", "hidden", "none", false},
                                         DispatchCase{2, "hidden", "shown", "none", false},
                                         DispatchCase{3, "none", "none", "shown", false},
                                         DispatchCase{4, "none", "none", "none", false},
                                         DispatchCase{5, "none", "none", "none", true},
                                         DispatchCase{6, "none", "none", "none", false},
                                         DispatchCase{-1, "none", "none", "none", false}));

// Switching between About and Donate hides one window and shows the other, and the same window
// objects come back each time. Choosing About twice in a row changes nothing.
TEST_F(StatusMenu, AboutAndDonateShowOneWindowAtATimeAndReuseThem) {
    Choose(1);
    const auto about = _GetImplicitWindow("winAbout.winAbout");
    const auto donate = _GetImplicitWindow("winDonate.winDonate");
    ASSERT_TRUE(about && donate);
    Choose(2);
    EXPECT_EQ(State("winAbout.winAbout"), "hidden");
    EXPECT_EQ(State("winDonate.winDonate"), "shown");
    EXPECT_EQ(_GetImplicitWindow("winDonate.winDonate"), donate);
    Choose(1);
    Choose(1);
    EXPECT_EQ(State("winAbout.winAbout"), "shown");
    EXPECT_EQ(State("winDonate.winDonate"), "hidden");
    EXPECT_EQ(_GetImplicitWindow("winAbout.winAbout"), about);
    EXPECT_EQ(_GetImplicitWindow("winDonate.winDonate"), donate);
}

// The close box discards the Log window, so State gives "none". The next choice builds a new
// window, and the row added before closing is gone.
TEST_F(StatusMenu, LogShowsAnEmptyWindowAndAFreshOneAfterTheCloseBox) {
    Choose(3);
    ASSERT_EQ(State("winLog.winLog"), "shown");
    EXPECT_EQ(winLog()->lbLog()->ListCount(), 0);
    winLog()->lbLog()->AddRow({"before closing"});
    DiscardWithTheCloseBox(*winLog());
    EXPECT_EQ(State("winLog.winLog"), "none");
    Choose(3);
    EXPECT_EQ(State("winLog.winLog"), "shown");
    EXPECT_EQ(winLog()->lbLog()->ListCount(), 0);
}

// A window of another class kept under the Donate window's name: its accessor gives nil.
class Impostor : public Window {
  public:
    // Registers under the Donate window's full name. Layout only gives it a size of 10 by 10.
    Impostor() : Window("winDonate.winDonate") {}
    void Layout() override { _SetProperties(*this, Window::Table({.Width = 10, .Height = 10})); }
};

// winDonate() is nil because the window kept under that name is of another class. Choosing About
// then throws nothing and leaves no About window. Once the impostor is discarded, the same entry
// works normally.
TEST_F(StatusMenu, AFailureWhileHidingTheFirstWindowLeavesTheSecondUnshown) {
    auto impostor = std::make_shared<Impostor>();
    impostor->Constructor();
    ASSERT_FALSE(winDonate());
    EXPECT_NO_THROW(Choose(1));
    EXPECT_EQ(State("winAbout.winAbout"), "none");
    // The entry stays usable.
    impostor->Discard();
    Choose(1);
    EXPECT_EQ(State("winAbout.winAbout"), "shown");
    EXPECT_EQ(State("winDonate.winDonate"), "hidden");
}

// ---- the Classic commands --------------------------------------------------------------

TEST_F(StatusMenu, ForceQuitKillsOnlyTheFirstClassicAndWritesOneLine) {
    // Two Classic processes run, and only the first may die. The loop below waits up to 100 tries
    // of 10 ms, about one second, for the kill to take effect.
    ClassicProcesses classic(2);
    ASSERT_EQ(classic.Pids().size(), 2u);
    MyCocoamenuitem entry;
    testing::internal::CaptureStderr();
    entry.ForceQuit();
    const std::string logged = ProgramLines(testing::internal::GetCapturedStderr());
    EXPECT_EQ(logged, "Kill Classic: 0\n");
    for (int tries = 0; tries < 100 && classic.Running(classic.Pids()[0]); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(classic.Running(classic.Pids()[0]));
    EXPECT_TRUE(classic.Running(classic.Pids()[1]));
}

TEST_F(StatusMenu, ForceQuitIgnoresOtherCreatorCodes) {
    // A process with creator code BBOX is not matched: the not-found line is written and the
    // process keeps running.
    ClassicProcesses other(1, "BBOX");
    MyCocoamenuitem entry;
    testing::internal::CaptureStderr();
    entry.ForceQuit();
    EXPECT_EQ(ProgramLines(testing::internal::GetCapturedStderr()), "Classic process not found!\n");
    EXPECT_TRUE(other.Running(other.Pids()[0]));
}

TEST_F(StatusMenu, StopClassicReportsTheCompileError) {
    MyCocoamenuitem entry;
    testing::internal::CaptureStderr();
    entry.StopClassic();
    EXPECT_EQ(ProgramLines(testing::internal::GetCapturedStderr()),
              "AppleScript error with StopClassic: -1750\n");
}

// The temporary home has no Classic Startup bundle, so the first call writes only the not-found
// line. After that, a script placed at the bundle's executable path and made executable with
// owner_all is launched, and its mark is awaited for up to 500 tries of 10 ms.
TEST_F(StatusMenu, StartClassicWithoutTheBundleSaysSoAndWithItLaunchesIt) {
    TemporaryHome home;
    MyCocoamenuitem entry;
    testing::internal::CaptureStderr();
    entry.StartClassic();
    EXPECT_EQ(ProgramLines(testing::internal::GetCapturedStderr()),
              "Failed to find Classic Startup.app\n");

    // A bundle found by name is launched: its executable leaves a mark.
    const auto bundle = std::filesystem::path(home.path) / "Applications" / "Classic Startup.app";
    std::filesystem::create_directories(bundle / "Contents" / "MacOS");
    const auto mark = std::filesystem::path(home.path) / "launched";
    std::ofstream(bundle / "Contents" / "MacOS" / "Classic Startup")
        << "#!/bin/sh\ntouch '" << mark.string() << "'\n";
    std::filesystem::permissions(bundle / "Contents" / "MacOS" / "Classic Startup",
                                 std::filesystem::perms::owner_all);
    testing::internal::CaptureStderr();
    entry.StartClassic();
    EXPECT_EQ(ProgramLines(testing::internal::GetCapturedStderr()), "");
    for (int tries = 0; tries < 500 && !std::filesystem::exists(mark); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(std::filesystem::exists(mark));
}

} // namespace
