// Tavrolin: waits on the calling thread.
#include "plugins/DelayMBS.h"

#include <chrono>
#include <thread>

void DelayMBS(double seconds) {
    if (seconds > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}
