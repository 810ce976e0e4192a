// Tavrolin: where each shown window's content area lies on the screen, and which of its
// controls would cut their text, for the desktop tests.
#include "framework/Inspection.h"
#include "framework/Window.h"
#include "framework/private/RectControlPrivate.h"
#include "framework/private/WindowPrivate.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>

namespace {

// Whether a control needs more room than its rectangle to show all of its text.
bool Overflows(const RectControl& control) {
    auto* label = control.Impl().As<QLabel>();
    if (!label || label->text().isEmpty())
        return false;
    const QRect area = label->contentsRect();
    const QFontMetrics metrics = label->fontMetrics();
    if (label->wordWrap())
        return label->heightForWidth(area.width()) > area.height();
    if (metrics.horizontalAdvance(label->text()) > area.width())
        return true;
    // One line, centred: what counts is where its ink falls, not the font's line box.
    const int baseline = area.top() + (area.height() - metrics.height()) / 2 + metrics.ascent();
    const QRect ink = metrics.tightBoundingRect(label->text()).translated(0, baseline);
    return ink.top() < area.top() || ink.bottom() > area.bottom();
}

// For the desktop tests: where each shown window's content area lies on the screen, and which
// of its controls would cut their text.
std::string DescribeContentAreas() {
    QJsonObject areas;
    for (const auto& window : ImplicitWindows()) {
        auto* widget = window->Impl().widget.data();
        if (!widget || !widget->isVisible())
            continue;
        const QWidget* content = widget->content();
        const QPoint origin = content->mapToGlobal(QPoint(0, 0));
        QJsonArray overflowing;
        for (const auto& control : window->Controls())
            if (Overflows(*control))
                overflowing.append(QString::fromStdString(control->Name()));
        areas[QString::fromStdString(window->FullName())] =
            QJsonObject{{"x", origin.x()},
                        {"y", origin.y()},
                        {"width", content->width()},
                        {"height", content->height()},
                        {"overflowing", overflowing}};
    }
    return QJsonDocument(areas).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace

void InspectWindows() {
    static const bool inspected = (AddInspection("contentAreas", DescribeContentAreas), true);
    (void)inspected;
}
