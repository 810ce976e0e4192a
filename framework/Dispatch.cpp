// Tavrolin: the boundary between the event loop and the program's handlers.
#include "framework/Dispatch.h"

#include "framework/RuntimeException.h"

#include <cstdio>

namespace {

// Shared by every EventOrigin; false before any event is handled, so code run outside a marked
// event counts as no user act.
bool userAct = false;

} // namespace

void RunHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const RuntimeException& e) {
        std::fprintf(stderr, "Tavrolin: unhandled %s: %s\n", e.ClassName(), e.what());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Tavrolin: unhandled std::exception: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "Tavrolin: unhandled exception of unknown class\n");
    }
}

// Saves the enclosing mark before overwriting it, so nested origins unwind like a stack as each
// destructor restores its own.
EventOrigin::EventOrigin(bool isUserAct) : outer_(userAct) {
    userAct = isUserAct;
}

EventOrigin::~EventOrigin() {
    userAct = outer_;
}

bool EventOrigin::UserAct() {
    return userAct;
}
