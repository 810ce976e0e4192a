// Tavrolin: what every control of a window has in common.
#include "framework/RectControl.h"

#include "framework/MouseCursor.h"
#include "framework/private/MouseCursorPrivate.h"
#include "framework/private/RectControlPrivate.h"

RectControl::RectControl(std::unique_ptr<RectControlPrivate> widget) : d(std::move(widget)) {}

RectControl::~RectControl() = default;

bool RectControl::Visible() const {
    return d->widget ? d->widget->isVisible() : BooleanProperty("Visible");
}

void RectControl::MouseCursor(std::shared_ptr<class MouseCursor> cursor) {
    cursor_ = std::move(cursor);
    if (!d->widget)
        return;
    if (cursor_)
        d->widget->setCursor(_QtCursor(*cursor_));
    else
        d->widget->unsetCursor();
}

void RectControl::ApplyProperty(const std::string& name, const PropertyValue& value) {
    QWidget* widget = d->widget;
    if (!widget)
        return;
    // Left and Top are window coordinates whatever the InitialParent: every control is a
    // child of the window's content area.
    if (name == "Left" || name == "Top")
        widget->move(Left(), Top());
    else if (name == "Width" || name == "Height")
        widget->resize(Width(), Height());
    else if (name == "Visible")
        widget->setVisible(std::get<bool>(value) && widget->parentWidget());
    else if (name == "Enabled")
        widget->setEnabled(std::get<bool>(value));
    else if (name == "HelpTag")
        widget->setToolTip(QString::fromStdString(std::get<std::string>(value)));
    else if (name == "Name")
        widget->setObjectName(QString::fromStdString(std::get<std::string>(value)));
}
