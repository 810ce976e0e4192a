// Tavrolin: a modal message box with one OK button.
#include "framework/MsgBox.h"

#include "framework/Inspection.h"
#include "framework/private/Runtime.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>

#include <vector>

namespace {

// The texts of the boxes showing now, innermost last, for the snapshot.
std::vector<std::string>& OpenBoxes() {
    static std::vector<std::string> boxes;
    return boxes;
}

std::string DescribeOpenBoxes() {
    QJsonArray texts;
    for (const auto& text : OpenBoxes())
        texts.append(QString::fromStdString(text));
    return QJsonDocument(QJsonObject{{"open", texts}}).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace

void MsgBox(const std::string& message) {
    static const bool inspected = (AddInspection("messageBoxes", DescribeOpenBoxes), true);
    (void)inspected;
    // Once a termination signal has come, a box would only hold the program's end up (the
    // pipeline that it ended reports a failure, for one).
    if (TerminationRequested())
        return;
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(),
                    QString::fromStdString(message), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    OpenBoxes().push_back(message);
    box.exec();
    OpenBoxes().pop_back();
}
