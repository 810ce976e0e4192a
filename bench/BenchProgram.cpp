// Tavrolin benchmarks: the real program, started as far as its Open handler.
#include "bench/BenchProgram.h"

#include "app/App.h"
#include "app/BuildSettings.h"
#include "app/Clock.h"
#include "framework/RuntimeException.h"

#include <QApplication>

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

const char kPipeline[] = "arp -an | awk '{print $4}' | sort | uniq -c | grep -v ' 1 '";

void StartProgram(int& argc, char** argv) {
    static std::unique_ptr<QApplication> application;
    application = std::make_unique<QApplication>(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrolin"));
    QApplication::setQuitOnLastWindowClosed(false);
    _SetVersionInfo({TAVROLIN_VERSION_MAJOR, TAVROLIN_VERSION_MINOR, TAVROLIN_VERSION_BUG,
                     TAVROLIN_LONG_VERSION});
    _InitFileTypes();
    _NewAppInstance();
    _ApplicationAddMenuHandlers();
    NonNil(App())->Event_Open();
    // The benchmark calls the tick itself; the timer's own ticks would fall into its
    // measurements.
    NonNil(NonNil(App())->c1)->Mode(Timer::ModeOff);
}

int RunBarePipeline(std::string& output) {
    output.clear();
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::string shell = "/bin/sh", flag = "-c", line = kPipeline;
    char* args[] = {shell.data(), flag.data(), line.data(), nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, "/bin/sh", &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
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
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int64_t ResidentBytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stoll(line.substr(6)) * 1024;
    return -1;
}
