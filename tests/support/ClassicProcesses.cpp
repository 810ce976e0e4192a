// Tavrolin tests: real processes of a test bundle whose creator code is "bbox".
#include "tests/support/ClassicProcesses.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

ClassicProcesses::ClassicProcesses(int count, const std::string& creator) {
    char pattern[] = "/tmp/tavrolin-classic-XXXXXX";
    bundle_ = std::string(mkdtemp(pattern)) + "/Classic.app";
    const auto macOS = std::filesystem::path(bundle_) / "Contents" / "MacOS";
    std::filesystem::create_directories(macOS);
    std::ofstream(std::filesystem::path(bundle_) / "Contents" / "PkgInfo") << "APPL" << creator;
    std::filesystem::copy_file("/bin/sleep", macOS / "Classic");
    const std::string executable = (macOS / "Classic").string();
    for (int i = 0; i < count; ++i) {
        std::string seconds = "120";
        char* argv[] = {const_cast<char*>(executable.c_str()), seconds.data(), nullptr};
        pid_t pid = 0;
        if (posix_spawn(&pid, executable.c_str(), nullptr, nullptr, argv, environ) != 0)
            throw std::runtime_error("cannot start " + executable);
        pids_.push_back(pid);
    }
    std::sort(pids_.begin(), pids_.end());
    // Wait until each has become the bundle's executable.
    for (pid_t pid : pids_)
        for (int tries = 0; tries < 200; ++tries) {
            std::error_code error;
            const auto target =
                std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", error);
            if (!error && target == executable)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
}

bool ClassicProcesses::Running(pid_t pid) {
    int status = 0;
    const pid_t reaped = waitpid(pid, &status, WNOHANG);
    return reaped == 0;
}

ClassicProcesses::~ClassicProcesses() {
    for (pid_t pid : pids_) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    std::filesystem::remove_all(std::filesystem::path(bundle_).parent_path());
}
