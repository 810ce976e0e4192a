// Tavrolin: finds an application bundle in the application folders.
#include "plugins/LaunchServicesFindApplicationForInfoMBS.h"

#include "framework/FolderItem.h"
#include "framework/private/RegularFile.h"
#include "plugins/private/ApplicationFolders.h"

#include <QXmlStreamReader>

namespace {

// The string that follows <key>CFBundleIdentifier</key> in the bundle's Info.plist.
std::string BundleIdentifier(const std::string& bundle) {
    const auto bytes = ReadRegularFile(bundle + "/Contents/Info.plist", 1 << 20);
    if (!bytes)
        return {};
    QXmlStreamReader plist(QByteArray::fromStdString(*bytes));
    bool next = false;
    while (!plist.atEnd()) {
        if (plist.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (plist.name() == QLatin1String("key"))
            next = plist.readElementText() == QLatin1String("CFBundleIdentifier");
        else if (next && plist.name() == QLatin1String("string"))
            return plist.readElementText().toStdString();
        else
            next = false;
    }
    return {};
}

std::string Creator(const std::string& bundle) {
    const auto pkgInfo = ReadRegularFile(bundle + "/Contents/PkgInfo", 8);
    return pkgInfo && pkgInfo->size() == 8 ? pkgInfo->substr(4, 4) : std::string();
}

} // namespace

std::shared_ptr<FolderItem> LaunchServicesFindApplicationForInfoMBS(const std::string& creator,
                                                                    const std::string& bundleID,
                                                                    const std::string& name) {
    for (const std::string& path : ApplicationBundles()) {
        auto bundle = std::make_shared<FolderItem>(path);
        if ((!bundleID.empty() && BundleIdentifier(path) == bundleID) ||
            (!creator.empty() && Creator(path) == creator) ||
            (!name.empty() && bundle->Name() == name))
            return bundle;
    }
    return nullptr;
}
