// Tavrolin: the bundle's localised text for a key.
#include "plugins/BundleLocalizedStringMBS.h"

#include "framework/FolderItem.h"
#include "framework/private/RegularFile.h"

#include <QLocale>
#include <QTranslator>

#include <optional>
#include <string>
#include <vector>

namespace {

constexpr size_t kTableLimit = 16 << 20;

// The table for the user's first UI language that has one, looked up as Qt does: each
// language as given, then in lower case, each from its full name down to its first part
// ("de_DE", then "de"); the table without a language last. The resources path stays the
// system's bytes.
std::optional<std::string> ReadTable(const std::string& resources) {
    QStringList languages;
    for (QString language : QLocale().uiLanguages()) {
        language.replace(QLatin1Char('-'), QLatin1Char('_'));
        languages << language;
        if (language != language.toLower())
            languages << language.toLower();
    }
    std::vector<std::string> names;
    for (QString language : languages)
        for (;;) {
            names.push_back(language.toStdString());
            const qsizetype cut = language.lastIndexOf(QLatin1Char('_'));
            if (cut <= 0)
                break;
            language.truncate(cut);
        }
    for (const std::string& name : names)
        if (auto table = ReadRegularFile(resources + "/Localizable_" + name + ".qm", kTableLimit))
            return table;
    return ReadRegularFile(resources + "/Localizable.qm", kTableLimit);
}

} // namespace

// The tables are compiled translation files in the bundle's resources folder,
// Localizable_<language>.qm, with the keys in the context "Localizable". They are read afresh
// on each look-up: the program asks for four titles once per run.
std::string BundleLocalizedStringMBS(Application&, const std::string& key) {
    const auto resources = _GetApplicationBundleResources();
    if (!resources)
        return {};
    const auto table = ReadTable(resources->NativePath());
    QTranslator translator;
    if (!table ||
        !translator.load(reinterpret_cast<const uchar*>(table->data()), int(table->size())))
        return {};
    return translator.translate("Localizable", key.c_str()).toStdString();
}
