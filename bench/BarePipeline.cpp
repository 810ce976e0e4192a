// Tavrolin benchmarks: the network check's pipeline, run as a bare program would run it.
#include "bench/BarePipeline.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

const char kPipeline[] = "arp -an | awk '{print $4}' | sort | uniq -c | grep -v ' 1 '";

int RunBarePipeline(std::string& output) {
    output.clear();
    int ends[2];
    // O_CLOEXEC keeps both ends out of the child, except the write end that adddup2 installs as
    // its standard output.
    if (pipe2(ends, O_CLOEXEC) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    // Standard input is /dev/null, so nothing in the pipeline waits on the benchmark's own input.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::string shell = "/bin/sh", flag = "-c", line = kPipeline;
    // Owned copies give posix_spawn the non-const char pointers its argv needs.
    char* args[] = {shell.data(), flag.data(), line.data(), nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, "/bin/sh", &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must be closed before reading, or read never sees end of file.
    close(ends[1]);
    if (spawned != 0) {
        close(ends[0]);
        return -1;
    }
    char buffer[65536];
    for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) != 0;) {
        if (n > 0)
            output.append(buffer, size_t(n));
        else if (errno != EINTR)
            break;
    }
    close(ends[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    // The status is the shell's, that of its last command, grep; a death by signal maps to 128
    // plus the signal, e.g. 137 for SIGKILL (9).
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
