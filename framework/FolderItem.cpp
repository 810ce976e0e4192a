// Tavrolin: a file or folder, and the application bundle's resources folder.
#include "framework/FolderItem.h"

#include "framework/Picture.h"
#include "framework/private/PicturePrivate.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QUrl>

std::string FolderItem::Name() const {
    return QFileInfo(QString::fromStdString(path_)).fileName().toStdString();
}

bool FolderItem::Exists() const {
    return QFileInfo::exists(QString::fromStdString(path_));
}

std::shared_ptr<FolderItem> FolderItem::Child(const std::string& name) const {
    return std::make_shared<FolderItem>(path_ + "/" + name);
}

std::shared_ptr<Picture> FolderItem::OpenAsPicture() const {
    QImageReader reader(QString::fromStdString(path_));
    QImage image = reader.read();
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
    const QFileInfo executable(QStringLiteral("/proc/self/exe"));
    const QString real = executable.canonicalFilePath();
    if (real.isEmpty())
        return nullptr;
    // Contents/MacOS/<executable>: two levels up is Contents.
    const QString contents = QFileInfo(QFileInfo(real).absolutePath()).absolutePath();
    return std::make_shared<FolderItem>((contents + QStringLiteral("/Resources")).toStdString());
}
