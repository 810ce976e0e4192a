// Tavrolin: the launch and quit watcher; each event re-runs the Classic test.
#pragma once

#include "plugins/CarbonApplicationEventsMBS.h"

class CarbonEvents : public CarbonApplicationEventsMBS {
  public:
    void Event_ApplicationLaunched(std::shared_ptr<MemoryBlock> data) override;
    void Event_ApplicationTerminated(std::shared_ptr<MemoryBlock> data) override;
};
