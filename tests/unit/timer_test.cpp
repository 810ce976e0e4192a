// Tavrolin tests: a repeating timer never nests its Action.
#include "framework/Application.h"
#include "framework/Timer.h"

#include "tests/support/Bundle.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

// An Action that outlasts several periods and lets events run, as a tick does.
class SlowTimer : public Timer {
  public:
    void Event_Action() override {
        ++calls;
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        std::this_thread::sleep_for(std::chrono::milliseconds(120));
        Application().DoEvents(-1);
        std::this_thread::sleep_for(std::chrono::milliseconds(120));
        Application().DoEvents(-1);
        --depth;
    }
    int calls = 0, depth = 0, maxDepth = 0;
};

TEST(Timer, TicksThatFallDueDuringAnActionAreDroppedNotNested) {
    SlowTimer timer;
    timer.Period(30);
    timer.Mode(Timer::ModeMultiple);
    ProcessEventsFor(1000);
    timer.Mode(Timer::ModeOff);
    EXPECT_EQ(timer.maxDepth, 1);
    // About one Action per 240 ms of work: the ticks due meanwhile did not pile up.
    EXPECT_GE(timer.calls, 2);
    EXPECT_LE(timer.calls, 5);
}

class CountingTimer : public Timer {
  public:
    void Event_Action() override { ++calls; }
    int calls = 0;
};

TEST(Timer, RepeatsEveryPeriodAndStopsWhenOff) {
    CountingTimer timer;
    timer.Period(50);
    timer.Mode(Timer::ModeMultiple);
    ProcessEventsFor(530);
    timer.Mode(Timer::ModeOff);
    EXPECT_GE(timer.calls, 5); // fewer only when the machine is starved
    EXPECT_LE(timer.calls, 11);
    const int calls = timer.calls;
    ProcessEventsFor(150);
    EXPECT_EQ(timer.calls, calls);
}

using Clock = std::chrono::steady_clock;

double MillisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Notes when each Action starts and ends; the Action is the case's own.
class TimedTimer : public Timer {
  public:
    explicit TimedTimer(std::function<void(TimedTimer&)> work) : work_(std::move(work)) {}
    void Event_Action() override {
        starts.push_back(Clock::now());
        work_(*this);
        ends.push_back(Clock::now());
    }
    std::vector<Clock::time_point> starts, ends;

  private:
    std::function<void(TimedTimer&)> work_;
};

void Busy(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// Busy for `milliseconds`, letting the pending events run half-way, as a check does before its
// pipeline: a tick due by then comes in and is dropped.
void BusyWithEvents(int milliseconds) {
    Busy(milliseconds / 2);
    Application().DoEvents(-1);
    Busy(milliseconds - milliseconds / 2);
}

constexpr int kPeriod = 100;
constexpr int kSlow = 250;

struct SlowCase {
    const char* name;
    int32_t mode;
    std::function<void(TimedTimer&)> work;
};

TEST(Timer, AfterAnActionThatOutlastsThePeriodTheNextTickComesAFullPeriodAfterItEnded) {
    const SlowCase cases[] = {
        {"repeating, busy", Timer::ModeMultiple, [](TimedTimer&) { Busy(kSlow); }},
        {"repeating, events run meanwhile", Timer::ModeMultiple,
         [](TimedTimer&) { BusyWithEvents(kSlow); }},
        {"repeating, reset by the Action", Timer::ModeMultiple,
         [](TimedTimer& timer) {
             timer.Reset();
             Busy(kSlow);
         }},
        {"single, armed again by the Action", Timer::ModeSingle,
         [](TimedTimer& timer) {
             timer.Mode(Timer::ModeSingle);
             BusyWithEvents(kSlow);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TimedTimer timer(c.work);
        timer.Period(kPeriod);
        timer.Mode(c.mode);
        ProcessEventsFor(1500);
        timer.Mode(Timer::ModeOff);
        // About one Action per 350 ms: 250 ms of work, then a full period of rest.
        ASSERT_GE(timer.starts.size(), 3u);
        EXPECT_LE(timer.starts.size(), 5u);
        for (size_t i = 1; i < timer.starts.size(); ++i) {
            EXPECT_GE(MillisecondsBetween(timer.ends[i - 1], timer.starts[i]), kPeriod)
                << "between Action " << i << " and the next";
        }
    }
}

TEST(Timer, AnActionShorterThanThePeriodKeepsOneTickPerPeriod) {
    TimedTimer timer([](TimedTimer&) { Busy(kPeriod * 6 / 10); });
    timer.Period(kPeriod);
    timer.Mode(Timer::ModeMultiple);
    ProcessEventsFor(1550);
    timer.Mode(Timer::ModeOff);
    ASSERT_GE(timer.starts.size(), 8u);
    // One start per period, not a period of rest after each Action (which would be 160 ms).
    const double mean = MillisecondsBetween(timer.starts.front(), timer.starts.back()) /
                        static_cast<double>(timer.starts.size() - 1);
    EXPECT_LT(mean, kPeriod * 1.25);
    EXPECT_GT(mean, kPeriod * 0.9);
}

} // namespace
