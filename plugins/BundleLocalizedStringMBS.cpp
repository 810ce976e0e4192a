// Tavrolin: the bundle's localised text for a key.
#include "plugins/BundleLocalizedStringMBS.h"

#include "framework/FolderItem.h"

#include <QLocale>
#include <QTranslator>

// The tables are compiled translation files in the bundle's resources folder,
// Localizable_<language>.qm, with the keys in the context "Localizable". They are read afresh
// on each look-up: the program asks for four titles once per run.
std::string BundleLocalizedStringMBS(Application&, const std::string& key) {
    const auto resources = _GetApplicationBundleResources();
    if (!resources)
        return {};
    QTranslator translator;
    if (!translator.load(QLocale(), QStringLiteral("Localizable"), QStringLiteral("_"),
                         QString::fromStdString(resources->NativePath())))
        return {};
    return translator.translate("Localizable", key.c_str()).toStdString();
}
