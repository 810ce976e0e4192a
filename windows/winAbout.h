// Tavrolin: the About window: product name, version line and the publisher's links.
#pragma once

#include "framework/Window.h"

class Label;
class Placard;
class PushButton;
class Separator;

// Layout, CreateControls and _CreateControls0 override the Window hooks, and each accessor below
// returns a shared pointer to a control of the declared type, with the control named the same as
// the accessor.
class winAbout : public Window {
  public:
    winAbout();

    void Layout() override;
    void CreateControls() override;
    void _CreateControls0() override;

    std::shared_ptr<Label> stWebsite();
    std::shared_ptr<Placard> Placard1();
    std::shared_ptr<Label> StaticText7();
    std::shared_ptr<Label> stEmailAddy();
    std::shared_ptr<Label> StaticText5();
    std::shared_ptr<Label> stDonation();
    std::shared_ptr<Label> StaticText6();
    std::shared_ptr<Separator> Separator1();
    std::shared_ptr<Separator> Separator2();
    std::shared_ptr<PushButton> pbClose();
    std::shared_ptr<Label> stAppName();
    std::shared_ptr<Label> stVerInfo();

    // Mouse handlers for the two link labels take the label and a pair of int32_t coordinates. The
    // MouseDown variants return bool, while the MouseUp and MouseMove variants return nothing.
    void stWebsite_MouseUp(std::shared_ptr<Label> label, int32_t x, int32_t y);
    bool stWebsite_MouseDown(std::shared_ptr<Label> label, int32_t x, int32_t y);
    void stWebsite_MouseMove(std::shared_ptr<Label> label, int32_t x, int32_t y);
    void stEmailAddy_MouseMove(std::shared_ptr<Label> label, int32_t x, int32_t y);
    bool stEmailAddy_MouseDown(std::shared_ptr<Label> label, int32_t x, int32_t y);
    void stEmailAddy_MouseUp(std::shared_ptr<Label> label, int32_t x, int32_t y);
    void pbClose_Action(std::shared_ptr<PushButton> button);
    // Event_Open and Event_Deactivate override Window event hooks rather than being attached to a
    // single control.
    void Event_Open() override;
    void Event_Deactivate() override;
};

// The one About window, created (and shown) on first use.
std::shared_ptr<class winAbout> winAbout();
