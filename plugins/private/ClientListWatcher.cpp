// Tavrolin: the applications of the X display, from the window manager's _NET_CLIENT_LIST.
#include "plugins/private/ClientListWatcher.h"

#include <QSocketNotifier>

#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <xcb/res.h>
#include <xcb/xcb.h>

namespace {

// Replies and events are malloc'd by xcb.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using XcbPtr = std::unique_ptr<T, FreeDeleter>;

uint32_t InternAtom(xcb_connection_t* connection, const char* name) {
    const auto cookie = xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name);
    XcbPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, nullptr));
    return reply ? reply->atom : uint32_t(XCB_ATOM_NONE);
}

// The first CARDINAL of a 32-bit property as a process id; 0 when there is none.
int32_t PidOf(xcb_get_property_reply_t* reply) {
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 ||
        xcb_get_property_value_length(reply) < 4)
        return 0;
    const uint32_t value = *static_cast<const uint32_t*>(xcb_get_property_value(reply));
    return value > 0 && value <= INT32_MAX ? int32_t(value) : 0;
}

// The local process id that the X server knows for the client owning `window`; 0 when none
// (a client connected over the network has none).
int32_t ClientPid(xcb_res_query_client_ids_reply_t* reply) {
    if (!reply)
        return 0;
    for (auto ids = xcb_res_query_client_ids_ids_iterator(reply); ids.rem;
         xcb_res_client_id_value_next(&ids)) {
        if (!(ids.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID) ||
            xcb_res_client_id_value_value_length(ids.data) < 1)
            continue;
        const uint32_t value = *xcb_res_client_id_value_value(ids.data);
        return value > 0 && value <= INT32_MAX ? int32_t(value) : 0;
    }
    return 0;
}

} // namespace

ClientListWatcher::ClientListWatcher(Report report)
    : report_(std::move(report)), self_(int32_t(getpid())) {}

ClientListWatcher::~ClientListWatcher() {
    notifier_.reset();
    Stop();
}

bool ClientListWatcher::Start() {
    if (connection_)
        return true;
    int screenNumber = 0;
    connection_ = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection_)) {
        Stop();
        return false;
    }
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem) {
        Stop();
        return false;
    }
    root_ = screens.data->root;
    clientListAtom_ = InternAtom(connection_, "_NET_CLIENT_LIST");
    wmPidAtom_ = InternAtom(connection_, "_NET_WM_PID");

    const xcb_query_extension_reply_t* resource = xcb_get_extension_data(connection_, &xcb_res_id);
    if (resource && resource->present) {
        XcbPtr<xcb_res_query_version_reply_t> version(xcb_res_query_version_reply(
            connection_, xcb_res_query_version(connection_, 1, 2), nullptr));
        clientIds_ = version && (version->server_major > 1 ||
                                 (version->server_major == 1 && version->server_minor >= 2));
    }

    // Select first, then read: a change between the two still brings its notification.
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    const std::vector<uint32_t> windows = ListedWindows();
    ResolveOwners(windows);
    for (uint32_t window : windows)
        if (auto owner = owners_.find(window); owner != owners_.end() && owner->second != self_)
            applications_.insert(owner->second);

    notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection_),
                                                  QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { OnReadable(); });
    // Events that came in with the replies above wait in xcb's queue, not on the socket.
    OnReadable();
    return true;
}

void ClientListWatcher::OnReadable() {
    if (!connection_)
        return;
    // Handle every event xcb holds; a refresh makes round trips that may queue more, so go on
    // until the queue stays empty. Only then does the socket notifier see the next one.
    for (;;) {
        bool listChanged = false;
        while (XcbPtr<xcb_generic_event_t> event{xcb_poll_for_event(connection_)}) {
            if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
                continue;
            const auto* change = reinterpret_cast<xcb_property_notify_event_t*>(event.get());
            if (change->window == root_ && change->atom == clientListAtom_)
                listChanged = true;
        }
        if (xcb_connection_has_error(connection_)) {
            // The display is gone: stop without reporting, and without spinning on a dead fd.
            Stop();
            return;
        }
        if (!listChanged)
            return;
        Refresh();
    }
}

