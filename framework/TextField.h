// Tavrolin: a one-line text field the user types into.
#pragma once

#include "framework/RectControl.h"

#include <climits>

class TextField : public RectControl {
  public:
    // One field's design values, turned into a property table by Table; these defaults hold for
    // any member a caller leaves unset.
    struct Properties {
        std::string Name{};
        int32_t Index = INT32_MIN;
        int32_t Left = 0, Top = 0, Width = 0, Height = 0;
        bool LockLeft = false, LockTop = false, LockRight = false, LockBottom = false;
        int32_t TabPanelIndex = 0;
        int32_t TabIndex = 0;
        bool TabStop = true;
        bool Border = true;
        bool Password = false;
        bool UseFocusRing = true;
        Color TextColor{0x000000};
        Color BackColor{0xFFFFFF};
        bool Enabled = true;
        std::string Format{};
        bool Visible = true;
        std::string HelpTag{};
        bool AutoDeactivate = true;
        std::string TextFont = "System";
        bool Bold = false, Italic = false, Underline = false;
        std::string CueText{};
        std::string Text{};
        std::string Mask{};
        bool ReadOnly = false;
        // Zero or less means no limit; see ApplyProperty.
        int32_t LimitText = 0;
        bool AcceptTabs = false;
        int32_t Alignment = 0;
        bool AutomaticallyCheckSpelling = false;
        std::string DataSource{}, DataField{};
        std::string InitialParent{};
    };
    static PropertyTable Table(const Properties& p);

    TextField();
    const char* ClassName() const override { return "TextField"; }

    // What the field holds now, as typed.
    std::string Text() const;
    // Goes through SetProperty under "Text", the name that ApplyProperty mirrors onto the widget
    // once it exists.
    void Text(const std::string& text) { SetProperty("Text", text); }

  protected:
    void ApplyProperty(const std::string& name, const PropertyValue& value) override;
    // Called to make the QLineEdit when the control gets its widget; the result starts hidden.
    QWidget* NewWidget() override;
};
