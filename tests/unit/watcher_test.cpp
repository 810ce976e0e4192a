// Tavrolin tests: launch and quit events from a real X display (Xvfb) with a real window
// manager (icewm) that keeps _NET_CLIENT_LIST, and real applications opening windows on it.
//
// This test runs Qt on that display (the xcb platform), so it has a main of its own: the
// shared offscreen main is left out by the linker. Without Xvfb or icewm every test skips.
#include "framework/MemoryBlock.h"
#include "plugins/CarbonApplicationEventsMBS.h"
#include "tests/support/Bundle.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;

bool haveDesktop = false;
std::string helperPath;

// A child process that dies with the test; its stdin and stdout are pipes when asked for.
class Child {
  public:
    explicit Child(const std::vector<std::string>& argv, bool pipes = false, bool quiet = true) {
        int in[2] = {-1, -1}, out[2] = {-1, -1};
        if (pipes && (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0))
            std::abort();
        pid = fork();
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (pipes) {
                dup2(in[0], 0);
                dup2(out[1], 1);
            }
            if (quiet) {
                const int null = open("/dev/null", O_WRONLY);
                dup2(null, 2);
                if (!pipes)
                    dup2(null, 1);
            }
            std::vector<char*> args;
            for (const auto& arg : argv)
                args.push_back(const_cast<char*>(arg.c_str()));
            args.push_back(nullptr);
            execvp(args[0], args.data());
            _exit(127);
        }
        if (pipes) {
            close(in[0]);
            close(out[1]);
            input = fdopen(in[1], "w");
            output = fdopen(out[0], "r");
        }
    }
    ~Child() { Stop(); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    void Stop() {
        if (input)
            std::fclose(input), input = nullptr;
        if (output)
            std::fclose(output), output = nullptr;
        if (pid > 0 && !stopped) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
            stopped = true;
        }
    }

    // One command line to the child, and its one-line answer.
    std::string Ask(const std::string& line) {
        std::fprintf(input, "%s\n", line.c_str());
        std::fflush(input);
        char answer[64] = {};
        if (!std::fgets(answer, sizeof answer, output))
            return {};
        return answer;
    }

    pid_t pid = -1; // kept after Stop, for the events that name it
    bool stopped = false;
    FILE* input = nullptr;
    FILE* output = nullptr;
};

// The test's own view of the display: what the window manager lists now.
class Display {
  public:
    Display() {
        connection = xcb_connect(nullptr, nullptr);
        root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        const char name[] = "_NET_CLIENT_LIST";
        auto* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
        clientList = reply->atom;
        std::free(reply);
    }
    ~Display() { xcb_disconnect(connection); }

    bool Listed(uint32_t window) {
        auto* reply = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, root, clientList, XCB_ATOM_WINDOW, 0, 4096),
            nullptr);
        bool found = false;
        if (reply) {
            const auto* windows = static_cast<uint32_t*>(xcb_get_property_value(reply));
            for (int i = 0; i < xcb_get_property_value_length(reply) / 4; ++i)
                found = found || windows[i] == window;
            std::free(reply);
        }
        return found;
    }

    // Waits (without running Qt's event loop) until the window manager lists the window, or
    // no longer does.
    void WaitListed(uint32_t window, bool listed) {
        for (auto deadline = std::chrono::steady_clock::now() + 10s;
             std::chrono::steady_clock::now() < deadline; std::this_thread::sleep_for(10ms))
            if (Listed(window) == listed)
                return;
        ADD_FAILURE() << "window " << window << (listed ? " never listed" : " still listed");
    }

    xcb_connection_t* connection;
    uint32_t root;
    uint32_t clientList;
};

// A real X client of ours with windows it opens and closes on command. Its _NET_WM_PID is its
// own pid, none (the owner is then found through the X server), or a pid it names.
class WindowClient : public Child {
  public:
    explicit WindowClient(const std::string& wmPid = "own")
        : Child({helperPath, "--window-client", wmPid}, true) {}
    uint32_t Open() { return uint32_t(std::stoul(Ask("open"))); }
    void Close(uint32_t window) { Ask("close " + std::to_string(window)); }
};

int RunWindowClient(const std::string& wmPid) {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return 1;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const char name[] = "_NET_WM_PID";
    auto* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
    const uint32_t pid = wmPid == "own" ? uint32_t(getpid()) : uint32_t(std::atol(wmPid.c_str()));
    std::string command;
    while (std::cin >> command) {
        uint32_t window = 0;
        if (command == "open") {
            window = xcb_generate_id(connection);
            xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 10, 10, 120,
                              80, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0,
                              nullptr);
            if (wmPid != "none")
                xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atom->atom,
                                    XCB_ATOM_CARDINAL, 32, 1, &pid);
            xcb_map_window(connection, window);
        } else if (command == "close") {
            std::cin >> window;
            xcb_destroy_window(connection, window);
        }
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        std::cout << window << std::endl;
    }
    std::free(atom);
    xcb_disconnect(connection);
    return 0;
}

