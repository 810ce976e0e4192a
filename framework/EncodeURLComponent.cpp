// Tavrolin: percent-encoding of a value that goes into a URL.
#include "framework/EncodeURLComponent.h"

#include <QByteArray>

std::string EncodeURLComponent(const std::string& text) {
    // Qt leaves exactly the unreserved characters as they are and writes upper-case hex.
    return QByteArray::fromStdString(text).toPercentEncoding().toStdString();
}
