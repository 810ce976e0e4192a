// Tavrolin benchmarks: the yardstick. A minimal Qt 6 tray program that does the program's job
// the plainest way Qt offers: a QSystemTrayIcon with a menu, and a QListWidget as its log
// window, created hidden; every 2 s it runs the same pipeline with QProcess, and when the
// pipeline reports a repeated address it shows the log, appends a row and turns the icon red.
//
//   minimal_tray RESOURCES              runs as a tray program (RESOURCES holds red.png and
//                                       green.png)
//   minimal_tray RESOURCES ticks PAIRS  its check and the repaint it causes against the bare
//   minimal_tray RESOURCES rows ROUNDS ROWS   pipeline, and the repaint of an appended row,
//                                       measured as tick_pairs measures the program's
#include "bench/BarePipeline.h"
#include "bench/EndToEnd.h"

#include <QApplication>
#include <QDateTime>
#include <QIcon>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QSystemTrayIcon>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace {

const char kRow[] = "14/12/2026 11:30:00: 02:00:5e:00:53:01";

// The log window: the list alone, the size of the program's list.
std::unique_ptr<QListWidget> NewLog() {
    auto log = std::make_unique<QListWidget>();
    log->setWindowTitle(QStringLiteral("Status Log"));
    log->resize(314, 185);
    return log;
}

struct Tray {
    explicit Tray(const QString& resources)
        : red(resources + QStringLiteral("/red.png")),
          green(resources + QStringLiteral("/green.png")), log(NewLog()) {
        menu.addAction(QStringLiteral("Status Log"), log.get(), &QWidget::show);
        menu.addAction(QStringLiteral("Quit"), qApp, &QCoreApplication::quit);
        icon.setContextMenu(&menu);
        icon.setIcon(green);
        icon.show();
    }

    void Check() {
        QProcess shell;
        shell.start(QStringLiteral("/bin/sh"),
                    {QStringLiteral("-c"), QString::fromUtf8(kPipeline)});
        shell.waitForFinished(-1);
        const QString output = QString::fromUtf8(shell.readAllStandardOutput());
        if (shell.exitStatus() != QProcess::NormalExit)
            return;
        if (shell.exitCode() == 0) {
            icon.setIcon(red);
            log->show();
            log->addItem(QDateTime::currentDateTime().toString(Qt::TextDate) +
                         QStringLiteral(": ") + output.right(18).trimmed());
        } else if (shell.exitCode() == 1) {
            icon.setIcon(green);
        }
    }

    QIcon red, green;
    std::unique_ptr<QListWidget> log;
    QMenu menu;
    QSystemTrayIcon icon;
};

int MeasureTicks(Tray& tray, int pairs) {
    std::string output;
    const int status = RunBarePipeline(output);
    std::mt19937 random(20261214);
    // Beside the wall-clock times: the part before the event loop carries out what the tick
    // left, and the CPU time of the process itself (the pipeline's processes not counted).
    std::vector<double> ticks, bare, tickActions, tickCpu, bareCpu, tickPixels;
    Settle(300);
    for (int pair = 0; pair < pairs; ++pair) {
        const bool tickFirst = random() & 1;
        for (int turn = 0; turn < 2; ++turn) {
            Settle();
            const double cpu = ProcessCpuMilliseconds();
            const long long pixels = PaintedPixels();
            const auto start = Clockwork::now();
            if ((turn == 0) == tickFirst) {
                tray.Check();
                tickActions.push_back(Milliseconds(Clockwork::now() - start));
                Finish();
                ticks.push_back(Milliseconds(Clockwork::now() - start));
                tickCpu.push_back(ProcessCpuMilliseconds() - cpu);
                tickPixels.push_back(double(PaintedPixels() - pixels));
            } else {
                RunBarePipeline(output);
                bare.push_back(Milliseconds(Clockwork::now() - start));
                bareCpu.push_back(ProcessCpuMilliseconds() - cpu);
            }
        }
    }
    std::printf("{\"verdict\": \"%s\", \"rows_added\": %d,\n \"tick_ms\": %s,\n \"bare_ms\": %s,\n"
                " \"tick_action_ms\": %s,\n \"tick_cpu_ms\": %s,\n \"bare_cpu_ms\": %s,\n"
                " \"tick_painted_pixels\": %s}\n",
                status == 0 ? "insecure" : "secure", tray.log->count(), Series(ticks).c_str(),
                Series(bare).c_str(), Series(tickActions).c_str(), Series(tickCpu).c_str(),
                Series(bareCpu).c_str(), Series(tickPixels).c_str());
    return 0;
}

int MeasureRows(Tray& tray, int rounds, int rowsPerRound) {
    std::vector<double> inSight, outOfSight, cpu, pixels, nothing;
    const auto append = [&] {
        const double cpuStart = ProcessCpuMilliseconds();
        const long long pixelsStart = PaintedPixels();
        const auto start = Clockwork::now();
        tray.log->addItem(QString::fromUtf8(kRow));
        Finish();
        cpu.push_back(ProcessCpuMilliseconds() - cpuStart);
        pixels.push_back(double(PaintedPixels() - pixelsStart));
        return Milliseconds(Clockwork::now() - start);
    };
    for (int round = 0; round < rounds; ++round) {
        tray.log = NewLog();
        tray.log->show();
        Settle(300);
        for (int row = 0; row < rowsPerRound; ++row) {
            Settle();
            inSight.push_back(append());
        }
    }
    while (tray.log->count() < 200)
        tray.log->addItem(QString::fromUtf8(kRow));
    Settle(300);
    for (int row = 0; row < rounds * rowsPerRound; ++row) {
        Settle();
        outOfSight.push_back(append());
    }
    // The same with no row: what the event loop's passes and the round trip cost alone.
    for (int row = 0; row < rounds * rowsPerRound; ++row) {
        Settle();
        const auto start = Clockwork::now();
        Finish();
        nothing.push_back(Milliseconds(Clockwork::now() - start));
    }
    // The CPU and pixel series hold the rows in sight first, then those below.
    std::printf("{\"in_sight_ms\": %s,\n \"out_of_sight_ms\": %s,\n \"cpu_ms\": %s,\n "
                "\"painted_pixels\": %s,\n \"nothing_ms\": %s}\n",
                Series(inSight).c_str(), Series(outOfSight).c_str(), Series(cpu).c_str(),
                Series(pixels).c_str(), Series(nothing).c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: minimal_tray RESOURCES [ticks PAIRS | rows ROUNDS ROWS]\n");
        return 2;
    }
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    Tray tray(QString::fromLocal8Bit(argv[1]));
    if (argc > 3) {
        StartCountingEvents();
        const int status =
            std::strcmp(argv[2], "ticks") == 0
                ? MeasureTicks(tray, std::atoi(argv[3]))
                : MeasureRows(tray, std::atoi(argv[3]), argc > 4 ? std::atoi(argv[4]) : 5);
        std::fflush(stdout);
        std::_Exit(status);
    }
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { tray.Check(); });
    timer.start(2000);
    return application.exec();
}
