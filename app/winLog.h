// Tavrolin: the "Status Log" window: the rows of insecure checks and the status line.
#pragma once

#include "framework/Window.h"

class Label;
class Listbox;
class PushButton;

class winLog : public Window {
  public:
    winLog();

    void Layout() override;
    void CreateControls() override;
    void _CreateControls0() override;

    std::shared_ptr<Listbox> lbLog();
    std::shared_ptr<Label> Label1();
    std::shared_ptr<PushButton> PushButton1();

    void PushButton1_Action(std::shared_ptr<PushButton> button);
};

// The one log window, created hidden on first use.
std::shared_ptr<class winLog> winLog();
