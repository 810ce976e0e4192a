// Tavrolin: what the layer reads from an application bundle's files.
#include "plugins/private/BundleFiles.h"

#include "framework/private/RegularFile.h"

#include <QXmlStreamReader>

namespace {

constexpr size_t kInfoPlistLimit = 1 << 20;

} // namespace

std::string BundlePkgInfo(const std::string& bundle) {
    // Anyone may put a bundle anywhere: its PkgInfo may be a FIFO that no one writes to.
    const auto bytes = ReadRegularFile(bundle + "/Contents/PkgInfo", 8);
    return bytes && bytes->size() == 8 ? *bytes : std::string();
}

std::string BundleCreator(const std::string& bundle) {
    const std::string pkgInfo = BundlePkgInfo(bundle);
    return pkgInfo.empty() ? std::string() : pkgInfo.substr(4, 4);
}

std::string BundleInfoString(const std::string& bundle, const std::string& key) {
    const auto bytes = ReadRegularFile(bundle + "/Contents/Info.plist", kInfoPlistLimit);
    if (!bytes)
        return {};
    QXmlStreamReader plist(QByteArray::fromStdString(*bytes));
    const QString wanted = QString::fromStdString(key);
    // The value is the element that follows the key.
    bool next = false;
    while (!plist.atEnd()) {
        if (plist.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (plist.name() == QLatin1String("key"))
            next = plist.readElementText() == wanted;
        else if (next)
            return plist.name() == QLatin1String("string") ? plist.readElementText().toStdString()
                                                           : std::string();
    }
    return {};
}
