// Tavrolin: the Qt widget behind a control.
#pragma once

#include <QPointer>
#include <QWidget>

// The control's state lives in the control object; the widget, built when its window first
// shows, mirrors it from then on.
class RectControlPrivate {
  public:
    RectControlPrivate() = default;
    // The widget, and the event filters it carries, go with the control.
    ~RectControlPrivate() { delete widget.data(); }

    template <class W> W* As() const { return qobject_cast<W*>(widget.data()); }

    QPointer<QWidget> widget; // none until the window first shows
    bool built = false;
};