void ClientListWatcher::Refresh() {
    const std::vector<uint32_t> windows = ListedWindows();
    ResolveOwners(windows);

    std::map<uint32_t, int32_t> owners;
    std::set<int32_t> applications;
    for (uint32_t window : windows)
        if (auto owner = owners_.find(window); owner != owners_.end()) {
            owners.insert(*owner);
            // Our own windows are not another application.
            if (owner->second != self_)
                applications.insert(owner->second);
        }
    owners_ = std::move(owners);
    std::swap(applications_, applications);

    // `applications` now holds the earlier set. Quits first, then launches, each by pid.
    for (int32_t pid : applications)
        if (!applications_.count(pid))
            report_(false, pid);
    for (int32_t pid : applications_)
        if (!applications.count(pid))
            report_(true, pid);
}

std::vector<uint32_t> ClientListWatcher::ListedWindows() {
    std::vector<uint32_t> windows;
    if (clientListAtom_ == XCB_ATOM_NONE)
        return windows;
    // No window manager keeps more windows than this; a longer list is read in part.
    constexpr uint32_t kMaxWindows = 1u << 16;
    const auto cookie =
        xcb_get_property(connection_, 0, root_, clientListAtom_, XCB_ATOM_WINDOW, 0, kMaxWindows);
    XcbPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection_, cookie, nullptr));
    if (!reply || reply->type != XCB_ATOM_WINDOW || reply->format != 32)
        return windows;
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    windows.assign(values, values + xcb_get_property_value_length(reply.get()) / 4);
    return windows;
}

// Finds the owner of every window not seen before: _NET_WM_PID, else the X server's own
// record of the client. Requests go out together, then the replies are read. A window with
// no owner found is asked again at the next change of the list.
void ClientListWatcher::ResolveOwners(const std::vector<uint32_t>& windows) {
    std::vector<uint32_t> unknown;
    for (uint32_t window : windows)
        if (!owners_.count(window))
            unknown.push_back(window);
    if (unknown.empty())
        return;

    std::vector<xcb_get_property_cookie_t> pidCookies;
    for (uint32_t window : unknown)
        pidCookies.push_back(
            xcb_get_property(connection_, 0, window, wmPidAtom_, XCB_ATOM_CARDINAL, 0, 1));
    std::vector<int32_t> pids(unknown.size(), 0);
    for (size_t i = 0; i < unknown.size(); ++i) {
        xcb_generic_error_t* error = nullptr;
        XcbPtr<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(connection_, pidCookies[i], &error));
        std::free(error); // the window is already gone
        pids[i] = PidOf(reply.get());
    }

    if (clientIds_) {
        std::vector<std::pair<size_t, xcb_res_query_client_ids_cookie_t>> idCookies;
        for (size_t i = 0; i < unknown.size(); ++i)
            if (pids[i] == 0) {
                const xcb_res_client_id_spec_t spec{unknown[i],
                                                    XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
                idCookies.emplace_back(i, xcb_res_query_client_ids(connection_, 1, &spec));
            }
        for (const auto& [i, cookie] : idCookies) {
            xcb_generic_error_t* error = nullptr;
            XcbPtr<xcb_res_query_client_ids_reply_t> reply(
                xcb_res_query_client_ids_reply(connection_, cookie, &error));
            std::free(error);
            pids[i] = ClientPid(reply.get());
        }
    }

    for (size_t i = 0; i < unknown.size(); ++i)
        if (pids[i] != 0)
            owners_[unknown[i]] = pids[i];
}

void ClientListWatcher::Stop() {
    if (notifier_) {
        notifier_->setEnabled(false);
        // Inside its own activation the notifier must outlive the call.
        notifier_.release()->deleteLater();
    }
    if (connection_)
        xcb_disconnect(connection_);
    connection_ = nullptr;
}
