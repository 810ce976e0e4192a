// Tavrolin: the snapshot of what the program shows, for the desktop tests: every window with its
// controls, and the sections the rest of the layer adds.
#include "framework/Inspection.h"

#include "framework/Label.h"
#include "framework/Listbox.h"
#include "framework/PushButton.h"
#include "framework/TextField.h"
#include "framework/Window.h"
#include "framework/private/RectControlPrivate.h"
#include "framework/private/WindowPrivate.h"

#include <QAbstractScrollArea>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QScrollBar>

#include <map>

namespace {

// Named extra sections of the snapshot, held in a function-local static; adding under an existing
// name replaces the earlier function, and the map hands them out in name order.
std::map<std::string, std::function<std::string()>>& Inspections() {
    static std::map<std::string, std::function<std::string()>> sections;
    return sections;
}

// Six upper-case hex digits, zero-padded, e.g. 0x0000FF becomes "0000FF".
QString Hex(Color color) {
    return QString::asprintf("%06X", color.RRGGBB());
}

// Every control gets name, class and visibility; the cast chain then adds fields for the first
// listed class the control is, and other classes get nothing more.
QJsonObject Describe(const RectControl& control) {
    QJsonObject object{{"name", QString::fromStdString(control.Name())},
                       {"class", control.ClassName()},
                       {"visible", control.Visible()}};
    if (auto* label = dynamic_cast<const Label*>(&control)) {
        object["text"] = QString::fromStdString(label->Text());
        object["color"] = Hex(label->TextColor());
    } else if (auto* list = dynamic_cast<const Listbox*>(&control)) {
        QJsonArray rows;
        // Only the first column of each row goes into the snapshot.
        for (int32_t row = 0; row < list->ListCount(); ++row)
            rows.append(QString::fromStdString(list->Cell(row, 0)));
        object["rows"] = rows;
        // Where the list stands, so that a test can see it scroll.
        if (auto* area = list->Impl().As<QAbstractScrollArea>())
            object["scroll"] =
                QJsonObject{{"value", area->verticalScrollBar()->value()},
                            {"maximum", area->verticalScrollBar()->maximum()},
                            {"vertical", area->verticalScrollBar()->isVisible()},
                            {"horizontal", area->horizontalScrollBar()->isVisible()}};
    } else if (auto* field = dynamic_cast<const TextField*>(&control)) {
        object["text"] = QString::fromStdString(field->Text());
    } else if (auto* button = dynamic_cast<const PushButton*>(&control)) {
        object["caption"] = QString::fromStdString(button->Caption());
    }
    return object;
}

} // namespace

void AddInspection(const std::string& name, std::function<std::string()> describe) {
    Inspections()[name] = std::move(describe);
}

// Windows come in the order ImplicitWindows returns them. Each section's text is parsed as JSON,
// and text that is not a JSON object yields an empty object. Sections are written after "windows",
// so one with that name would replace the window list.
std::string InspectionSnapshot() {
    QJsonObject snapshot;
    QJsonArray windows;
    for (const auto& window : ImplicitWindows()) {
        QJsonArray controls;
        for (const auto& control : window->Controls())
            controls.append(Describe(*control));
        auto* widget = window->Impl().widget.data();
        windows.append(QJsonObject{
            {"name", QString::fromStdString(window->FullName())},
            {"title", QString::fromStdString(window->Title())},
            {"visible", window->Visible()},
            {"x11", widget && widget->isVisible() ? QString::number(widget->winId()) : QString()},
            {"controls", controls}});
    }
    snapshot["windows"] = windows;
    for (const auto& [name, describe] : Inspections())
        snapshot[QString::fromStdString(name)] =
            QJsonDocument::fromJson(QByteArray::fromStdString(describe())).object();
    return QJsonDocument(snapshot).toJson(QJsonDocument::Compact).toStdString();
}

void WriteInspectionSnapshot() {
    // With the variable unset or empty, nothing is written.
    const QByteArray path = qgetenv("TAVROLIN_INSPECT");
    if (path.isEmpty())
        return;
    // QSaveFile writes to a temporary file and commit moves it into place, so a reader sees either
    // the previous snapshot or the whole new one; a failed open ends the call without a message.
    QSaveFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QByteArray::fromStdString(InspectionSnapshot()));
    file.commit();
}
