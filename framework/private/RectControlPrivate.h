// Tavrolin: the Qt widget behind a control.
#pragma once

#include <QPointer>
#include <QWidget>

class RectControlPrivate {
  public:
    explicit RectControlPrivate(QWidget* widget) : widget(widget) {}
    // The widget, and the event filters it carries, go with the control.
    ~RectControlPrivate() { delete widget.data(); }

    template <class W> W* As() const { return qobject_cast<W*>(widget.data()); }

    QPointer<QWidget> widget;
};
