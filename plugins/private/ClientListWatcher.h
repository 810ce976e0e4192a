// Tavrolin: the applications of the X display, from the window manager's _NET_CLIENT_LIST.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

class QSocketNotifier;
struct xcb_connection_t;

// An application is a process id that owns at least one window of the list. The watcher
// reports each process id that comes to own a listed window and each that no longer owns one.
// It wakes only when the X server sends a property change of the root window: no timer.
class ClientListWatcher {
  public:
    using Report = std::function<void(bool launched, int32_t pid)>;

    explicit ClientListWatcher(Report report);
    ~ClientListWatcher();
    ClientListWatcher(const ClientListWatcher&) = delete;
    ClientListWatcher& operator=(const ClientListWatcher&) = delete;

    // Connects to the display that DISPLAY names and takes the applications listed now as
    // known; false when there is no display to watch.
    bool Start();

  private:
    void OnReadable();
    void Refresh();
    std::vector<uint32_t> ListedWindows();
    void ResolveOwners(const std::vector<uint32_t>& windows);
    void Stop();

    Report report_;
    int32_t self_;
    xcb_connection_t* connection_ = nullptr;
    std::unique_ptr<QSocketNotifier> notifier_;
    uint32_t root_ = 0;
    uint32_t clientListAtom_ = 0;
    uint32_t wmPidAtom_ = 0;
    bool clientIds_ = false;             // the server answers X-Resource client id queries (1.2)
    std::map<uint32_t, int32_t> owners_; // listed window -> owning process id
    std::set<int32_t> applications_;
};
