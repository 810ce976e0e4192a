// Tavrolin: hands a URL to the desktop's opener.
#include "framework/ShowURL.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// A scheme, then ":". Anything else is not handed on: in particular no text that the opener
// could take for one of its options.
bool HasScheme(const std::string& url) {
    const auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0)
        return false;
    const auto alpha = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (!alpha(url[0]))
        return false;
    for (size_t i = 1; i < colon; ++i) {
        const char c = url[i];
        if (!alpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.')
            return false;
    }
    return true;
}

// Run by /bin/sh with the URL as $1. The opener is xdg-open; where there is none, the first
// command of $BROWSER (a list separated by ":", as xdg-open reads it) that exists, then
// x-www-browser. Either gets the text as one argument, no URL parser in between (one would
// rewrite escapes: %3a becomes %3A, %2d becomes -). The opener runs in a background job that
// no one waits for, so this shell ends at once; its output is dropped, since it may quote the
// whole URL, and a failure is one short line of our own.
// clang-format off
constexpr char kOpenerScript[] = R"sh(
opener=
if command -v xdg-open >/dev/null 2>&1; then
    opener=xdg-open
else
    IFS=:
    for browser in $BROWSER; do
        if [ -n "$browser" ] && command -v "$browser" >/dev/null 2>&1; then
            opener=$browser
            break
        fi
    done
    unset IFS
    if [ -z "$opener" ] && command -v x-www-browser >/dev/null 2>&1; then
        opener=x-www-browser
    fi
fi
if [ -z "$opener" ]; then
    echo "Tavrolin: no program to open URLs was found (xdg-open, \$BROWSER, x-www-browser)" >&2
    exit 0
fi
{
    "$opener" "$1" >/dev/null 2>&1 </dev/null
    status=$?
    if [ "$status" -ne 0 ]; then
        echo "Tavrolin: the URL opener $opener failed with exit status $status" >&2
    fi
} &
)sh";
// clang-format on

} // namespace

void ShowURL(const std::string& url) {
    if (!HasScheme(url))
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::string shell = "/bin/sh", flag = "-c", script = kOpenerScript, name = "sh", text = url;
    char* argv[] = {shell.data(), flag.data(), script.data(), name.data(), text.data(), nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, shell.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        // Typically a URL longer than the system passes to a program: never quote it.
        std::fprintf(stderr, "Tavrolin: the URL opener could not be started (%zu bytes): %s\n",
                     url.size(), std::strerror(spawned));
        return;
    }
    // The shell leaves the opener running on its own and ends at once.
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}
