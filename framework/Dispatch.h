// Tavrolin: the boundary between the event loop and the program's handlers.
#pragma once

#include <functional>

// Runs a handler of the program. An exception that leaves it is written as one line to
// standard error, with its class, and the event loop goes on.
void RunHandler(const std::function<void()>& handler);

// Where the event being handled now comes from: the user's own act (a click or a key in one of
// the program's windows, a choice from one of its menus) or anything else (a timer tick, a launch
// or quit event, a queued call). Each event marks its own handling and gives the outer event's
// mark back when it ends, so a tick inside a nested loop that a click started is no user act.
class EventOrigin {
  public:
    explicit EventOrigin(bool userAct);
    ~EventOrigin();
    EventOrigin(const EventOrigin&) = delete;
    EventOrigin& operator=(const EventOrigin&) = delete;

    // True while the event being handled is the user's own act.
    static bool UserAct();

  private:
    bool outer_;
};
