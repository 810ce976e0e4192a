// Tavrolin benchmarks: timing a piece of work together with the repaint it causes.
#include "bench/EndToEnd.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <time.h>

namespace {

// Events delivered to any object since counting began; Finish compares it across passes.
long long delivered = 0;
// Sum of the paint regions' rectangle areas; a 100 by 20 rectangle adds 2000.
long long painted = 0;

class EventCounter : public QObject {
  public:
    bool eventFilter(QObject*, QEvent* event) override {
        ++delivered;
        if (event->type() == QEvent::Paint)
            for (const QRect& rect : static_cast<QPaintEvent*>(event)->region())
                painted += qlonglong(rect.width()) * rect.height();
        // Returning false lets every event go on to its target; the filter only counts.
        return false;
    }
};

// Null when there is no application or it does not run on X11, and then Finish skips the round
// trip.
xcb_connection_t* Connection() {
    auto* x11 = qApp ? static_cast<QGuiApplication*>(QCoreApplication::instance())
                           ->nativeInterface<QNativeInterface::QX11Application>()
                     : nullptr;
    return x11 ? x11->connection() : nullptr;
}

} // namespace

double Milliseconds(Clockwork::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

double ProcessCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    // E.g. 2 s and 500000000 ns give 2500 ms.
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

long long PaintedPixels() {
    return painted;
}

void StartCountingEvents() {
    static EventCounter counter;
    QCoreApplication::instance()->installEventFilter(&counter);
}

void Finish() {
    // The list lays its rows out on a zero-time timer, and the repaint that follows is a posted
    // event: each may take a pass of its own.
    for (int pass = 0; pass < 50; ++pass) {
        // Each pass flushes posted events, then processes pending ones; the loop stops at the
        // first pass that delivers nothing, or after 50 passes.
        const long long before = delivered;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (delivered == before)
            break;
    }
    // The server answering a GetInputFocus request shows it has processed every earlier request;
    // the reply is freed unread.
    if (auto* connection = Connection())
        free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

void Settle(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    // Processes events about every millisecond until the time is up, sleeping between passes so
    // the loop does not spin.
    while (clock.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::string Series(const std::vector<double>& values) {
    std::string text = "[";
    char number[32];
    for (size_t i = 0; i < values.size(); ++i) {
        // Four decimals, with a comma before every value but the first: {1.5, 2} gives [1.5000,
        // 2.0000].
        std::snprintf(number, sizeof number, "%s%.4f", i ? ", " : "", values[i]);
        text += number;
    }
    return text + "]";
}
