// Tavrolin: a static text, always plain text, with mouse events.
#pragma once

#include "framework/Event.h"
#include "framework/RectControl.h"

#include <climits>

class Label : public RectControl {
  public:
    // The label's property table, in its order; defaults are every label's values.
    struct Properties {
        std::string Name{};
        int32_t Index = INT32_MIN;
        int32_t Left = 0, Top = 0, Width = 0, Height = 0;
        bool LockLeft = false, LockTop = false, LockRight = false, LockBottom = false;
        int32_t TabPanelIndex = 0;
        int32_t TabIndex = 0;
        std::string Text{};
        int32_t TextAlign = 0;
        Color TextColor{0x000000};
        bool Multiline = false;
        bool Enabled = true;
        bool Visible = true;
        bool Selectable = false;
        bool Transparent = false;
        std::string HelpTag{};
        bool AutoDeactivate = true;
        std::string TextFont = "System";
        bool Bold = false, Italic = false, Underline = false;
        std::string DataSource{}, DataField{};
        std::string InitialParent{};
    };
    static PropertyTable Table(const Properties& p);

    Label();
    const char* ClassName() const override { return "Label"; }

    std::string Text() const { return StringProperty("Text"); }
    void Text(const std::string& text) { SetProperty("Text", text); }
    Color TextColor() const { return ColorProperty("TextColor"); }
    void TextColor(Color color) { SetProperty("TextColor", color); }
    int32_t TextAlign() const { return IntegerProperty("TextAlign"); }
    bool Multiline() const { return BooleanProperty("Multiline"); }
    bool Bold() const { return BooleanProperty("Bold"); }
    bool Italic() const { return BooleanProperty("Italic"); }
    // Zero means the framework's default size.
    void TextSize(float points);
    float TextSize() const { return textSize_; }

    // MouseUp follows MouseDown whatever MouseDown returned, unless the label is no longer
    // visible when the button is released.
    Event<bool(std::shared_ptr<Label>, int32_t, int32_t)> MouseDown;
    Event<void(std::shared_ptr<Label>, int32_t, int32_t)> MouseUp;
    Event<void(std::shared_ptr<Label>, int32_t, int32_t)> MouseMove;

  protected:
    void ApplyProperty(const std::string& name, const PropertyValue& value) override;
    QWidget* NewWidget() override;

  private:
    float textSize_ = 0;
};
