// Tavrolin: runs a command line through /bin/sh, synchronously.
#include "framework/Shell.h"

#include "framework/private/Runtime.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

bool PathHas(const std::string& path, const std::string& folder) {
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = std::min(path.find(':', start), path.size());
        if (path.compare(start, end - start, folder) == 0 && end - start == folder.size())
            return true;
        start = end + 1;
    }
    return false;
}

// The folders every command line may need: the pipeline's tools live in /usr/bin, arp in
// /usr/sbin, and a user's PATH may lack any of them (or be empty).
constexpr const char* kSystemFolders[] = {"/usr/local/bin", "/usr/bin", "/bin", "/usr/sbin",
                                          "/sbin"};

// The path with each system folder that it lacks appended, after the user's own entries.
std::string WithSystemFolders(std::string path) {
    for (const char* folder : kSystemFolders)
        if (!PathHas(path, folder))
            path += std::string(path.empty() ? "" : ":") + folder;
    return path;
}

// The user's environment, with the system folders in PATH.
std::vector<std::string> CommandEnvironment() {
    std::vector<std::string> result;
    bool hadPath = false;
    for (char** entry = environ; *entry; ++entry) {
        std::string variable = *entry;
        if (variable.rfind("PATH=", 0) == 0) {
            hadPath = true;
            variable = "PATH=" + WithSystemFolders(variable.substr(5));
        }
        result.push_back(std::move(variable));
    }
    if (!hadPath)
        result.push_back("PATH=" + WithSystemFolders(""));
    return result;
}

// Ends the pipeline's process group once a termination signal has come: the signal handler
// has sent SIGTERM; what still runs half a second later gets SIGKILL.
class Ender {
  public:
    explicit Ender(pid_t group) : group_(group) {}

    // True once the pipeline is being ended.
    bool Ending() {
        if (!TerminationRequested())
            return false;
        const auto now = std::chrono::steady_clock::now();
        if (!started_) {
            started_ = true;
            since_ = now;
            kill(-group_, SIGTERM);
        } else if (now - since_ > std::chrono::milliseconds(500) && !killed_) {
            killed_ = true;
            kill(-group_, SIGKILL);
        }
        return true;
    }

  private:
    pid_t group_;
    bool started_ = false;
    std::chrono::steady_clock::time_point since_{};
    bool killed_ = false;
};

} // namespace

void Shell::Execute(const std::string& command) {
    output_.clear();
    errorCode_ = -1;

    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        return;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    // The pipeline runs in a process group of its own, so that Ctrl+C in the terminal reaches
    // the program alone, which then ends the pipeline itself; and its tools get the default
    // SIGPIPE back, which the program ignores.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setpgroup(&attributes, 0);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);

    auto environment = CommandEnvironment();
    std::vector<char*> envp;
    for (auto& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string shell = "/bin/sh", flag = "-c", line = command;
    char* argv[] = {shell.data(), flag.data(), line.data(), nullptr};

    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, "/bin/sh", &actions, &attributes, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return;
    }
    SetPipelineGroup(pid);
    Ender ender(pid);

    char buffer[65536];
    for (;;) {
        // A signal interrupts poll; while the pipeline is being ended, look again often.
        pollfd readable{pipeEnds[0], POLLIN, 0};
        const int ready = poll(&readable, 1, ender.Ending() ? 20 : -1);
        if (ready == 0 || (ready < 0 && errno == EINTR))
            continue;
        const ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
        if (n > 0)
            output_.append(buffer, static_cast<size_t>(n));
        else if (n == 0 || (errno != EINTR && errno != EAGAIN))
            break;
    }
    close(pipeEnds[0]);

    int status = 0;
    for (;;) {
        const bool ending = ender.Ending();
        const pid_t ended = waitpid(pid, &status, ending ? WNOHANG : 0);
        if (ended == pid)
            break;
        if (ended < 0 && errno != EINTR) {
            SetPipelineGroup(0);
            return;
        }
        if (ended == 0)
            usleep(10000);
    }
    SetPipelineGroup(0);
    if (WIFEXITED(status))
        errorCode_ = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        errorCode_ = 128 + WTERMSIG(status);
}
