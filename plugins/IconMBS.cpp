// Tavrolin: the desktop's icon for applications of a file type and creator code.
#include "plugins/IconMBS.h"

#include "plugins/IconFamilyMBS.h"
#include "plugins/private/ApplicationFolders.h"
#include "plugins/private/IconFamilyMBSPrivate.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QXmlStreamReader>

namespace {

// The value of CFBundleIconFile in an Info.plist, or empty.
QString IconFileName(const QString& infoPlist) {
    QFile file(infoPlist);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    // The value is the element that follows the key.
    bool iconKey = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("key"))
            iconKey = xml.readElementText() == QLatin1String("CFBundleIconFile");
        else if (iconKey)
            return xml.name() == QLatin1String("string") ? xml.readElementText().trimmed()
                                                         : QString();
    }
    return {};
}

// The bundle's icon, or a null image. A name without an extension is tried as given and
// with .icns and .png, as the original platform adds the extension itself.
QImage BundleIcon(const QString& bundle) {
    const QString name = IconFileName(bundle + QStringLiteral("/Contents/Info.plist"));
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        return {};
    const QString resources = bundle + QStringLiteral("/Contents/Resources/");
    QStringList candidates{resources + name};
    if (QFileInfo(name).suffix().isEmpty())
        candidates << resources + name + QStringLiteral(".icns")
                   << resources + name + QStringLiteral(".png");
    for (const QString& path : candidates) {
        QImage image(path);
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
    const QByteArray code = QByteArray::fromStdString(fileType + creator);
    for (const std::string& path : ApplicationBundles()) {
        const QString bundle = QString::fromStdString(path);
        QFile pkgInfo(bundle + QStringLiteral("/Contents/PkgInfo"));
        if (pkgInfo.open(QIODevice::ReadOnly) && pkgInfo.read(8) == code) {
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
