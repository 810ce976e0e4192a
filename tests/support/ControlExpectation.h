// Tavrolin tests: what a window's control must be, checked against the layer's state and the
// widget that shows it. Header-only so that any unit test can include it.
#pragma once

#include "framework/Label.h"
#include "framework/PushButton.h"
#include "tests/support/WindowTesting.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

struct ControlExpectation {
    std::string name;
    std::string cls;
    int left, top, width, height;
    int tabIndex;
    std::string parent; // empty: directly in the window
    // Labels
    std::optional<std::string> text{};
    int align = 0;
    uint32_t color = 0x000000;
    bool multiline = false;
    bool bold = false;
    bool italic = false;
    // Push buttons
    std::string caption{};
    bool isDefault = false;
    // Every control
    std::string helpTag{};
    bool lockLeftTop = false;
};

inline void PrintTo(const ControlExpectation& expected, std::ostream* out) {
    *out << expected.name;
}

inline void ExpectControl(const Window& window, const ControlExpectation& expected) {
    SCOPED_TRACE(expected.name);
    const auto control = window._ControlByName(expected.name);
    ASSERT_TRUE(control) << "no control named " << expected.name;
    EXPECT_EQ(control->ClassName(), expected.cls);
    EXPECT_EQ(control->Name(), expected.name);
    EXPECT_EQ(control->IntegerProperty("Index"), INT32_MIN);

    // Window coordinates whatever the parent: every control lies in the content area.
    QWidget* widget = WidgetOf(*control);
    ASSERT_TRUE(widget);
    EXPECT_EQ(widget->parentWidget(), ContentOf(window));
    EXPECT_EQ(widget->geometry(),
              QRect(expected.left, expected.top, expected.width, expected.height));
    EXPECT_TRUE(widget->isVisible());
    EXPECT_TRUE(widget->isEnabled());

    EXPECT_EQ(control->TabIndex(), expected.tabIndex);
    EXPECT_EQ(control->InitialParent(), expected.parent);
    EXPECT_EQ(control->HelpTag(), expected.helpTag);
    EXPECT_EQ(widget->toolTip().toStdString(), expected.helpTag);
    EXPECT_EQ(control->BooleanProperty("LockLeft"), expected.lockLeftTop);
    EXPECT_EQ(control->BooleanProperty("LockTop"), expected.lockLeftTop);
    EXPECT_FALSE(control->BooleanProperty("LockRight"));
    EXPECT_FALSE(control->BooleanProperty("LockBottom"));

    if (auto label = std::dynamic_pointer_cast<Label>(control)) {
        auto* shown = qobject_cast<QLabel*>(widget);
        ASSERT_TRUE(shown);
        ASSERT_TRUE(expected.text.has_value());
        EXPECT_EQ(label->Text(), *expected.text);
        EXPECT_EQ(shown->textFormat(), Qt::PlainText);
        EXPECT_EQ(label->TextAlign(), expected.align);
        const Qt::Alignment horizontal = expected.align == 1   ? Qt::AlignHCenter
                                         : expected.align == 2 ? Qt::AlignRight
                                                               : Qt::AlignLeft;
        EXPECT_EQ(shown->alignment() & Qt::AlignHorizontal_Mask, horizontal);
        EXPECT_EQ(label->TextColor().RRGGBB(), expected.color);
        EXPECT_EQ(shown->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF, expected.color);
        EXPECT_EQ(label->Multiline(), expected.multiline);
        EXPECT_EQ(shown->wordWrap(), expected.multiline);
        EXPECT_EQ(label->Bold(), expected.bold);
        EXPECT_EQ(shown->font().bold(), expected.bold);
        EXPECT_EQ(label->Italic(), expected.italic);
        EXPECT_EQ(shown->font().italic(), expected.italic);
        EXPECT_FALSE(shown->font().underline());
        EXPECT_FALSE(label->BooleanProperty("Selectable"));
        EXPECT_FALSE(label->BooleanProperty("Transparent"));
        EXPECT_EQ(label->StringProperty("TextFont"), "System");
    } else if (auto button = std::dynamic_pointer_cast<PushButton>(control)) {
        auto* shown = qobject_cast<QPushButton*>(widget);
        ASSERT_TRUE(shown);
        EXPECT_EQ(button->Caption(), expected.caption);
        EXPECT_EQ(shown->text().toStdString(), expected.caption);
        EXPECT_EQ(button->Default(), expected.isDefault);
        EXPECT_EQ(shown->isDefault(), expected.isDefault);
        EXPECT_FALSE(button->BooleanProperty("Cancel"));
        EXPECT_TRUE(button->BooleanProperty("TabStop"));
        EXPECT_EQ(button->IntegerProperty("ButtonStyle"), 0);
    } else {
        EXPECT_FALSE(expected.text.has_value()) << "a text for a control without one";
    }
}

// The window table's values that every window of the program shares.
inline void ExpectCommonWindowValues(const Window& window) {
    EXPECT_EQ(window.IntegerProperty("Placement"), 3);
    EXPECT_EQ(window.IntegerProperty("MinWidth"), 64);
    EXPECT_EQ(window.IntegerProperty("MinHeight"), 64);
    EXPECT_EQ(window.IntegerProperty("MaxWidth"), 32000);
    EXPECT_EQ(window.IntegerProperty("MaxHeight"), 32000);
    EXPECT_EQ(window.IntegerProperty("Frame"), 7);
    EXPECT_FALSE(window.BooleanProperty("Composite"));
    EXPECT_FALSE(window.BooleanProperty("HasBackColor"));
    EXPECT_FALSE(window.BooleanProperty("FullScreen"));
    EXPECT_TRUE(window.BooleanProperty("MenuBarVisible"));
    EXPECT_TRUE(window.BooleanProperty("CloseButton"));
    EXPECT_FALSE(window.BooleanProperty("Resizeable"));
    EXPECT_TRUE(window.BooleanProperty("LiveResize"));
    EXPECT_FALSE(window.BooleanProperty("MaximizeButton"));
    EXPECT_EQ(window.IntegerProperty("MacProcID"), 0);
    // Fixed size, a close box, no zoom button, and (for the information windows) no minimise
    // button.
    const Qt::WindowFlags flags = TopLevelOf(window)->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window.BooleanProperty("MinimizeButton"));
}

// An information window as laid out: its title, the size of its content area, its white
// background colour, shown, the values every window shares, and its controls in creation
// order where they belong.
inline void ExpectLaidOutAsDesigned(const Window& window, const std::string& title, int width,
                                    int height, const std::vector<ControlExpectation>& controls) {
    EXPECT_EQ(window.Title(), title);
    EXPECT_EQ(TopLevelOf(window)->windowTitle().toStdString(), title);
    EXPECT_EQ(ContentOf(window)->size(), QSize(width, height));
    EXPECT_EQ(window.IntegerProperty("Width"), width);
    EXPECT_EQ(window.IntegerProperty("Height"), height);
    EXPECT_EQ(window.ColorProperty("BackColor").RRGGBB(), 0xFFFFFFu);
    EXPECT_TRUE(window.BooleanProperty("Visible"));
    EXPECT_TRUE(window.Visible());
    ExpectCommonWindowValues(window);

    ASSERT_EQ(window.Controls().size(), controls.size());
    for (size_t i = 0; i < controls.size(); ++i) {
        EXPECT_EQ(window.Controls()[i]->Name(), controls[i].name) << "creation order at " << i;
        ExpectControl(window, controls[i]);
    }
}
