// Tavrolin: what the layer reads from an application bundle's files.
#pragma once

#include <string>

// The bundle's Contents/PkgInfo: its type then its creator code, eight bytes; empty when the
// bundle has no such file.
std::string BundlePkgInfo(const std::string& bundle);
// The creator code, bytes 5 to 8 of the PkgInfo; empty when there is none.
std::string BundleCreator(const std::string& bundle);
// The string that follows <key>`key`</key> in the bundle's Contents/Info.plist; empty when
// there is none.
std::string BundleInfoString(const std::string& bundle, const std::string& key);
