// Tavrolin tests: a recording URL opener, real mouse and key events, and what a window's
// widgets show. Header-only so that any unit test can include it.
#pragma once

#include "framework/MouseCursor.h"
#include "framework/RectControl.h"
#include "framework/RuntimeException.h"
#include "framework/Window.h"
#include "framework/private/RectControlPrivate.h"
#include "framework/private/WindowPrivate.h"
#include "tests/support/Bundle.h"
#include "tests/support/FakeTools.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// Puts a recording `xdg-open` first in PATH: every URL handed to the desktop is appended, one a
// line, to a file that the test reads back.
class URLRecorder {
  public:
    URLRecorder()
        : opener_("xdg-open", "printf '%s\\n' \"$1\" >> \"$(dirname \"$0\")/opened-urls\""),
          log_(opener_.Folder() + "/opened-urls") {}

    // The URLs opened so far, once at least `expected` have arrived (or after a few seconds),
    // and after a pause that lets a late extra one arrive too.
    std::vector<std::string> URLs(size_t expected) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (Read().size() < expected && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        return Read();
    }

  private:
    std::vector<std::string> Read() const {
        std::istringstream in(ReadFile(log_));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    FakeTools opener_;
    std::string log_;
};

inline QWidget* WidgetOf(const RectControl& control) {
    return control.Impl().widget.data();
}

inline QWidget* ContentOf(const Window& window) {
    return window.Impl().widget ? window.Impl().widget->content() : nullptr;
}

inline QWidget* TopLevelOf(const Window& window) {
    return window.Impl().widget.data();
}

// A real button press (and release) on a control's widget, at a point inside it. It comes from
// the event loop, as the user's does, once the loop has put on the screen what was shown.
inline void SendMouse(const RectControl& control, QEvent::Type type, QPoint at = {5, 5}) {
    ProcessEvents();
    QWidget* widget = WidgetOf(control);
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonPress ? Qt::MouseButtons(Qt::LeftButton) : Qt::NoButton;
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

inline void Click(const RectControl& control) {
    SendMouse(control, QEvent::MouseButtonPress);
    SendMouse(control, QEvent::MouseButtonRelease);
}

// Return pressed while `receiver` has the keyboard focus; unhandled keys go to its parents.
inline void PressReturn(QWidget* receiver) {
    ProcessEvents();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(receiver, &press);
}

// Makes `window` the active window, then gives the activation to `other`, another window of
// the application. False when `window` could not be made active first.
[[nodiscard]] inline bool ActivateAnotherWindow(const Window& window, QWidget& other) {
    ProcessEvents();
    QApplication::setActiveWindow(TopLevelOf(window));
    ProcessEvents();
    if (!TopLevelOf(window)->isActiveWindow())
        return false;
    other.show();
    QApplication::setActiveWindow(&other);
    ProcessEvents();
    return true;
}

// Moves the pointer over every control of the window: the pointing finger shows over the
// controls named in `links` and nowhere else.
inline void ExpectPointingFingerOnlyOver(const Window& window, const std::set<std::string>& links) {
    for (const auto& control : window.Controls()) {
        SCOPED_TRACE(control->Name());
        EXPECT_FALSE(control->MouseCursor());
        SendMouse(*control, QEvent::MouseMove);
        if (links.count(control->Name())) {
            EXPECT_EQ(control->MouseCursor(), System()->Cursors()->FingerPointer());
            EXPECT_EQ(WidgetOf(*control)->cursor().shape(), Qt::PointingHandCursor);
        } else {
            // A text field keeps its own text cursor.
            EXPECT_FALSE(control->MouseCursor());
            EXPECT_NE(WidgetOf(*control)->cursor().shape(), Qt::PointingHandCursor);
        }
    }
}

// Each accessor looks its control up afresh: it hands the control out while the window lives
// and raises NilObjectException once the close box has discarded the window, instead of
// handing out a stale control.
template <class W>
void ExpectAccessorsRaiseOnceDiscarded(
    W& window, const std::vector<std::pair<std::string, std::function<void(W&)>>>& accessors) {
    for (const auto& [name, accessor] : accessors)
        EXPECT_NO_THROW(accessor(window)) << name;
    TopLevelOf(window)->close();
    ProcessEvents();
    ASSERT_TRUE(window.Discarded());
    for (const auto& [name, accessor] : accessors)
        EXPECT_THROW(accessor(window), NilObjectException) << name;
}

// The close box discards the window: it leaves the implicit-instance table.
inline void DiscardWithTheCloseBox(const Window& window) {
    TopLevelOf(window)->close();
    ProcessEvents();
    EXPECT_TRUE(window.Discarded());
    EXPECT_FALSE(_GetImplicitWindow(window.FullName()));
}
