// Tavrolin: the network check, a repeating timer over the ARP table.
#pragma once

#include "framework/Timer.h"

class Clock : public Timer {
  public:
    void Event_Action() override;
};
