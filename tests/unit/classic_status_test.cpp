// Tavrolin tests: the process list with its creator codes, and the Classic test that a launch
// or quit report runs, over real processes started from bundles of the test's own.
//
// The Classic tests walk a list of the test's own processes: a Classic process that another
// program on the machine runs must not turn their icon red.
#include "app/App.h"
#include "app/CarbonEvents.h"
#include "app/Clock.h"
#include "framework/MemoryBlock.h"
#include "framework/RuntimeException.h"
#include "framework/Timer.h"
#include "plugins/NSStatusItemMBS.h"
#include "plugins/ProcessMBS.h"
#include "plugins/private/ProcessList.h"
#include "tests/support/AppInspector.h"
#include "tests/support/Bundle.h"
#include "tests/support/ClassicProcesses.h"
#include "tests/support/FakeTools.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// A folder of the test's own, removed at the end.
class Scratch {
  public:
    Scratch() {
        char pattern[] = "/tmp/tavrolin-classic-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~Scratch() { fs::remove_all(path); }
    std::string path;
};

void WriteFile(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The creator code that a walk from the first process finds for `pid`, or "<not listed>".
std::string CreatorOf(pid_t pid) {
    ProcessMBS process;
    process.GetFirstProcess();
    do {
        if (process.ProcessID() == pid)
            return process.MacCreator();
    } while (process.GetNextProcess());
    return "<not listed>";
}

// --- The process list ---

struct CreatorCase {
    const char* name;
    const char* executable;  // where the running copy lies, under the scratch folder
    const char* pkgInfoPath; // the PkgInfo written, under the scratch folder; "" for none
    const char* pkgInfo;
    const char* expected;
};

class Creator : public testing::TestWithParam<CreatorCase> {};

TEST_P(Creator, ComesFromTheBundleOfTheExecutable) {
    const auto& param = GetParam();
    Scratch scratch;
    if (*param.pkgInfoPath)
        WriteFile(scratch.path + "/" + param.pkgInfoPath, param.pkgInfo);
    RunningCopy process(scratch.path + "/" + param.executable);
    EXPECT_EQ(CreatorOf(process.pid), param.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Creator,
    testing::Values(CreatorCase{"Classic", "Classic.app/Contents/MacOS/Classic",
                                "Classic.app/Contents/PkgInfo", "APPLbbox", "bbox"},
                    CreatorCase{"LongerPkgInfo", "Classic.app/Contents/MacOS/Classic",
                                "Classic.app/Contents/PkgInfo", "APPLbbox\n", "bbox"},
                    CreatorCase{"CaseKept", "Classic.app/Contents/MacOS/Classic",
                                "Classic.app/Contents/PkgInfo", "APPLBBOX", "BBOX"},
                    CreatorCase{"ShortPkgInfo", "Classic.app/Contents/MacOS/Classic",
                                "Classic.app/Contents/PkgInfo", "APPLbbo", "????"},
                    CreatorCase{"NoPkgInfo", "Classic.app/Contents/MacOS/Classic", "", "", "????"},
                    CreatorCase{"NotInMacOS", "Classic.app/Contents/Classic",
                                "Classic.app/Contents/PkgInfo", "APPLbbox", "????"},
                    CreatorCase{"BelowMacOS", "Classic.app/Contents/MacOS/bin/Classic",
                                "Classic.app/Contents/PkgInfo", "APPLbbox", "????"},
                    CreatorCase{"FolderNotABundle", "Classic/Contents/MacOS/Classic",
                                "Classic/Contents/PkgInfo", "APPLbbox", "????"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProcessList, AnExecutableStartedThroughALinkBelongsToItsBundle) {
    Scratch scratch;
    WriteFile(scratch.path + "/Classic.app/Contents/PkgInfo", "APPLbbox");
    fs::create_directories(scratch.path + "/bin");
    fs::create_symlink(scratch.path + "/Classic.app/Contents/MacOS/Classic",
                       scratch.path + "/bin/classic");
    RunningCopy process(scratch.path + "/Classic.app/Contents/MacOS/Classic",
                        scratch.path + "/bin/classic");
    EXPECT_EQ(CreatorOf(process.pid), "bbox");
}

TEST(ProcessList, AProcessWhoseFileWasReplacedKeepsItsBundle) {
    Scratch scratch;
    WriteFile(scratch.path + "/Classic.app/Contents/PkgInfo", "APPLbbox");
    RunningCopy process(scratch.path + "/Classic.app/Contents/MacOS/Classic");
    fs::remove(scratch.path + "/Classic.app/Contents/MacOS/Classic");
    EXPECT_EQ(CreatorOf(process.pid), "bbox");
}

TEST(ProcessList, WalksEveryProcessInAscendingOrder) {
    Scratch scratch;
    RunningCopy child(scratch.path + "/sleep");
    ProcessMBS process;
    process.GetFirstProcess();
    std::vector<int32_t> seen{process.ProcessID()};
    while (process.GetNextProcess())
        seen.push_back(process.ProcessID());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), getpid()), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), child.pid), seen.end());
    // Once at the end it stays there.
    EXPECT_FALSE(process.GetNextProcess());
    EXPECT_EQ(process.ProcessID(), seen.back());
}

