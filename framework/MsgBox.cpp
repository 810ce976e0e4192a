// Tavrolin: a modal message box with one OK button.
#include "framework/MsgBox.h"

#include <QApplication>
#include <QMessageBox>

void MsgBox(const std::string& message) {
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(),
                    QString::fromStdString(message), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
