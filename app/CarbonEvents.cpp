// Tavrolin: the launch and quit watcher; each event re-runs the Classic test.
#include "app/CarbonEvents.h"

#include "app/App.h"
#include "framework/RuntimeException.h"

void CarbonEvents::Event_ApplicationLaunched(std::shared_ptr<MemoryBlock>) {
    NonNil(App())->updateStatus();
}

void CarbonEvents::Event_ApplicationTerminated(std::shared_ptr<MemoryBlock>) {
    NonNil(App())->updateStatus();
}