// A process list that cannot be read is an error, not a list without Classic.
class UnreadableList : public testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        folder = scratch.path + "/" + GetParam();
        if (std::string(GetParam()) == "empty")
            fs::create_directories(folder);
        SetProcessListFolder(folder);
    }
    void TearDown() override { SetProcessListFolder("/proc"); }
    Scratch scratch;
    std::string folder;
};

TEST_P(UnreadableList, RaisesOnTheFirstProcess) {
    ProcessMBS process;
    EXPECT_THROW(process.GetFirstProcess(), RuntimeException);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableList, testing::Values("missing", "empty"));

// --- The Classic test ---

class ClassicTest : public testing::Test {
  protected:
    void SetUp() override {
        ResetRuntime();
        _NewAppInstance();
        NonNil(App())->Event_Open();
        // The tests report and tick by hand: the program's own timer would add ticks of its
        // own inside a test that runs past its period.
        NonNil(NonNil(App())->c1)->Mode(Timer::ModeOff);
    }
    void TearDown() override { ResetRuntime(); }

    // A running Classic: a copy of sleep in a bundle whose PkgInfo reads `pkgInfo`.
    std::unique_ptr<RunningCopy> StartBundle(const std::string& name, const std::string& pkgInfo) {
        WriteFile(scratch.path + "/" + name + ".app/Contents/PkgInfo", pkgInfo);
        return std::make_unique<RunningCopy>(scratch.path + "/" + name + ".app/Contents/MacOS/" +
                                             name);
    }

    AppInspector Inspect() { return AppInspector(*NonNil(App())); }
    std::shared_ptr<NSImageMBS> Icon() { return Inspect().s()->image(); }
    std::shared_ptr<NSImageMBS> Red() { return Inspect().PictureOn(); }
    std::shared_ptr<NSImageMBS> Green() { return Inspect().PictureOff(); }

    Scratch scratch;
    OwnProcessList processes;
};

TEST_F(ClassicTest, WithoutAClassicProcessTheIconTurnsGreen) {
    ASSERT_FALSE(Icon());
    App()->updateStatus();
    EXPECT_EQ(Icon(), Green());
    ASSERT_TRUE(Green());
    ASSERT_NE(Red(), Green());
}

struct OneProcessCase {
    const char* name;
    const char* pkgInfo;
    bool classic;
};

class OneProcess : public ClassicTest, public testing::WithParamInterface<OneProcessCase> {};

TEST_P(OneProcess, OnlyTheCreatorBboxTurnsTheIconRed) {
    // Start from the other colour so that the call is seen to set it.
    if (GetParam().classic)
        App()->SetClassicNotActive();
    else
        App()->SetClassicActive();
    auto process = StartBundle("Classic", GetParam().pkgInfo);
    App()->updateStatus();
    EXPECT_EQ(Icon(), GetParam().classic ? Red() : Green());
}

