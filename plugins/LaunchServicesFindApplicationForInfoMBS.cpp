// Tavrolin: finds an application bundle in the application folders.
#include "plugins/LaunchServicesFindApplicationForInfoMBS.h"

#include "framework/FolderItem.h"
#include "plugins/private/ApplicationFolders.h"
#include "plugins/private/BundleFiles.h"

// Walks the application bundles in folder order, then by name, and returns the first that any
// non-empty argument matches; an earlier bundle wins even if a later one matches a more specific
// argument.
std::shared_ptr<FolderItem> LaunchServicesFindApplicationForInfoMBS(const std::string& creator,
                                                                    const std::string& bundleID,
                                                                    const std::string& name) {
    for (const std::string& path : ApplicationBundles()) {
        auto bundle = std::make_shared<FolderItem>(path);
        // An empty argument never matches, so three empty ones yield nil.
        if ((!bundleID.empty() && BundleInfoString(path, "CFBundleIdentifier") == bundleID) ||
            (!creator.empty() && BundleCreator(path) == creator) ||
            (!name.empty() && bundle->Name() == name))
            return bundle;
    }
    return nullptr;
}
