// Tavrolin benchmarks: the real program, started as far as its Open handler.
#include "bench/BenchProgram.h"

#include "app/App.h"
#include "app/BuildSettings.h"
#include "app/Clock.h"
#include "framework/RuntimeException.h"

#include <QApplication>

#include <fstream>
#include <memory>

void StartProgram(int& argc, char** argv) {
    static std::unique_ptr<QApplication> application;
    application = std::make_unique<QApplication>(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrolin"));
    QApplication::setQuitOnLastWindowClosed(false);
    SetVersionInfo({TAVROLIN_VERSION_MAJOR, TAVROLIN_VERSION_MINOR, TAVROLIN_VERSION_BUG,
                    TAVROLIN_LONG_VERSION});
    _InitFileTypes();
    _NewAppInstance();
    _ApplicationAddMenuHandlers();
    NonNil(App())->Event_Open();
    // The benchmark calls the tick itself; the timer's own ticks would fall into its
    // measurements.
    NonNil(NonNil(App())->c1)->Mode(Timer::ModeOff);
}

int64_t ResidentBytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stoll(line.substr(6)) * 1024;
    return -1;
}
