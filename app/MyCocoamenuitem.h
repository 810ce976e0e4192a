// Tavrolin: one entry of the status menu; its ID selects the command.
#pragma once

#include "plugins/NSMenuItemMBS.h"

#include <cstdint>

class MyCocoamenuitem : public NSMenuItemMBS {
  public:
    // 1 About, 2 Donate, 3 Log, 4 force-quit of the Classic process, 5 Quit; 0 separators.
    int32_t ID = 0;

    void Event_Action() override;
    void launchPref();
    void ForceQuit();
    void StartClassic();
    void StopClassic();
};
