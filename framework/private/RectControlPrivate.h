// Tavrolin: the Qt widget behind a control.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class RectControl;

// Hands a widget's events and signals to its control. A child of the widget; the control
// detaches it when it goes, so that an event the widget still receives reaches nothing.
class ControlBridge : public QObject {
  public:
    ControlBridge(RectControl* control, QWidget* widget) : QObject(widget), control_(control) {}
    RectControl* Control() const { return control_; }
    void Detach() { control_ = nullptr; }

  private:
    RectControl* control_;
};

// The control's state lives in the control object; the widget, built when its window first
// shows, mirrors it from then on.
class RectControlPrivate {
  public:
    RectControlPrivate() = default;
    RectControlPrivate(const RectControlPrivate&) = delete;
    RectControlPrivate& operator=(const RectControlPrivate&) = delete;

    // The control may go while one of its widget's own handlers runs (a handler that discards
    // its window): the widget, and the bridge it carries, go once the event loop is back, as
    // the window's widget does.
    ~RectControlPrivate() {
        if (bridge)
            bridge->Detach();
        if (widget) {
            widget->hide();
            widget->deleteLater();
        }
    }

    template <class W> W* As() const { return qobject_cast<W*>(widget.data()); }

    QPointer<QWidget> widget; // none until the window first shows
    QPointer<ControlBridge> bridge;
    bool built = false;
};
