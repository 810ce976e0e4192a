// Tavrolin benchmarks: the time from exec to the program's icon in the tray. Watches icewm's
// system tray from outside (X events, no polling), starts the program, and reports for each run
// the milliseconds from just before exec until the icon is mapped inside the tray; then ends the
// program with SIGTERM and waits for its icon to leave. Usage:
//   startup_probe RUNS PROGRAM [ARGUMENTS...] [-- PROGRAM [ARGUMENTS...]]...
// With several programs, the runs take turns between them (RUNS of each), and each line names
// the program by its place: "0 21.50".
#include <xcb/xcb.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clockwork = std::chrono::steady_clock;

xcb_connection_t* connection = nullptr;

std::string WindowName(xcb_window_t window) {
    auto* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, XCB_ATOM_WM_NAME, XCB_ATOM_ANY, 0, 256),
        nullptr);
    if (!reply)
        return {};
    std::string name(static_cast<const char*>(xcb_get_property_value(reply)),
                     size_t(xcb_get_property_value_length(reply)));
    free(reply);
    return name;
}

std::vector<xcb_window_t> Children(xcb_window_t window) {
    std::vector<xcb_window_t> result;
    auto* reply = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
    if (!reply)
        return result;
    auto* children = xcb_query_tree_children(reply);
    result.assign(children, children + xcb_query_tree_children_length(reply));
    free(reply);
    return result;
}

bool Mapped(xcb_window_t window) {
    auto* reply = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), nullptr);
    const bool mapped = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    free(reply);
    return mapped;
}

xcb_window_t FindByName(xcb_window_t window, const std::string& name) {
    if (WindowName(window) == name)
        return window;
    for (xcb_window_t child : Children(window))
        if (xcb_window_t found = FindByName(child, name))
            return found;
    return 0;
}

void Watch(xcb_window_t window) {
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &mask);
}

xcb_atom_t Atom(const char* name) {
    auto* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

// The process id that the window's owner gives in _NET_WM_PID, 0 when none.
pid_t WindowPid(xcb_window_t window) {
    static const xcb_atom_t netWmPid = Atom("_NET_WM_PID");
    auto* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, netWmPid, XCB_ATOM_CARDINAL, 0, 1),
        nullptr);
    pid_t pid = 0;
    if (reply && xcb_get_property_value_length(reply) == 4)
        pid = pid_t(*static_cast<const uint32_t*>(xcb_get_property_value(reply)));
    free(reply);
    return pid;
}

// True when some child of the tray (an embedder) is mapped and holds a mapped window of the
// process `pid` (any process when 0).
bool IconShown(xcb_window_t tray, pid_t pid = 0) {
    for (xcb_window_t embedder : Children(tray))
        if (Mapped(embedder))
            for (xcb_window_t icon : Children(embedder))
                if (Mapped(icon) && (pid == 0 || WindowPid(icon) == pid))
                    return true;
    return false;
}

// Watches each new child of the tray (an embedder) so that the icon's mapping inside it is
// seen too.
void Handle(xcb_generic_event_t* event, xcb_window_t tray) {
    if ((event->response_type & 0x7F) == XCB_CREATE_NOTIFY) {
        auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
        if (created->parent == tray)
            Watch(created->window);
    }
    free(event);
}

// Handles X events until `done` holds or `seconds` pass; returns whether it held.
template <class Done> bool WaitFor(xcb_window_t tray, double seconds, Done done) {
    const auto deadline = Clockwork::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        while (auto* event = xcb_poll_for_event(connection))
            Handle(event, tray);
        // Asks the server for the tray's state after the watches above took effect, so that
        // no change between an event and its watch goes unseen.
        if (done())
            return true;
        // The replies just read may have brought events along: they wait in xcb's queue, and
        // the socket would not wake the poll below for them.
        if (auto* event = xcb_poll_for_queued_event(connection)) {
            Handle(event, tray);
            continue;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clockwork::now());
        if (left.count() <= 0)
            return false;
        xcb_flush(connection);
        pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
        poll(&descriptor, 1, int(left.count()));
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_probe RUNS PROGRAM [ARGUMENTS...] [-- PROGRAM...]\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    // Each program's command line, null-terminated in place of the "--" that ends it.
    std::vector<char**> programs{argv + 2};
    for (int i = 2; i < argc; ++i)
        if (std::strcmp(argv[i], "--") == 0 && i + 1 < argc) {
            argv[i] = nullptr;
            programs.push_back(argv + i + 1);
        }
    connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "startup_probe: no X display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_window_t tray = FindByName(root, "SystemTray");
    if (!tray) {
        std::fprintf(stderr, "startup_probe: no icewm system tray on this display\n");
        return 2;
    }
    Watch(tray);
    for (xcb_window_t embedder : Children(tray))
        Watch(embedder);
    xcb_flush(connection);

    for (int turn = 0; turn < runs * int(programs.size()); ++turn) {
        const size_t which = size_t(turn) % programs.size();
        char** command = programs[which];
        if (!WaitFor(tray, 10, [&] { return !IconShown(tray); })) {
            std::fprintf(stderr, "startup_probe: the tray is not empty\n");
            return 1;
        }
        pid_t pid = -1;
        const auto start = Clockwork::now();
        if (posix_spawn(&pid, command[0], nullptr, nullptr, command, environ) != 0) {
            std::fprintf(stderr, "startup_probe: cannot start %s\n", command[0]);
            return 1;
        }
        const bool shown = WaitFor(tray, 10, [&] { return IconShown(tray, pid); });
        const double ms =
            std::chrono::duration<double, std::milli>(Clockwork::now() - start).count();
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        if (!shown) {
            std::fprintf(stderr, "startup_probe: no icon within 10 s\n");
            return 1;
        }
        std::printf("%zu %.2f\n", which, ms);
        std::fflush(stdout);
    }
    xcb_disconnect(connection);
    return 0;
}
