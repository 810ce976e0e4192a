// Tavrolin: what every control of a window has in common.
#include "framework/RectControl.h"

#include "framework/MouseCursor.h"
#include "framework/private/MouseCursorPrivate.h"
#include "framework/private/RectControlPrivate.h"

RectControl::RectControl() : d(std::make_unique<RectControlPrivate>()) {}

RectControl::~RectControl() = default;

void RectControl::BuildWidget(QWidget* contentArea, const std::string& name) {
    if (d->built)
        return;
    d->built = true;
    QWidget* widget = NewWidget();
    d->widget = widget;
    // Every control lies directly in the content area, stacked in creation order.
    widget->setParent(contentArea);
    widget->setObjectName(QString::fromStdString(name));
    widget->raise();
    ReapplyProperties();
    if (cursor_)
        widget->setCursor(QtCursor(*cursor_));
}

bool RectControl::Visible() const {
    // A control of a window that has never shown is not visible either.
    if (!d->built)
        return false;
    return d->widget ? d->widget->isVisible() : BooleanProperty("Visible");
}

void RectControl::MouseCursor(std::shared_ptr<class MouseCursor> cursor) {
    cursor_ = std::move(cursor);
    if (!d->widget)
        return;
    if (cursor_)
        d->widget->setCursor(QtCursor(*cursor_));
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
