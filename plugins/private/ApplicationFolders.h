// Tavrolin: the folders where application bundles are looked for.
#pragma once

#include <string>
#include <vector>

// "$HOME/Applications", then "/Applications": the places of the original platform, kept for
// bundles installed by hand. Folders that do not exist are left out.
std::vector<std::string> ApplicationFolders();

// The bundles (<name>.app folders) of the application folders, in folder order and by name
// within a folder.
std::vector<std::string> ApplicationBundles();
