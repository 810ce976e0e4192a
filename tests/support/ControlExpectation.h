// Tavrolin tests: what a window's control must be, checked against the layer's state and the
// widget that shows it. Header-only so that any unit test can include it.
#pragma once

#include "tests/support/WindowTesting.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <cstdlib>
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
};

inline void PrintTo(const ControlExpectation& expected, std::ostream* out) {
    *out << expected.name;
}

// What the user sees of a control: its widget's place, text, alignment, colour, font and tip.
inline void ExpectControl(const Window& window, const ControlExpectation& expected) {
    SCOPED_TRACE(expected.name);
    const auto control = window._ControlByName(expected.name);
    ASSERT_TRUE(control) << "no control named " << expected.name;
    EXPECT_EQ(control->ClassName(), expected.cls);
    EXPECT_EQ(control->TabIndex(), expected.tabIndex);
    EXPECT_EQ(control->InitialParent(), expected.parent);

    // Window coordinates whatever the parent: every control lies in the content area.
    QWidget* widget = WidgetOf(*control);
    ASSERT_TRUE(widget);
    EXPECT_EQ(widget->parentWidget(), ContentOf(window));
    EXPECT_EQ(widget->geometry(),
              QRect(expected.left, expected.top, expected.width, expected.height));
    EXPECT_TRUE(widget->isVisible());
    EXPECT_TRUE(widget->isEnabled());
    EXPECT_EQ(widget->toolTip().toStdString(), expected.helpTag);

    if (auto* shown = qobject_cast<QLabel*>(widget)) {
        ASSERT_TRUE(expected.text.has_value()) << "a label where none was laid out";
        EXPECT_EQ(shown->text().toStdString(), *expected.text);
        EXPECT_EQ(shown->textFormat(), Qt::PlainText);
        const Qt::Alignment horizontal = expected.align == 1   ? Qt::AlignHCenter
                                         : expected.align == 2 ? Qt::AlignRight
                                                               : Qt::AlignLeft;
        EXPECT_EQ(shown->alignment() & Qt::AlignHorizontal_Mask, horizontal);
        EXPECT_EQ(shown->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF, expected.color);
        EXPECT_EQ(shown->wordWrap(), expected.multiline);
        EXPECT_EQ(shown->font().bold(), expected.bold);
        EXPECT_EQ(shown->font().italic(), expected.italic);
        EXPECT_FALSE(shown->font().underline());
    } else if (auto* shown = qobject_cast<QPushButton*>(widget)) {
        EXPECT_EQ(shown->text().toStdString(), expected.caption);
        EXPECT_EQ(shown->isDefault(), expected.isDefault);
    } else {
        EXPECT_FALSE(expected.text.has_value()) << "a text for a control without one";
    }
}

// What every window of the program shows alike: centred on the screen when it first shows, a
// fixed size, a close box, no zoom button and no minimise button (the information windows).
inline void ExpectCommonWindowFrame(const Window& window) {
    QWidget* top = TopLevelOf(window);
    ASSERT_TRUE(top);
    const Qt::WindowFlags flags = top->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(top->minimumSize(), top->maximumSize());
    EXPECT_EQ(top->size(), top->minimumSize());
    // Centred as far as the window can know before its frame is on: the gaps on either side
    // differ by no more than the frame adds.
    const QRect screen = top->screen()->availableGeometry();
    const QRect frame = top->frameGeometry();
    const int leftGap = frame.left() - screen.left(), rightGap = screen.right() - frame.right();
    const int topGap = frame.top() - screen.top(), bottomGap = screen.bottom() - frame.bottom();
    EXPECT_LE(std::abs(leftGap - rightGap), frame.width() - top->width() + 1);
    EXPECT_LE(std::abs(topGap - bottomGap), frame.height() - top->height() + 1);
}

// An information window as laid out: its title, the size of its content area, shown, the frame
// every window shares, and its controls in creation order where they belong.
inline void ExpectLaidOutAsDesigned(const Window& window, const std::string& title, int width,
                                    int height, const std::vector<ControlExpectation>& controls) {
    EXPECT_EQ(TopLevelOf(window)->windowTitle().toStdString(), title);
    EXPECT_EQ(ContentOf(window)->size(), QSize(width, height));
    EXPECT_TRUE(TopLevelOf(window)->isVisible());
    ExpectCommonWindowFrame(window);

    ASSERT_EQ(window.Controls().size(), controls.size());
    for (size_t i = 0; i < controls.size(); ++i) {
        EXPECT_EQ(window.Controls()[i]->Name(), controls[i].name) << "creation order at " << i;
        ExpectControl(window, controls[i]);
    }
}
