// Tavrolin: events for applications that are launched or quit.
#pragma once

#include <memory>

class MemoryBlock;
class CarbonApplicationEventsMBSPrivate;

class CarbonApplicationEventsMBS {
  public:
    CarbonApplicationEventsMBS();
    virtual ~CarbonApplicationEventsMBS();
    CarbonApplicationEventsMBS(const CarbonApplicationEventsMBS&) = delete;
    CarbonApplicationEventsMBS& operator=(const CarbonApplicationEventsMBS&) = delete;

    // From now on the two events arrive through the event loop: one when a process comes to
    // own a window of the X window manager's client list, one when it owns none any more.
    // Without an X display (or on a headless platform) it succeeds and no event comes.
    bool Listen();
    bool Listening() const;

    // The data block holds the application's process id.
    virtual void Event_ApplicationLaunched(std::shared_ptr<MemoryBlock>) {}
    virtual void Event_ApplicationTerminated(std::shared_ptr<MemoryBlock>) {}

  private:
    std::unique_ptr<CarbonApplicationEventsMBSPrivate> d;
};
