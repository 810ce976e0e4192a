// Tavrolin: finds an application bundle in the application folders.
#include "plugins/LaunchServicesFindApplicationForInfoMBS.h"

#include "framework/FolderItem.h"
#include "plugins/private/ApplicationFolders.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace {

QByteArray ReadBytes(const QString& path, qint64 limit) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(limit) : QByteArray();
}

// The string that follows <key>CFBundleIdentifier</key> in the bundle's Info.plist.
std::string BundleIdentifier(const QString& bundle) {
    QXmlStreamReader plist(ReadBytes(bundle + QStringLiteral("/Contents/Info.plist"), 1 << 20));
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

std::string Creator(const QString& bundle) {
    const QByteArray pkgInfo = ReadBytes(bundle + QStringLiteral("/Contents/PkgInfo"), 8);
    return pkgInfo.size() == 8 ? pkgInfo.mid(4, 4).toStdString() : std::string();
}

} // namespace

std::shared_ptr<FolderItem> LaunchServicesFindApplicationForInfoMBS(const std::string& creator,
                                                                    const std::string& bundleID,
                                                                    const std::string& name) {
    for (const std::string& path : ApplicationBundles()) {
        const QString bundle = QString::fromStdString(path);
        if ((!bundleID.empty() && BundleIdentifier(bundle) == bundleID) ||
            (!creator.empty() && Creator(bundle) == creator) ||
            (!name.empty() && QFileInfo(bundle).fileName().toStdString() == name))
            return std::make_shared<FolderItem>(path);
    }
    return nullptr;
}
