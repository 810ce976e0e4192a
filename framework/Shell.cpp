// Tavrolin: runs a command line through /bin/sh, synchronously.
#include "framework/Shell.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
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

// The user's environment, with /usr/sbin and /sbin appended to PATH where missing: arp lives
// there and ordinary users' PATH lacks it on Debian.
std::vector<std::string> CommandEnvironment() {
    std::vector<std::string> result;
    bool hadPath = false;
    for (char** entry = environ; *entry; ++entry) {
        std::string variable = *entry;
        if (variable.rfind("PATH=", 0) == 0) {
            hadPath = true;
            std::string path = variable.substr(5);
            for (const char* folder : {"/usr/sbin", "/sbin"})
                if (!PathHas(path, folder))
                    path += std::string(path.empty() ? "" : ":") + folder;
            variable = "PATH=" + path;
        }
        result.push_back(std::move(variable));
    }
    if (!hadPath)
        result.emplace_back("PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin");
    return result;
}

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

    auto environment = CommandEnvironment();
    std::vector<char*> envp;
    for (auto& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string shell = "/bin/sh", flag = "-c", line = command;
    char* argv[] = {shell.data(), flag.data(), line.data(), nullptr};

    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, "/bin/sh", &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return;
    }

    char buffer[65536];
    for (;;) {
        const ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
        if (n > 0)
            output_.append(buffer, static_cast<size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(pipeEnds[0]);

    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return;
    if (WIFEXITED(status))
        errorCode_ = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        errorCode_ = 128 + WTERMSIG(status);
}
