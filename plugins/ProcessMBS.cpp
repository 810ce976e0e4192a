// Tavrolin: a walk over the system's process list, in ascending process id.
#include "plugins/ProcessMBS.h"

#include "framework/RuntimeException.h"
#include "plugins/private/BundleFiles.h"
#include "plugins/private/ProcessList.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <limits.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr char kUnknownCreator[] = "????";

// Through syscall(): not every C library declares these two.
int OpenProcess(int32_t pid) {
    return int(syscall(SYS_pidfd_open, pid, 0));
}
int SignalProcess(int pidfd, int signal) {
    return int(syscall(SYS_pidfd_send_signal, pidfd, signal, nullptr, 0));
}

std::string& Folder() {
    static std::string folder = "/proc";
    return folder;
}

std::vector<int32_t> ListProcesses() {
    std::vector<int32_t> pids;
    DIR* proc = opendir(Folder().c_str());
    if (!proc)
        throw RuntimeException("The process list cannot be read");
    while (const dirent* entry = readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (end != entry->d_name && *end == '\0' && pid > 0 && pid <= INT32_MAX)
            pids.push_back(int32_t(pid));
    }
    closedir(proc);
    if (pids.empty())
        throw RuntimeException("The process list is empty");
    std::sort(pids.begin(), pids.end());
    return pids;
}

} // namespace

void SetProcessListFolder(const std::string& folder) {
    Folder() = folder;
}

ProcessMBS::~ProcessMBS() {
    if (pidfd_ >= 0)
        close(pidfd_);
}

void ProcessMBS::GetFirstProcess() {
    pids_ = ListProcesses();
    StandOn(0);
}

bool ProcessMBS::GetNextProcess() {
    if (index_ + 1 >= pids_.size())
        return false;
    StandOn(index_ + 1);
    return true;
}

void ProcessMBS::StandOn(size_t index) {
    index_ = index;
    if (pidfd_ >= 0)
        close(pidfd_);
    // A process that has ended since the list was read gets none; a kill then finds nothing.
    pidfd_ = index_ < pids_.size() ? OpenProcess(pids_[index_]) : -1;
    pidfdError_ = pidfd_ < 0 ? errno : 0;
}

int32_t ProcessMBS::ProcessID() const {
    return index_ < pids_.size() ? pids_[index_] : 0;
}

std::string ProcessMBS::MacCreator() const {
    // An application in <X>.app/Contents/MacOS/ takes its creator code from
    // <X>.app/Contents/PkgInfo, bytes 5 to 8.
    const std::string link = Folder() + "/" + std::to_string(ProcessID()) + "/exe";
    char target[PATH_MAX];
    const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
    if (length <= 0)
        return kUnknownCreator;
    std::string executable(target, size_t(length));
    // A running program whose file was replaced still belongs to its bundle.
    const std::string deleted = " (deleted)";
    if (executable.ends_with(deleted))
        executable.resize(executable.size() - deleted.size());
    const size_t slash = executable.rfind('/');
    if (slash == std::string::npos)
        return kUnknownCreator;
    const std::string folder = executable.substr(0, slash);
    const std::string macOS = "/Contents/MacOS";
    if (!folder.ends_with(macOS))
        return kUnknownCreator;
    const std::string bundle = folder.substr(0, folder.size() - macOS.size());
    if (!bundle.ends_with(".app"))
        return kUnknownCreator;
    const std::string creator = BundleCreator(bundle);
    return creator.empty() ? kUnknownCreator : creator;
}

int32_t ProcessMBS::KillProcess() {
    const int32_t pid = ProcessID();
    if (pid <= 0)
        return ESRCH;
    if (pidfd_ >= 0)
        return SignalProcess(pidfd_, SIGKILL) == 0 ? 0 : errno;
    if (pidfdError_ == ESRCH)
        return ESRCH;
    // A kernel without process descriptors, or none left to open: the plain signal.
    return kill(pid, SIGKILL) == 0 ? 0 : errno;
}
