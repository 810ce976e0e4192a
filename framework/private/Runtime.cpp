// Tavrolin: the runtime's services: ending on a termination signal, and the snapshot that
// SIGUSR1 writes to the file named by TAVROLIN_INSPECT.
#include "framework/private/Runtime.h"

#include "framework/Application.h"
#include "framework/Inspection.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};
volatile sig_atomic_t terminationRequested = 0;
volatile sig_atomic_t pipelineGroup = 0;

// Runs between any two instructions of the program: only async-signal-safe calls, and errno as
// it was found.
void OnSignal(int number) {
    const int savedErrno = errno;
    if (number != SIGUSR1) {
        terminationRequested = 1;
        // The pipeline blocks the loop: end it now, so that the quit comes within a second.
        if (const pid_t group = pipelineGroup; group > 0)
            kill(-group, SIGTERM);
    }
    const char byte = static_cast<char>(number);
    [[maybe_unused]] auto written = write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

} // namespace

bool TerminationRequested() {
    return terminationRequested != 0;
}

void SetPipelineGroup(pid_t group) {
    pipelineGroup = group;
}

void StartRuntimeServices() {
    if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier =
        new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        char byte = 0;
        while (read(signalPipe[0], &byte, 1) == 1) {
            if (byte == SIGUSR1)
                WriteInspectionSnapshot();
            else
                Quit(0); // a termination request ends the run as the Quit command does
        }
    });
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
    sigaction(SIGUSR1, &action, nullptr);
    // The first snapshot tells the tests that the program now answers SIGUSR1.
    WriteInspectionSnapshot();
}
