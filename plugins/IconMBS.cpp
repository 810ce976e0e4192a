// Tavrolin: the desktop's icon for applications of a file type and creator code.
#include "plugins/IconMBS.h"

#include "framework/private/RegularFile.h"
#include "plugins/IconFamilyMBS.h"
#include "plugins/private/ApplicationFolders.h"
#include "plugins/private/BundleFiles.h"
#include "plugins/private/IconFamilyMBSPrivate.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>

#include <string>
#include <vector>

namespace {

// At most 16 << 20 = 16,777,216 bytes are read from any one icon file.
constexpr size_t kIconLimit = 16 << 20;

// The bundle's icon, or a null image. A name without an extension is tried as given and
// with .icns and .png, as the original platform adds the extension itself.
QImage BundleIcon(const std::string& bundle) {
    const std::string name = QString::fromStdString(BundleInfoString(bundle, "CFBundleIconFile"))
                                 .trimmed()
                                 .toStdString();
    // Only a file directly in the bundle's Resources folder is considered; an empty name or one
    // with a slash gives no icon.
    if (name.empty() || name.find('/') != std::string::npos)
        return {};
    const std::string resources = bundle + "/Contents/Resources/";
    std::vector<std::string> candidates{resources + name};
    const size_t dot = name.rfind('.');
    // For "App" the candidates are "App", "App.icns" and "App.png"; a trailing dot counts as no
    // extension, while "App.icns" is tried only as given.
    if (dot == std::string::npos || dot + 1 == name.size())
        candidates.insert(candidates.end(),
                          {resources + name + ".icns", resources + name + ".png"});
    for (const std::string& path : candidates) {
        const auto bytes = ReadRegularFile(path, kIconLimit);
        if (!bytes)
            continue;
        // fromData chooses the format from the bytes; a file that does not decode leaves a null
        // image, and the next candidate is tried.
        QImage image = QImage::fromData(QByteArray::fromStdString(*bytes));
        if (!image.isNull())
            return image;
    }
    return {};
}

QImage GenericApplicationIcon() {
    // Without a QGuiApplication, whether none exists or only a QCoreApplication, no theme icon is
    // looked up and the result is null.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return {};
    const QIcon icon = QIcon::fromTheme(QStringLiteral("application-x-executable"));
    return icon.isNull() ? QImage() : icon.pixmap(16, 16).toImage();
}

QImage FindIcon(const std::string& fileType, const std::string& creator) {
    // Both codes must be exactly four bytes, or there is no icon at all, not even the generic one.
    if (fileType.size() != 4 || creator.size() != 4)
        return {};
    // For example, "APPL" and "ttxt" give "APPLttxt", which is compared with each bundle's
    // PkgInfo.
    const std::string code = fileType + creator;
    for (const std::string& bundle : ApplicationBundles()) {
        // The first matching bundle decides: if its icon is missing, the generic icon is used
        // rather than the next bundle's.
        if (BundlePkgInfo(bundle) == code) {
            const QImage icon = BundleIcon(bundle);
            return icon.isNull() ? GenericApplicationIcon() : icon;
        }
    }
    return GenericApplicationIcon();
}

} // namespace

IconMBS::IconMBS(const std::string& fileType, const std::string& creator) {
    const QImage icon = FindIcon(fileType, creator);
    // When no icon is found, family_ stays empty and IconFamily answers nil.
    if (!icon.isNull())
        family_ = std::make_shared<IconFamilyMBS>(std::make_unique<IconFamilyMBSPrivate>(icon));
}

IconMBS::~IconMBS() = default;

std::shared_ptr<IconFamilyMBS> IconMBS::IconFamily() const {
    // Every call returns the same shared family.
    return family_;
}
