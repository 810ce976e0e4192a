// Tavrolin tests: real processes running copies of sleep, in bundles of the test's own, and a
// process list that shows the test only its own processes.
#include "tests/support/ClassicProcesses.h"

#include "plugins/private/ProcessList.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

OwnProcessList* current = nullptr;

} // namespace

OwnProcessList::OwnProcessList() {
    char pattern[] = "/tmp/tavrolin-processes-XXXXXX";
    if (!mkdtemp(pattern))
        throw std::runtime_error("cannot make a process list");
    folder_ = pattern;
    Add(getpid());
    current = this;
    SetProcessListFolder(folder_);
}

OwnProcessList::~OwnProcessList() {
    current = nullptr;
    SetProcessListFolder("/proc");
    std::error_code error;
    fs::remove_all(folder_, error);
}

OwnProcessList* OwnProcessList::Current() {
    return current;
}

void OwnProcessList::Add(pid_t pid) {
    fs::create_symlink("/proc/" + std::to_string(pid), folder_ + "/" + std::to_string(pid));
}

void OwnProcessList::Remove(pid_t pid) {
    std::error_code error;
    fs::remove(folder_ + "/" + std::to_string(pid), error);
}

RunningCopy::RunningCopy(const std::string& executable, const std::string& run) {
    fs::create_directories(fs::path(executable).parent_path());
    // Several processes may run one copy.
    if (!fs::exists(executable))
        fs::copy_file("/bin/sleep", executable);
    const std::string program = run.empty() ? executable : run;
    char seconds[] = "120";
    char* argv[] = {const_cast<char*>(program.c_str()), seconds, nullptr};
    pid = fork();
    if (pid < 0)
        throw std::runtime_error("cannot start " + program);
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        execv(argv[0], argv);
        _exit(127);
    }
    if (auto* list = OwnProcessList::Current())
        list->Add(pid);
    // The process runs the copy once its exe link names it.
    const std::string link = "/proc/" + std::to_string(pid) + "/exe";
    for (int tries = 0; tries < 2000; ++tries) {
        std::error_code error;
        if (fs::read_symlink(link, error).filename() == fs::path(executable).filename())
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void RunningCopy::Stop() {
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        Reaped();
    }
}

bool RunningCopy::Running() {
    if (pid > 0 && waitpid(pid, nullptr, WNOHANG) != 0)
        Reaped();
    return pid > 0;
}

void RunningCopy::Reaped() {
    // The number may now belong to another process: it leaves the test's list.
    if (auto* list = OwnProcessList::Current())
        list->Remove(pid);
    pid = -1;
}

ClassicProcesses::ClassicProcesses(int count, const std::string& creator) {
    char pattern[] = "/tmp/tavrolin-classic-XXXXXX";
    bundle_ = std::string(mkdtemp(pattern)) + "/Classic.app";
    fs::create_directories(fs::path(bundle_) / "Contents");
    std::ofstream(fs::path(bundle_) / "Contents" / "PkgInfo") << "APPL" << creator;
    for (int i = 0; i < count; ++i) {
        processes_.push_back(std::make_unique<RunningCopy>(bundle_ + "/Contents/MacOS/Classic"));
        pids_.push_back(processes_.back()->pid);
    }
    std::sort(pids_.begin(), pids_.end());
}

bool ClassicProcesses::Running(pid_t pid) {
    // A process already reaped no longer carries its number: it has ended.
    for (auto& process : processes_)
        if (process->pid == pid)
            return process->Running();
    return false;
}

ClassicProcesses::~ClassicProcesses() {
    processes_.clear();
    fs::remove_all(fs::path(bundle_).parent_path());
}
