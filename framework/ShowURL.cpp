// Tavrolin: hands a URL to the desktop's opener.
#include "framework/ShowURL.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace {

// A scheme, then ":". Anything else is not handed on: in particular no text that the opener
// could take for one of its options.
bool HasScheme(const std::string& url) {
    const auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0)
        return false;
    const auto alpha = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (!alpha(url[0]))
        return false;
    for (size_t i = 1; i < colon; ++i) {
        const char c = url[i];
        if (!alpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.')
            return false;
    }
    return true;
}

} // namespace

void ShowURL(const std::string& url) {
    if (!HasScheme(url))
        return;
    // xdg-open gets the text as one argument, no shell in between. QUrl would rewrite escapes
    // (%3a becomes %3A, %2d becomes -), so it is only the fallback when xdg-open is missing.
    const QString text = QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size()));
    if (QProcess::startDetached(QStringLiteral("xdg-open"), {text}))
        return;
    QDesktopServices::openUrl(QUrl::fromEncoded(QByteArray::fromStdString(url)));
}
