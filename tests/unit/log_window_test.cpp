// Tavrolin tests: the window model through the "Status Log" window.
#include "app/winLog.h"
#include "framework/Label.h"
#include "framework/Listbox.h"
#include "framework/PushButton.h"
#include "framework/private/RectControlPrivate.h"
#include "framework/private/WindowPrivate.h"
#include "tests/support/Bundle.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

class LogWindow : public testing::Test {
  protected:
    void SetUp() override { ResetRuntime(); }
    void TearDown() override { ResetRuntime(); }

    static std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        auto list = winLog()->lbLog();
        for (int32_t row = 0; row < list->ListCount(); ++row)
            rows.push_back(list->Cell(row, 0));
        return rows;
    }
    static void CloseBox() {
        winLog()->_Private().widget->close();
        ProcessEvents();
    }
};

// The window's table, written from the layout it must have.
TEST_F(LogWindow, IsCreatedHiddenWithItsLayout) {
    auto window = winLog();
    ASSERT_TRUE(window);
    EXPECT_EQ(winLog(), window);
    EXPECT_FALSE(window->Visible());
    const std::vector<std::pair<std::string, PropertyValue>> expected = {
        {"Placement", 3},          {"Width", 354},
        {"Height", 283},           {"MinWidth", 64},
        {"MinHeight", 64},         {"MaxWidth", 32000},
        {"MaxHeight", 32000},      {"Frame", 7},
        {"Composite", false},      {"HasBackColor", false},
        {"BackColor", Color(0)},   {"Title", std::string("Status Log")},
        {"Visible", false},        {"FullScreen", false},
        {"MenuBarVisible", true},  {"CloseButton", true},
        {"Resizeable", false},     {"LiveResize", true},
        {"MaximizeButton", false}, {"MinimizeButton", true},
        {"MacProcID", 0}};
    for (const auto& [name, value] : expected) {
        SCOPED_TRACE(name);
        EXPECT_EQ(window->PropertyOf(name), value);
    }
    // The content area has the given size.
    EXPECT_EQ(window->_Private().widget->content()->size(), QSize(354, 283));
}

struct ControlCase {
    const char* name;
    const char* className;
    int32_t left, top, width, height, tabIndex;
};

TEST_F(LogWindow, HasItsThreeControlsInCreationOrderWhereTheyBelong) {
    const ControlCase expected[] = {{"lbLog", "Listbox", 20, 46, 314, 185, 0},
                                    {"Label1", "Label", 20, 14, 314, 20, 1},
                                    {"PushButton1", "PushButton", 254, 243, 80, 20, 2}};
    const auto& controls = winLog()->Controls();
    ASSERT_EQ(controls.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].name);
        const auto& control = *controls[i];
        EXPECT_EQ(control.Name(), expected[i].name);
        EXPECT_STREQ(control.ClassName(), expected[i].className);
        EXPECT_EQ(control.Left(), expected[i].left);
        EXPECT_EQ(control.Top(), expected[i].top);
        EXPECT_EQ(control.Width(), expected[i].width);
        EXPECT_EQ(control.Height(), expected[i].height);
        EXPECT_EQ(control.TabIndex(), expected[i].tabIndex);
        EXPECT_EQ(control.InitialParent(), "");
        EXPECT_TRUE(control.BooleanProperty("LockLeft"));
        EXPECT_TRUE(control.BooleanProperty("LockTop"));
        EXPECT_EQ(control.TextUnit(), 0);
        const auto* widget = control._Private().widget.data();
        EXPECT_EQ(widget->geometry(),
                  QRect(expected[i].left, expected[i].top, expected[i].width, expected[i].height));
    }
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(winLog()->Label1()->Text(), "Status: OK");
    EXPECT_EQ(winLog()->Label1()->TextColor(), Color(0x007700));
    EXPECT_EQ(winLog()->Label1()->TextAlign(), 1);
    EXPECT_EQ(winLog()->PushButton1()->Caption(), "Close");
    EXPECT_FALSE(winLog()->PushButton1()->Default());
    auto list = winLog()->lbLog();
    EXPECT_FALSE(list->BooleanProperty("ScrollbarHorizontal"));
    EXPECT_TRUE(list->BooleanProperty("ScrollBarVertical"));
    EXPECT_EQ(list->IntegerProperty("ColumnCount"), 1);
    EXPECT_EQ(list->IntegerProperty("Index"), INT32_MIN);
}

TEST_F(LogWindow, ShowAndHideKeepTheRowsAndTheStatusLine) {
    winLog()->lbLog()->AddRow({"first"});
    winLog()->lbLog()->AddRow({"second"});
    winLog()->Label1()->Text("Status: Network Insecure");
    winLog()->Show();
    EXPECT_TRUE(winLog()->Visible());
    winLog()->Hide();
    EXPECT_FALSE(winLog()->Visible());
    winLog()->Hide();
    winLog()->Show();
    winLog()->Show();
    EXPECT_TRUE(winLog()->Visible());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(winLog()->Label1()->Text(), "Status: Network Insecure");
}

TEST_F(LogWindow, TheCloseButtonOnlyHides) {
    winLog()->lbLog()->AddRow({"kept"});
    winLog()->Show();
    winLog()->PushButton1()->Push();
    EXPECT_FALSE(winLog()->Visible());
    ASSERT_TRUE(_GetImplicitWindow("winLog.winLog"));
    EXPECT_EQ(Rows(), std::vector<std::string>{"kept"});
}

TEST_F(LogWindow, TheCloseBoxDiscardsAndTheNextUseStartsAfresh) {
    auto old = winLog();
    old->lbLog()->AddRow({"lost"});
    old->Label1()->TextColor(Color(0xFF0000));
    old->Label1()->Text("Status: Network Insecure");
    old->Show();
    CloseBox();
    EXPECT_TRUE(old->Discarded());
    EXPECT_FALSE(_GetImplicitWindow("winLog.winLog"));
    auto fresh = winLog();
    EXPECT_NE(fresh, old);
    EXPECT_FALSE(fresh->Visible());
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(fresh->Label1()->Text(), "Status: OK");
    EXPECT_EQ(fresh->Label1()->TextColor(), Color(0x007700));
}

TEST_F(LogWindow, ManyRowsScrollVerticallyNeverHorizontally) {
    winLog()->Show();
    for (int i = 0; i < 40; ++i)
        winLog()->lbLog()->AddRow({"14/12/2026 06:00:00: " + std::string(60, 'x')});
    // The list lays its rows out on a timer of its own.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 200)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    auto* list = qobject_cast<QAbstractScrollArea*>(winLog()->lbLog()->_Private().widget.data());
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->verticalScrollBar()->isVisible());
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    EXPECT_EQ(winLog()->lbLog()->ListCount(), 40);
}

TEST_F(LogWindow, ControlAccessorsOnANilWindowRaise) {
    std::shared_ptr<class winLog> none;
    EXPECT_THROW(NonNil(none)->lbLog(), NilObjectException);
    EXPECT_THROW(NonNil(none)->Label1(), NilObjectException);
    EXPECT_THROW(NonNil(none)->PushButton1(), NilObjectException);
}

} // namespace
