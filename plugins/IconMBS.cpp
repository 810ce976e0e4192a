// Tavrolin: the desktop's icon for applications of a file type and creator code.
#include "plugins/IconMBS.h"

#include "framework/private/RegularFile.h"
#include "plugins/IconFamilyMBS.h"
#include "plugins/private/ApplicationFolders.h"
#include "plugins/private/IconFamilyMBSPrivate.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QXmlStreamReader>

#include <string>
#include <vector>

namespace {

constexpr size_t kInfoPlistLimit = 1 << 20;
constexpr size_t kIconLimit = 16 << 20;

// The value of CFBundleIconFile in an Info.plist, or empty.
std::string IconFileName(const std::string& infoPlist) {
    const auto bytes = ReadRegularFile(infoPlist, kInfoPlistLimit);
    if (!bytes)
        return {};
    QXmlStreamReader xml(QByteArray::fromStdString(*bytes));
    // The value is the element that follows the key.
    bool iconKey = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("key"))
            iconKey = xml.readElementText() == QLatin1String("CFBundleIconFile");
        else if (iconKey)
            return xml.name() == QLatin1String("string")
                       ? xml.readElementText().trimmed().toStdString()
                       : std::string();
    }
    return {};
}

// The bundle's icon, or a null image. A name without an extension is tried as given and
// with .icns and .png, as the original platform adds the extension itself.
QImage BundleIcon(const std::string& bundle) {
    const std::string name = IconFileName(bundle + "/Contents/Info.plist");
    if (name.empty() || name.find('/') != std::string::npos)
        return {};
    const std::string resources = bundle + "/Contents/Resources/";
    std::vector<std::string> candidates{resources + name};
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot + 1 == name.size())
        candidates.insert(candidates.end(),
                          {resources + name + ".icns", resources + name + ".png"});
    for (const std::string& path : candidates) {
        const auto bytes = ReadRegularFile(path, kIconLimit);
        if (!bytes)
            continue;
        QImage image = QImage::fromData(QByteArray::fromStdString(*bytes));
        if (!image.isNull())
            return image;
    }
    return {};
}

QImage GenericApplicationIcon() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return {};
    const QIcon icon = QIcon::fromTheme(QStringLiteral("application-x-executable"));
    return icon.isNull() ? QImage() : icon.pixmap(16, 16).toImage();
}

QImage FindIcon(const std::string& fileType, const std::string& creator) {
    if (fileType.size() != 4 || creator.size() != 4)
        return {};
    const std::string code = fileType + creator;
    for (const std::string& bundle : ApplicationBundles()) {
        if (ReadRegularFile(bundle + "/Contents/PkgInfo", 8) == code) {
            const QImage icon = BundleIcon(bundle);
            return icon.isNull() ? GenericApplicationIcon() : icon;
        }
    }
    return GenericApplicationIcon();
}

} // namespace

IconMBS::IconMBS(const std::string& fileType, const std::string& creator) {
    const QImage icon = FindIcon(fileType, creator);
    if (!icon.isNull())
        family_ = std::make_shared<IconFamilyMBS>(std::make_unique<IconFamilyMBSPrivate>(icon));
}

IconMBS::~IconMBS() = default;

std::shared_ptr<IconFamilyMBS> IconMBS::IconFamily() const {
    return family_;
}
