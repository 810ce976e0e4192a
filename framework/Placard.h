// Tavrolin: a raised panel that other controls lie on, and a separator line.
#pragma once

#include "framework/RectControl.h"

#include <climits>

class Placard : public RectControl {
  public:
    // Layout defaults for a placard; Table turns them into entries in TableHead's order, then the
    // shared entries, then Value.
    struct Properties {
        std::string Name{};
        int32_t Index = INT32_MIN;
        int32_t Left = 0, Top = 0, Width = 0, Height = 0;
        bool LockLeft = false, LockTop = false, LockRight = false, LockBottom = false;
        int32_t TabPanelIndex = 0;
        int32_t TabIndex = 0;
        bool TabStop = true;
        std::string InitialParent{};
        bool Visible = true;
        std::string HelpTag{};
        bool AutoDeactivate = true;
        bool Enabled = true;
        // Only Placard's table carries Value.
        bool Value = false;
    };
    static PropertyTable Table(const Properties& p);

    Placard();
    const char* ClassName() const override { return "Placard"; }

  protected:
    QWidget* NewWidget() override;
};

// Shares Placard's Properties; its Table leaves Value out, so a Value set in the struct never
// reaches the control.
class Separator : public RectControl {
  public:
    using Properties = Placard::Properties; // the same table, without Value
    static PropertyTable Table(const Properties& p);

    Separator();
    const char* ClassName() const override { return "Separator"; }

  protected:
    // A hidden one-row horizontal line; the Visible property shows it once the properties are
    // reapplied.
    QWidget* NewWidget() override;
};
