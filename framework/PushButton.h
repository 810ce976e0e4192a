// Tavrolin: a push button with its Action event.
#pragma once

#include "framework/Event.h"
#include "framework/RectControl.h"

#include <climits>

class PushButton : public RectControl {
  public:
    // Defaults for a push button laid out in a window; Table lists them after TableHead's entries.
    struct Properties {
        std::string Name{};
        int32_t Index = INT32_MIN;
        int32_t Left = 0, Top = 0, Width = 0, Height = 0;
        bool LockLeft = false, LockTop = false, LockRight = false, LockBottom = false;
        int32_t TabPanelIndex = 0;
        int32_t TabIndex = 0;
        bool TabStop = true;
        std::string Caption{};
        bool Default = false;
        bool Cancel = false;
        bool Enabled = true;
        bool Visible = true;
        std::string HelpTag{};
        bool AutoDeactivate = true;
        int32_t ButtonStyle = 0;
        // TextFont and ButtonStyle are stored in the table, but neither this class's ApplyProperty
        // nor the base one acts on them.
        std::string TextFont = "System";
        bool Bold = false, Italic = false, Underline = false;
        std::string InitialParent{};
    };
    static PropertyTable Table(const Properties& p);

    PushButton();
    const char* ClassName() const override { return "PushButton"; }

    // These read the stored property, so they answer before the widget exists and match what was
    // last set.
    std::string Caption() const { return StringProperty("Caption"); }
    bool Default() const { return BooleanProperty("Default"); }
    // Presses the button as a click would.
    void Push();

    // Raised with the button itself, whether a click or a call to Push pressed it.
    Event<void(std::shared_ptr<PushButton>)> Action;

  protected:
    // Calls RectControl's version first, then handles Caption, Default, TabStop and the three font
    // styles.
    void ApplyProperty(const std::string& name, const PropertyValue& value) override;
    // Builds a hidden QPushButton and connects its click to Push through a ControlBridge.
    QWidget* NewWidget() override;
};
