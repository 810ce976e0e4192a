// Tavrolin: the folders where application bundles are looked for.
#include "plugins/private/ApplicationFolders.h"

#include <QDir>

std::vector<std::string> ApplicationFolders() {
    std::vector<std::string> folders;
    for (const QString& folder :
         {QDir::homePath() + QStringLiteral("/Applications"), QStringLiteral("/Applications")})
        if (QDir(folder).exists())
            folders.push_back(folder.toStdString());
    return folders;
}

std::vector<std::string> ApplicationBundles() {
    std::vector<std::string> bundles;
    for (const std::string& folder : ApplicationFolders()) {
        const QDir dir(QString::fromStdString(folder));
        for (const QString& name : dir.entryList({QStringLiteral("*.app")},
                                                 QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            bundles.push_back(dir.filePath(name).toStdString());
    }
    return bundles;
}
