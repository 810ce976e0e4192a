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
#include "bench/Measurements.h"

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
#include <string>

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
    const std::string series = MeasureTickPairs(pairs, [&] { tray.Check(); });
    std::printf("{\"verdict\": \"%s\", \"rows_added\": %d,\n %s}\n",
                status == 0 ? "insecure" : "secure", tray.log->count(), series.c_str());
    return 0;
}

int MeasureRows(Tray& tray, int rounds, int rowsPerRound) {
    const LogUnderTest log{.showFresh =
                               [&] {
                                   tray.log = NewLog();
                                   tray.log->show();
                               },
                           .appendRow = [&] { tray.log->addItem(QString::fromUtf8(kRow)); },
                           .rows = [&] { return tray.log->count(); }};
    std::printf("%s\n", MeasureRowAppends(rounds, rowsPerRound, log).c_str());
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
