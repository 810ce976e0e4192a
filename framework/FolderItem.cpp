// Tavrolin: a file or folder, and the application bundle's resources folder. Paths stay the
// bytes the system gave: a folder's name need not be valid UTF-8.
#include "framework/FolderItem.h"

#include "framework/Picture.h"
#include "framework/private/PicturePrivate.h"
#include "framework/private/RegularFile.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <cstdlib>
#include <sys/stat.h>

namespace {

// Larger than any picture a bundle ships.
constexpr size_t kPictureLimit = 64 << 20;

// The path without its last component.
std::string Parent(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos || slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

std::string FolderItem::Name() const {
    const size_t slash = path_.rfind('/');
    return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

bool FolderItem::Exists() const {
    struct stat status {};
    return stat(path_.c_str(), &status) == 0;
}

std::shared_ptr<FolderItem> FolderItem::Child(const std::string& name) const {
    return std::make_shared<FolderItem>(path_ + "/" + name);
}

std::shared_ptr<Picture> FolderItem::OpenAsPicture() const {
    const auto bytes = ReadRegularFile(path_, kPictureLimit);
    if (!bytes)
        return nullptr;
    QImage image = QImage::fromData(QByteArray::fromStdString(*bytes));
    if (image.isNull())
        return nullptr;
    return std::make_shared<Picture>(std::make_unique<PicturePrivate>(std::move(image)));
}

void FolderItem::Launch(bool) const {
    const QString path = QString::fromStdString(path_);
    const QFileInfo info(path);
    // An application bundle runs its executable, Contents/MacOS/<name without .app>.
    if (info.isDir() && path.endsWith(QLatin1String(".app"))) {
        const QString executable =
            path + QStringLiteral("/Contents/MacOS/") + info.completeBaseName();
        QProcess::startDetached(executable, {}, info.absoluteFilePath());
    } else if (info.isFile() && info.isExecutable())
        QProcess::startDetached(info.absoluteFilePath(), {});
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

std::shared_ptr<FolderItem> _GetApplicationBundleResources() {
    char* real = realpath("/proc/self/exe", nullptr);
    if (!real)
        return nullptr;
    const std::string executable = real;
    std::free(real);
    // Contents/MacOS/<executable>: two levels up is Contents.
    return std::make_shared<FolderItem>(Parent(Parent(executable)) + "/Resources");
}
