// Tavrolin: a timer whose Action comes on the event loop.
#include "framework/Timer.h"

#include "framework/Dispatch.h"
#include "framework/private/Runtime.h"

#include <QElapsedTimer>
#include <QTimer>

class TimerPrivate {
  public:
    QTimer timer;
    int32_t period = 1000;
    int32_t mode = Timer::ModeOff;
    bool running = false;

    void Restart() {
        timer.stop();
        if (mode == Timer::ModeOff)
            return;
        timer.setSingleShot(mode == Timer::ModeSingle);
        timer.start(period);
    }
};

Timer::Timer() : d(std::make_unique<TimerPrivate>()) {
    // A tick never comes before its time: Qt's coarse timers may fire up to 5 % early, and a
    // full period of rest after a slow Action must be a full period.
    d->timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&d->timer, &QTimer::timeout, [this] { _CallAction(); });
}

Timer::~Timer() = default;

void Timer::Period(int32_t milliseconds) {
    d->period = milliseconds < 1 ? 1 : milliseconds;
    if (d->timer.isActive())
        d->timer.setInterval(d->period);
}

int32_t Timer::Period() const {
    return d->period;
}

void Timer::Mode(int32_t mode) {
    d->mode = mode;
    d->Restart();
}

int32_t Timer::Mode() const {
    return d->mode;
}

void Timer::Reset() {
    d->Restart();
}

void Timer::_CallAction() {
    // A tick that falls due while this timer's Action still runs (inside DoEvents, a shell
    // command or a message box) is dropped, so ticks never nest and boxes never pile up.
    if (d->running)
        return;
    // Once the program is asked to quit, no tick starts: the quit comes first.
    if (QuitAsked())
        return;
    if (d->mode == ModeSingle)
        d->mode = ModeOff;
    d->running = true;
    QElapsedTimer took;
    took.start();
    RunHandler([this] { Event_Action(); });
    d->running = false;
    // After an Action that outlasted the period, a repeating timer's next tick would be due at
    // once (or one dropped meanwhile would be lost in single mode): the next comes a full period
    // after this one ended instead, so the program answers the user in between. The mode and
    // period are read afresh, as the Action may have changed them or turned the timer off.
    if (d->mode != ModeOff && took.elapsed() >= d->period)
        d->Restart();
}
