// Tavrolin tests: a repeating timer never nests its Action.
#include "framework/Application.h"
#include "framework/Timer.h"

#include "tests/support/Bundle.h"

#include <gtest/gtest.h>
#include <thread>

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

} // namespace
