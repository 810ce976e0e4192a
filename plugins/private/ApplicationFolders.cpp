// Tavrolin: the folders where application bundles are looked for.
#include "plugins/private/ApplicationFolders.h"

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>

// Paths stay the bytes the system gave: a folder name need not be valid UTF-8.
namespace {

bool IsFolder(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

} // namespace

std::vector<std::string> ApplicationFolders() {
    std::vector<std::string> folders;
    const char* home = std::getenv("HOME");
    std::vector<std::string> candidates;
    if (home && *home)
        candidates.push_back(std::string(home) + "/Applications");
    candidates.push_back("/Applications");
    for (const std::string& folder : candidates)
        if (IsFolder(folder))
            folders.push_back(folder);
    return folders;
}

std::vector<std::string> ApplicationBundles() {
    std::vector<std::string> bundles;
    for (const std::string& folder : ApplicationFolders()) {
        DIR* dir = opendir(folder.c_str());
        if (!dir)
            continue;
        std::vector<std::string> names;
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            // Hidden entries are left out, as a file browser does.
            if (name.size() > 4 && name[0] != '.' &&
                name.compare(name.size() - 4, 4, ".app") == 0 && IsFolder(folder + "/" + name))
                names.push_back(name);
        }
        closedir(dir);
        std::sort(names.begin(), names.end());
        for (const std::string& name : names)
            bundles.push_back(folder + "/" + name);
    }
    return bundles;
}
