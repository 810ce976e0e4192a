// Tavrolin: the system clipboard.
#include "framework/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

// Acts only once Text was called, so a set empty string still replaces the clipboard's text.
void Clipboard::Close() {
    if (!hasText_)
        return;
    if (auto* clipboard = QGuiApplication::clipboard())
        clipboard->setText(QString::fromStdString(text_), QClipboard::Clipboard);
}
