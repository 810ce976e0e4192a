// Tavrolin: a timer whose Action comes on the event loop.
#pragma once

#include <cstdint>
#include <memory>

class TimerPrivate;

class Timer {
  public:
    static constexpr int32_t ModeOff = 0;
    static constexpr int32_t ModeSingle = 1;
    static constexpr int32_t ModeMultiple = 2;

    Timer();
    virtual ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    virtual void Event_Action() {}

    void Period(int32_t milliseconds);
    int32_t Period() const;
    void Mode(int32_t mode);
    int32_t Mode() const;
    // Starts the current period afresh.
    void Reset();

    // Runs one Action as a due tick would; a tick that falls due while one runs is dropped.
    void _CallAction();

  private:
    std::unique_ptr<TimerPrivate> d;
};
