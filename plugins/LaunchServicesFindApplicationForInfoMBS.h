// Tavrolin: finds an application bundle in the application folders.
#pragma once

#include <memory>
#include <string>

class FolderItem;

// The first bundle whose creator code (Contents/PkgInfo), bundle identifier
// (CFBundleIdentifier in Contents/Info.plist) or folder name matches a non-empty argument;
// nil when none does.
std::shared_ptr<FolderItem> LaunchServicesFindApplicationForInfoMBS(const std::string& creator,
                                                                    const std::string& bundleID,
                                                                    const std::string& name);
