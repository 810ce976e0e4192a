// Tavrolin: the Donate window: the donation amount, the donation address and a contact link.
#pragma once

#include "framework/Window.h"

class Label;
class Placard;
class PushButton;
class Separator;
class TextField;

// Window whose controls are built from the property tables in winDonate.cpp. Each accessor fetches
// one of them by name on every call.
class winDonate : public Window {
  public:
    winDonate();

    void Layout() override;
    void CreateControls() override;
    void _CreateControls0() override;

    std::shared_ptr<PushButton> pbClose();
    std::shared_ptr<Label> StaticText2();
    std::shared_ptr<Label> StaticText3();
    std::shared_ptr<Label> StaticText6();
    std::shared_ptr<Label> stContactUS();
    std::shared_ptr<Placard> Placard1();
    // The field whose text pbDonate_Action sends as the donation amount.
    std::shared_ptr<TextField> efDonation();
    std::shared_ptr<PushButton> pbDonate();
    std::shared_ptr<Label> StaticText7();
    std::shared_ptr<Label> StaticText8();
    std::shared_ptr<Label> Label1();
    std::shared_ptr<Label> Label2();
    std::shared_ptr<Label> StaticText4();
    std::shared_ptr<Separator> Separator1();

    // These handlers are bound to controls in _CreateControls0, and both bool MouseDown handlers
    // return false. Event_Deactivate is a Window override that hides the window.
    void pbClose_Action(std::shared_ptr<PushButton> button);
    bool stContactUS_MouseDown(std::shared_ptr<Label> label, int32_t x, int32_t y);
    void stContactUS_MouseUp(std::shared_ptr<Label> label, int32_t x, int32_t y);
    void stContactUS_MouseMove(std::shared_ptr<Label> label, int32_t x, int32_t y);
    void pbDonate_Action(std::shared_ptr<PushButton> button);
    bool Label2_MouseDown(std::shared_ptr<Label> label, int32_t x, int32_t y);
    void Event_Deactivate() override;
};

// The one Donate window, created (and shown) on first use.
std::shared_ptr<class winDonate> winDonate();
