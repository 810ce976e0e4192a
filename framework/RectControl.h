// Tavrolin: what every control of a window has in common.
#pragma once

#include "framework/PropertyTable.h"

#include <memory>
#include <string>

class RectControlPrivate;
class MouseCursor;
class QWidget;

class RectControl : public PropertyTarget, public std::enable_shared_from_this<RectControl> {
  public:
    ~RectControl() override;
    RectControl(const RectControl&) = delete;
    RectControl& operator=(const RectControl&) = delete;

    // The construction every control class shares.
    void Constructor() {}

    std::string Name() const { return StringProperty("Name"); }
    int32_t Left() const { return IntegerProperty("Left"); }
    int32_t Top() const { return IntegerProperty("Top"); }
    int32_t Width() const { return IntegerProperty("Width"); }
    int32_t Height() const { return IntegerProperty("Height"); }
    int32_t TabIndex() const { return IntegerProperty("TabIndex"); }
    std::string InitialParent() const { return StringProperty("InitialParent"); }
    std::string HelpTag() const { return StringProperty("HelpTag"); }
    bool Visible() const;
    void Visible(bool visible) { SetProperty("Visible", visible); }
    bool Enabled() const { return BooleanProperty("Enabled"); }

    // The cursor shown while the pointer is over the control; stays until set again.
    void MouseCursor(std::shared_ptr<class MouseCursor> cursor);
    std::shared_ptr<class MouseCursor> MouseCursor() const { return cursor_; }

    // The font unit and text size of controls that show text.
    void TextUnit(int32_t unit) { textUnit_ = unit; }
    int32_t TextUnit() const { return textUnit_; }

    virtual const char* ClassName() const = 0;

    // The entries that open every control's property table, in this order; each control's
    // Table() adds its own after them.
    template <class P> static PropertyTable TableHead(const P& p) {
        return {{"Name", p.Name},
                {"Index", p.Index},
                {"Left", p.Left},
                {"Top", p.Top},
                {"Width", p.Width},
                {"Height", p.Height},
                {"LockLeft", p.LockLeft},
                {"LockTop", p.LockTop},
                {"LockRight", p.LockRight},
                {"LockBottom", p.LockBottom},
                {"TabPanelIndex", p.TabPanelIndex},
                {"TabIndex", p.TabIndex}};
    }

    RectControlPrivate& Impl() const { return *d; }
    // Builds the control's widget in the window's content area, stacked above those built
    // before, and makes it show the control's state. Only once: the window builds its
    // controls' widgets when it first shows.
    void BuildWidget(QWidget* contentArea, const std::string& name);

  protected:
    RectControl();
    void ApplyProperty(const std::string& name, const PropertyValue& value) override;
    // A new, hidden widget of the control's kind, wired to the control's events; the control's
    // properties are applied to it afterwards.
    virtual QWidget* NewWidget() = 0;

  private:
    std::unique_ptr<RectControlPrivate> d;
    std::shared_ptr<class MouseCursor> cursor_;
    int32_t textUnit_ = 0;
};
