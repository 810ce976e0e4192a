// Tavrolin: a walk over the system's process list, in ascending process id.
#include "plugins/ProcessMBS.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <limits.h>
#include <unistd.h>

namespace {

constexpr char kUnknownCreator[] = "????";

std::vector<int32_t> ListProcesses() {
    std::vector<int32_t> pids;
    if (DIR* proc = opendir("/proc")) {
        while (const dirent* entry = readdir(proc)) {
            char* end = nullptr;
            const long pid = std::strtol(entry->d_name, &end, 10);
            if (end != entry->d_name && *end == '\0' && pid > 0)
                pids.push_back(int32_t(pid));
        }
        closedir(proc);
    }
    std::sort(pids.begin(), pids.end());
    return pids;
}

} // namespace

void ProcessMBS::GetFirstProcess() {
    pids_ = ListProcesses();
    index_ = 0;
}

bool ProcessMBS::GetNextProcess() {
    if (index_ + 1 >= pids_.size())
        return false;
    ++index_;
    return true;
}

int32_t ProcessMBS::ProcessID() const {
    return index_ < pids_.size() ? pids_[index_] : 0;
}

std::string ProcessMBS::MacCreator() const {
    // An application in <X>.app/Contents/MacOS/ takes its creator code from
    // <X>.app/Contents/PkgInfo, bytes 5 to 8.
    const std::string link = "/proc/" + std::to_string(ProcessID()) + "/exe";
    char target[PATH_MAX];
    const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
    if (length <= 0)
        return kUnknownCreator;
    std::string executable(target, size_t(length));
    const std::string deleted = " (deleted)";
    if (executable.size() > deleted.size() &&
        executable.compare(executable.size() - deleted.size(), deleted.size(), deleted) == 0)
        executable.resize(executable.size() - deleted.size());
    const size_t slash = executable.rfind('/');
    if (slash == std::string::npos)
        return kUnknownCreator;
    const std::string folder = executable.substr(0, slash);
    const std::string macOS = "/Contents/MacOS";
    if (folder.size() < macOS.size() ||
        folder.compare(folder.size() - macOS.size(), macOS.size(), macOS) != 0)
        return kUnknownCreator;
    const std::string bundle = folder.substr(0, folder.size() - macOS.size());
    if (bundle.size() < 4 || bundle.compare(bundle.size() - 4, 4, ".app") != 0)
        return kUnknownCreator;
    std::ifstream pkgInfo(bundle + "/Contents/PkgInfo", std::ios::binary);
    char code[8];
    if (!pkgInfo.read(code, sizeof code))
        return kUnknownCreator;
    return std::string(code + 4, 4);
}

int32_t ProcessMBS::KillProcess() {
    const int32_t pid = ProcessID();
    if (pid <= 0)
        return ESRCH;
    return kill(pid, SIGKILL) == 0 ? 0 : errno;
}