struct Event {
    char kind; // 'L' launched, 'T' terminated
    int32_t pid;
    bool operator==(const Event&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Event& event) {
    return out << event.kind << event.pid;
}

class Recorder : public CarbonApplicationEventsMBS {
  public:
    void Event_ApplicationLaunched(std::shared_ptr<MemoryBlock> data) override {
        events.push_back({'L', Pid(data)});
    }
    void Event_ApplicationTerminated(std::shared_ptr<MemoryBlock> data) override {
        events.push_back({'T', Pid(data)});
    }
    std::vector<Event> events;

  private:
    static int32_t Pid(const std::shared_ptr<MemoryBlock>& data) {
        EXPECT_EQ(data->Size(), 4u);
        return data->Int32Value(0);
    }
};

// Runs the event loop until the recorder holds `count` events (or 10 s pass).
void WaitForEvents(const Recorder& recorder, size_t count) {
    for (auto deadline = std::chrono::steady_clock::now() + 10s;
         recorder.events.size() < count && std::chrono::steady_clock::now() < deadline;
         std::this_thread::sleep_for(5ms))
        ProcessEvents();
}

void RunEventsFor(std::chrono::milliseconds span) {
    for (auto end = std::chrono::steady_clock::now() + span; std::chrono::steady_clock::now() < end;
         std::this_thread::sleep_for(5ms))
        ProcessEvents();
}

class Watcher : public testing::Test {
  protected:
    void SetUp() override {
        // Under CI (CI=true) a test that cannot run fails: a skip must never pass for a run.
        const QString ci = QString::fromLocal8Bit(qgetenv("CI")).toLower();
        if (!haveDesktop && (ci == "true" || ci == "1" || ci == "yes"))
            FAIL() << "cannot run under CI: needs Xvfb and icewm";
        if (!haveDesktop)
            GTEST_SKIP() << "needs Xvfb and icewm";
        display = std::make_unique<Display>();
    }
    std::unique_ptr<Display> display;
};

TEST_F(Watcher, ARealApplicationLaunchesAndQuits) {
    // xmessage sets no _NET_WM_PID: its owner comes from the X server's record of the client.
    Recorder recorder;
    ASSERT_TRUE(recorder.Listen());
    Child xmessage({"xmessage", "-geometry", "+40+40", "watcher test"});
    WaitForEvents(recorder, 1);
    const int32_t pid = xmessage.pid;
    xmessage.Stop();
    WaitForEvents(recorder, 2);
    EXPECT_EQ(recorder.events, (std::vector<Event>{{'L', pid}, {'T', pid}}));
}

struct OwnerCase {
    const char* name;
    const char* wmPid; // "own", "none", or the pid the window names
};

class WindowOwner : public Watcher, public testing::WithParamInterface<OwnerCase> {};

TEST_P(WindowOwner, TheEventCarriesTheOwningProcess) {
    // A window that names another process belongs to that one.
    Child other({"sleep", "60"});
    const std::string wmPid =
        std::string(GetParam().wmPid) == "other" ? std::to_string(other.pid) : GetParam().wmPid;
    Recorder recorder;
    recorder.Listen();
    WindowClient client(wmPid);
    const int32_t owner = wmPid == "own" || wmPid == "none" ? client.pid : other.pid;
    const uint32_t window = client.Open();
    WaitForEvents(recorder, 1);
    client.Close(window);
    WaitForEvents(recorder, 2);
    EXPECT_EQ(recorder.events, (std::vector<Event>{{'L', owner}, {'T', owner}}));
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowOwner,
                         testing::Values(OwnerCase{"NetWmPid", "own"},
                                         OwnerCase{"XResource", "none"},
                                         OwnerCase{"OtherProcess", "other"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Watcher, OneApplicationIsOneProcessWhateverItsWindows) {
    Recorder recorder;
    recorder.Listen();
    WindowClient client;
    const uint32_t first = client.Open();
    WaitForEvents(recorder, 1);
    const uint32_t second = client.Open();
    display->WaitListed(second, true);
    client.Close(first);
    display->WaitListed(first, false);
    // The list changed twice with no change of its applications. Another application opens
    // after both changes, so its launch is the next event only if they brought none.
    WindowClient marker;
    marker.Open();
    WaitForEvents(recorder, 2);
    client.Close(second);
    WaitForEvents(recorder, 3);
    EXPECT_EQ(recorder.events,
              (std::vector<Event>{{'L', client.pid}, {'L', marker.pid}, {'T', client.pid}}));
}

TEST_F(Watcher, OurOwnWindowsAreNoApplication) {
    Recorder recorder;
    recorder.Listen();
    QWidget own;
    own.setWindowTitle(QStringLiteral("watcher test"));
    own.resize(100, 60);
    own.show();
    display->WaitListed(uint32_t(own.winId()), true);
    WindowClient marker;
    marker.Open();
    WaitForEvents(recorder, 1);
    own.hide();
    display->WaitListed(uint32_t(own.winId()), false);
    marker.Stop();
    WaitForEvents(recorder, 2);
    EXPECT_EQ(recorder.events, (std::vector<Event>{{'L', marker.pid}, {'T', marker.pid}}));
}

TEST_F(Watcher, ApplicationsRunningBeforeListenOnlyQuit) {
    WindowClient before;
    const uint32_t window = before.Open();
    display->WaitListed(window, true);
    Recorder recorder;
    recorder.Listen();
    WindowClient after;
    after.Open();
    WaitForEvents(recorder, 1);
    before.Stop();
    WaitForEvents(recorder, 2);
    EXPECT_EQ(recorder.events, (std::vector<Event>{{'L', after.pid}, {'T', before.pid}}));
}

TEST_F(Watcher, EveryListenerHearsEveryApplication) {
    Recorder first, second;
    first.Listen();
    second.Listen();
    WindowClient client;
    client.Open();
    WaitForEvents(first, 1);
    WaitForEvents(second, 1);
    EXPECT_EQ(first.events, (std::vector<Event>{{'L', client.pid}}));
    EXPECT_EQ(second.events, first.events);
}

TEST_F(Watcher, WithoutADisplayListenSucceedsAndNoEventComes) {
    const std::string real = std::getenv("DISPLAY");
    setenv("DISPLAY", ":65000", 1);
    Recorder recorder;
    const bool listened = recorder.Listen();
    setenv("DISPLAY", real.c_str(), 1);
    EXPECT_TRUE(listened);
    EXPECT_TRUE(recorder.Listening());
    WindowClient client;
    display->WaitListed(client.Open(), true);
    RunEventsFor(500ms);
    EXPECT_TRUE(recorder.events.empty());
}

// Xvfb on a free display, then icewm on it; DISPLAY names it from here on.
std::vector<std::unique_ptr<Child>> StartDesktop(const std::string& home) {
    std::vector<std::unique_ptr<Child>> servers;
    int fds[2];
    if (pipe(fds) != 0)
        return servers;
    servers.push_back(std::make_unique<Child>(
        // -noreset: a server that resets when its last client leaves refuses the clients that
        // connect meanwhile.
        std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                 "800x600x24", "-nolisten", "tcp", "-noreset"}));
    close(fds[1]);
    // Xvfb may write the number and its line end apart: read up to the line end.
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (number.empty())
        return {};
    setenv("DISPLAY", (":" + number).c_str(), 1);
    setenv("HOME", home.c_str(), 1);
    servers.push_back(std::make_unique<Child>(std::vector<std::string>{"icewm"}));
    // The window manager is ready once it names its check window on the root.
    Display display;
    const char name[] = "_NET_SUPPORTING_WM_CHECK";
    auto* atom = xcb_intern_atom_reply(
        display.connection, xcb_intern_atom(display.connection, 0, sizeof name - 1, name), nullptr);
    for (int i = 0; i < 1000; ++i) {
        auto* reply = xcb_get_property_reply(display.connection,
                                             xcb_get_property(display.connection, 0, display.root,
                                                              atom->atom, XCB_ATOM_WINDOW, 0, 1),
                                             nullptr);
        const bool ready = reply && xcb_get_property_value_length(reply) == 4;
        std::free(reply);
        if (ready) {
            haveDesktop = true;
            break;
        }
        std::this_thread::sleep_for(10ms);
    }
    std::free(atom);
    return servers;
}

} // namespace

int main(int argc, char** argv) {
    helperPath = "/proc/" + std::to_string(getpid()) + "/exe";
    if (argc == 3 && std::string(argv[1]) == "--window-client")
        return RunWindowClient(argv[2]);

    char home[] = "/tmp/tavrolin-watcher-XXXXXX";
    std::vector<std::unique_ptr<Child>> servers;
    const bool installed =
        std::system("command -v Xvfb >/dev/null && command -v icewm >/dev/null") == 0;
    if (installed && mkdtemp(home))
        servers = StartDesktop(home);
    if (installed && !haveDesktop) {
        std::fprintf(stderr, "Xvfb with icewm did not come up\n");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", haveDesktop ? "xcb" : "offscreen");
    int result = 0;
    {
        QApplication app(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    servers.clear();
    if (installed)
        std::filesystem::remove_all(home);
    return result;
}
