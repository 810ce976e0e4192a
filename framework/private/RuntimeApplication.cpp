// Tavrolin: the Qt application object of the runtime.
#include "framework/private/RuntimeApplication.h"

#include "framework/Dispatch.h"

namespace {

// Mouse presses, releases and double clicks, key presses and releases, and shortcuts count as the
// user's own act; every other event type, the mouse wheel and timers included, does not.
bool IsUserInput(const QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
        return true;
    default:
        return false;
    }
}

} // namespace

RuntimeApplication::RuntimeApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool RuntimeApplication::notify(QObject* receiver, QEvent* event) {
    // The origin is made before delivery and destroyed when notify returns, so it exists through
    // every handler this event runs.
    EventOrigin origin(IsUserInput(event));
    return QApplication::notify(receiver, event);
}