INSTANTIATE_TEST_SUITE_P(Cases, OneProcess,
                         testing::Values(OneProcessCase{"Bbox", "APPLbbox", true},
                                         OneProcessCase{"UpperCase", "APPLBBOX", false},
                                         OneProcessCase{"OtherCreator", "APPLbxls", false},
                                         OneProcessCase{"BboxAsType", "bboxAPPL", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClassicTest, TheIconFollowsTheClassicProcessAcrossReports) {
    auto classic = StartBundle("Classic", "APPLbbox");
    App()->updateStatus();
    EXPECT_EQ(Icon(), Red());
    classic->Stop();
    App()->updateStatus();
    EXPECT_EQ(Icon(), Green());
}

// A process list of the test's own: process `pid` runs `executable`. The bundles it names are
// files of the test that no real process runs, so no other walk of the real list reads them.
void ProcessList(const std::string& folder,
                 const std::vector<std::pair<std::string, std::string>>& processes) {
    for (const auto& [pid, executable] : processes) {
        fs::create_directories(folder + "/" + pid);
        fs::create_symlink(executable, folder + "/" + pid + "/exe");
    }
    SetProcessListFolder(folder);
}

TEST_F(ClassicTest, TheFirstProcessOfTheListCounts) {
    WriteFile(scratch.path + "/Classic.app/Contents/PkgInfo", "APPLbbox");
    ProcessList(scratch.path + "/proc",
                {{"7", scratch.path + "/Classic.app/Contents/MacOS/Classic"},
                 {"12", "/bin/sleep"},
                 {"300", "/bin/sh"}});
    App()->SetClassicNotActive();
    App()->updateStatus();
    EXPECT_EQ(Icon(), Red());
}

TEST_F(ClassicTest, TwoClassicProcessesTurnRedAndTheWalkStopsAtTheFirst) {
    WriteFile(scratch.path + "/A.app/Contents/PkgInfo", "APPLbbox");
    // The later one's PkgInfo is a pipe whose writer waits for a reader: it finishes only if
    // the walk goes on past the first Classic process and reads it.
    const std::string fifo = scratch.path + "/B.app/Contents/PkgInfo";
    fs::create_directories(fs::path(fifo).parent_path());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ProcessList(scratch.path + "/proc", {{"100", scratch.path + "/A.app/Contents/MacOS/A"},
                                         {"200", scratch.path + "/B.app/Contents/MacOS/B"}});
    const pid_t writer = fork();
    if (writer == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        const int fd = open(fifo.c_str(), O_WRONLY);
        _exit(fd >= 0 && write(fd, "APPLbbox", 8) == 8 ? 0 : 1);
    }

    App()->SetClassicNotActive();
    App()->updateStatus();
    EXPECT_EQ(Icon(), Red());
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(waitpid(writer, nullptr, WNOHANG), 0) << "the walk read the second Classic";

    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
}

struct WalkFailureCase {
    const char* name;
    const char* before; // "none", "red" or "green"
    const char* folder; // "missing" or "empty"
};

class WalkFailure : public ClassicTest, public testing::WithParamInterface<WalkFailureCase> {};

TEST_P(WalkFailure, LeavesTheIconAsItWasAndRaisesNothing) {
    // A walk that worked would change the icon: red with Classic running, else green.
    const std::string before = GetParam().before;
    std::unique_ptr<RunningCopy> classic;
    if (before != "red")
        classic = StartBundle("Classic", "APPLbbox");
    if (before == "red")
        App()->SetClassicActive();
    else if (before == "green")
        App()->SetClassicNotActive();
    const auto shown = Icon();
    const std::string folder = scratch.path + "/" + GetParam().folder;
    if (std::string(GetParam().folder) == "empty")
        fs::create_directories(folder);
    SetProcessListFolder(folder);
    EXPECT_NO_THROW(App()->updateStatus());
    EXPECT_EQ(Icon(), shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, WalkFailure,
                         testing::Values(WalkFailureCase{"NoImage", "none", "missing"},
                                         WalkFailureCase{"Red", "red", "empty"},
                                         WalkFailureCase{"Green", "green", "missing"}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The launch and quit handlers ---

struct ReportCase {
    const char* name;
    bool launched;
    int data; // -2 nil, -1 an empty block, else the pid it holds (0: the Classic process)
};

class Report : public ClassicTest, public testing::WithParamInterface<ReportCase> {
  protected:
    void Deliver(pid_t classicPid) {
        std::shared_ptr<MemoryBlock> data;
        if (GetParam().data == -1)
            data = std::make_shared<MemoryBlock>(0);
        else if (GetParam().data >= 0) {
            data = std::make_shared<MemoryBlock>(4);
            data->Int32Value(0, GetParam().data == 0 ? classicPid : GetParam().data);
        }
        auto listener = Inspect().c();
        if (GetParam().launched)
            NonNil(listener)->Event_ApplicationLaunched(data);
        else
            NonNil(listener)->Event_ApplicationTerminated(data);
    }
};

TEST_P(Report, RunsTheClassicTestWhateverItsData) {
    // The first report gives the item its first image.
    ASSERT_FALSE(Icon());
    Deliver(0);
    EXPECT_EQ(Icon(), Green());

    auto classic = StartBundle("Classic", "APPLbbox");
    Deliver(classic->pid);
    EXPECT_EQ(Icon(), Red());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Report,
    testing::Values(ReportCase{"LaunchedNil", true, -2}, ReportCase{"QuitNil", false, -2},
                    ReportCase{"LaunchedEmpty", true, -1}, ReportCase{"QuitEmpty", false, -1},
                    ReportCase{"LaunchedClassicPid", true, 0},
                    ReportCase{"QuitClassicPid", false, 0}, ReportCase{"LaunchedOtherPid", true, 1},
                    ReportCase{"QuitOtherPid", false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReportWithoutApplication, PassesTheNilObjectOn) {
    ResetRuntime();
    CarbonEvents listener;
    EXPECT_THROW(listener.Event_ApplicationLaunched(nullptr), NilObjectException);
    EXPECT_THROW(listener.Event_ApplicationTerminated(nullptr), NilObjectException);
}

TEST_F(ClassicTest, AReportAndTheNetworkCheckEachSetTheIconLast) {
    const std::string shared = "02:00:5e:00:53:01";
    Clock clock;
    auto tick = [&](const std::vector<std::string>& listing) {
        FakeTools tools("arp", ArpListing(listing));
        clock.Event_Action();
    };
    tick({shared, shared});
    ASSERT_EQ(Icon(), Red());
    // A quit with no Classic process: green, though the network is insecure.
    Inspect().c()->Event_ApplicationTerminated(nullptr);
    EXPECT_EQ(Icon(), Green());
    tick({shared, shared});
    EXPECT_EQ(Icon(), Red());

    // A launch while Classic runs: red, though the network is fine, until the next tick.
    auto classic = StartBundle("Classic", "APPLbbox");
    tick({shared});
    ASSERT_EQ(Icon(), Green());
    Inspect().c()->Event_ApplicationLaunched(nullptr);
    EXPECT_EQ(Icon(), Red());
    tick({shared});
    EXPECT_EQ(Icon(), Green());
}

} // namespace
