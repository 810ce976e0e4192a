// Tavrolin tests: the window model through the "Status Log" window.
#include "app/winLog.h"
#include "framework/Label.h"
#include "framework/Listbox.h"
#include "framework/PushButton.h"
#include "framework/private/RectControlPrivate.h"
#include "framework/private/WindowPrivate.h"
#include "tests/support/Bundle.h"
#include "tests/support/WindowTesting.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace {

// Each test runs between two ResetRuntime calls, so one still runs before the next test even when
// a test stops at a failed assertion halfway through.
class LogWindow : public testing::Test {
  protected:
    void SetUp() override { ResetRuntime(); }
    void TearDown() override { ResetRuntime(); }

    // The result is null while the list control has no widget, as before the window first shows,
    // or when its widget is not an item view; callers assert on it before use.
    static QAbstractItemView* ListView() {
        return qobject_cast<QAbstractItemView*>(WidgetOf(*winLog()->lbLog()));
    }
};

// What a widget paints: the union of the regions of its paint events.
class PaintRecorder : public QObject {
  public:
    // Only paint events that arrive after construction are recorded, so tests build the recorder
    // once the state they compare against has settled.
    explicit PaintRecorder(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        // Returning false passes each event on to the widget, so recording never changes what gets
        // painted.
        return false;
    }
    // Grows by union with each paint event's region; it stays empty when no paint event arrived,
    // which tests check with isEmpty.
    QRegion painted;
};

// Keeps only the bounding rectangle, for failure messages: two rows at y 0 and y 20, each 314x18,
// print as "0,0 314x38".
std::string Describe(const QRegion& region) {
    const QRect r = region.boundingRect();
    return QString::asprintf("%d,%d %dx%d", r.x(), r.y(), r.width(), r.height()).toStdString();
}

// A set, so two snapshots compare equal whatever order allWidgets lists them in; a difference
// means a widget was created or destroyed in between.
std::set<QWidget*> AllWidgets() {
    const auto widgets = QApplication::allWidgets();
    return {widgets.begin(), widgets.end()};
}

// The window as the user meets it: created hidden, titled, its content area of the given size,
// a close box and a minimise button but no zoom button, not resizable.
TEST_F(LogWindow, IsCreatedHiddenWithItsLayout) {
    auto window = winLog();
    ASSERT_TRUE(window);
    // A second call gives the same object: the accessor keeps handing back one window until it is
    // discarded.
    EXPECT_EQ(winLog(), window);
    EXPECT_FALSE(window->Visible());
    window->Show();
    ProcessEvents();
    QWidget* top = window->Impl().widget;
    EXPECT_EQ(top->windowTitle().toStdString(), "Status Log");
    EXPECT_EQ(window->Impl().widget->content()->size(), QSize(354, 283));
    const Qt::WindowFlags flags = top->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    // Equal minimum and maximum sizes are what keep the top-level widget from being resized.
    EXPECT_EQ(top->minimumSize(), top->maximumSize());
}

TEST_F(LogWindow, DrawsNoBackgroundColourOfItsOwn) {
    auto window = winLog();
    window->Show();
    ProcessEvents();
    const QImage content = window->Impl().widget->content()->grab().toImage();
    // A spot that no control covers: left of the button, below the list.
    const QColor spot = content.pixelColor(100, 260);
    // The point (100,260) lies below the list, which ends at y 46+185 = 231, and left of the
    // button, which starts at x 254, so only the content area's own background shows there.
    EXPECT_EQ(spot, QApplication::palette().color(QPalette::Window)) << spot.name().toStdString();
    EXPECT_NE(spot, QColor(Qt::black));
}

// One expected control: its name, class name, frame in content coordinates and tab index.
struct ControlCase {
    const char* name;
    const char* className;
    int32_t left, top, width, height, tabIndex;
};

TEST_F(LogWindow, HasItsThreeControlsInCreationOrderWhereTheyBelong) {
    // Listed in creation order, so lbLog comes first although Label1 sits above it (top 14 against
    // 46); the tab indexes 0 to 2 follow the same order.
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
    }
    // Widgets exist only once the window shows, so geometry is checked after Show: PushButton1 at
    // x 254 and 80 wide ends at x 334, the same right edge as the list (20+314).
    winLog()->Show();
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].name);
        const auto* widget = WidgetOf(*controls[i]);
        ASSERT_TRUE(widget);
        EXPECT_EQ(widget->geometry(),
                  QRect(expected[i].left, expected[i].top, expected[i].width, expected[i].height));
    }
    EXPECT_TRUE(LogRows().empty());
    const auto* status = qobject_cast<QLabel*>(WidgetOf(*winLog()->Label1()));
    EXPECT_EQ(status->text(), "Status: OK");
    EXPECT_EQ(status->palette().color(QPalette::WindowText), QColor(0x00, 0x77, 0x00));
    EXPECT_EQ(status->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    const auto* close = qobject_cast<QPushButton*>(WidgetOf(*winLog()->PushButton1()));
    EXPECT_EQ(close->text(), "Close");
    EXPECT_FALSE(close->isDefault());
}

// A window created hidden has its objects and their state from the start, and no widget until
// it first shows; then its widgets show the state it holds.
TEST_F(LogWindow, BuildsNoWidgetBeforeItFirstShowsAndThenShowsItsState) {
    // Taken before the window is first asked for, so the comparison below counts every widget the
    // hidden window might build.
    const auto before = AllWidgets();
    auto window = winLog();
    window->lbLog()->AddRow({"first"});
    window->lbLog()->AddRow({"second\nline"});
    window->Label1()->TextColor(Color(0xFF0000));
    window->Label1()->Text("Status: Network Insecure");
    // Hiding a window that never showed must not build its widgets either.
    window->Hide();
    EXPECT_EQ(AllWidgets(), before);
    EXPECT_FALSE(TopLevelOf(*window));
    EXPECT_FALSE(window->Visible());
    for (const auto& control : window->Controls()) {
        EXPECT_FALSE(WidgetOf(*control));
        EXPECT_FALSE(control->Visible());
    }
    EXPECT_EQ(LogRows(), (std::vector<std::string>{"first", "second\nline"}));
    EXPECT_EQ(window->Label1()->Text(), "Status: Network Insecure");
    EXPECT_EQ(window->Label1()->TextColor(), Color(0xFF0000));
    EXPECT_EQ(window->PushButton1()->Caption(), "Close");

    window->Show();
    EXPECT_TRUE(window->Visible());
    ProcessEvents(); // the window reaches the screen when the loop runs
    EXPECT_EQ(TopLevelOf(*window)->windowTitle(), "Status Log");
    auto* list = ListView();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->model()->rowCount(), 2);
    // The model keeps the row as "second\nline"; the list widget shows the line break as a space.
    EXPECT_EQ(list->model()->index(1, 0).data().toString(), "second line");
    auto* label = qobject_cast<QLabel*>(WidgetOf(*window->Label1()));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "Status: Network Insecure");
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0xFF, 0, 0));
    auto* button = qobject_cast<QPushButton*>(WidgetOf(*window->PushButton1()));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->text(), "Close");
    for (const auto& control : window->Controls())
        EXPECT_TRUE(control->Visible()) << control->Name();
    // The button is wired to the window's handler.
    button->click();
    // No ProcessEvents is needed here: the handler has run by the time click returns.
    EXPECT_FALSE(window->Visible());
}

// A row appended where the list shows it repaints that row, not the rows above it.
TEST_F(LogWindow, AnAppendedRowRepaintsOnlyItself) {
    winLog()->Show();
    winLog()->lbLog()->AddRow({"first"});
    winLog()->lbLog()->AddRow({"second"});
    // Lets the list finish laying out and painting the first two rows, so the recorder built next
    // sees only what the third row causes.
    ProcessEventsFor(200);
    auto* list = ListView();
    ASSERT_TRUE(list);
    PaintRecorder recorder(list->viewport());
    winLog()->lbLog()->AddRow({"third"});
    ProcessEventsFor(200);
    // The third row's rectangle in viewport coordinates; the next assertion makes sure it is in
    // sight, otherwise this would be the out-of-sight case.
    const QRect row = list->visualRect(list->model()->index(2, 0));
    ASSERT_TRUE(list->viewport()->rect().contains(row));
    EXPECT_FALSE(recorder.painted.isEmpty());
    EXPECT_TRUE(recorder.painted.contains(row)) << Describe(recorder.painted);
    // Nothing above the new row.
    EXPECT_GE(recorder.painted.boundingRect().top(), row.top()) << Describe(recorder.painted);
}

// A row appended below the rows the list shows repaints no row; the scroll bar repaints only
// while its handle still changes: in a long log it is as short as it gets and stays at the top.
TEST_F(LogWindow, ARowAppendedOutOfSightRepaintsNoRowAndTheScrollBarOnlyWhenItChanges) {
    // With 14 rows the list already overflows, as the assertion on the visible bar checks, and one
    // more row still shortens the handle; with 300 rows the handle no longer changes.
    const struct {
        int rowsBefore;
        bool scrollBarRepaints;
    } cases[] = {{14, true}, {300, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rowsBefore);
        // Each case starts from an empty log rather than from the rows the previous case left
        // behind.
        ResetRuntime();
        winLog()->Show();
        for (int i = 0; i < c.rowsBefore; ++i)
            winLog()->lbLog()->AddRow({"row " + std::to_string(i)});
        ProcessEventsFor(200);
        auto* list = ListView();
        ASSERT_TRUE(list);
        QScrollBar* bar = list->verticalScrollBar();
        ASSERT_TRUE(bar->isVisible());
        // The old maximum shows that the new row really entered the scroll range even though
        // nothing else visible changed.
        const int maximum = bar->maximum();
        PaintRecorder rows(list->viewport()), scrollBar(bar);
        winLog()->lbLog()->AddRow({"out of sight"});
        ProcessEventsFor(200);
        EXPECT_GT(bar->maximum(), maximum);
        // Value 0: the view stays at the top and does not scroll to follow the new row.
        EXPECT_EQ(bar->value(), 0);
        EXPECT_TRUE(rows.painted.isEmpty()) << Describe(rows.painted);
        EXPECT_EQ(!scrollBar.painted.isEmpty(), c.scrollBarRepaints) << Describe(scrollBar.painted);
    }
}

// The log gains a row every two seconds for as long as the network stays insecure: a row must
// cost little more than its text, however many came before it.
TEST_F(LogWindow, TwentyThousandRowsCostLittleMoreThanTheirText) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "resident memory means nothing under AddressSanitizer (redzones, quarantine)";
#endif
    // VmRSS is given in kB: "VmRSS:   51200 kB" gives 51200 * 1024 = 52428800 bytes, since stoll
    // skips the leading blanks and stops at " kB"; -1 when no such line is found.
    const auto resident = [] {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmRSS:", 0) == 0)
                return std::stoll(line.substr(6)) * 1024;
        return -1LL;
    };
    // Pending events run every 100 rows, so the list's timers and repaints keep pace with the
    // rows, and a final 50 ms lets them settle before memory is read.
    const auto add = [](int rows) {
        for (int i = 0; i < rows; ++i) {
            winLog()->lbLog()->AddRow({"14/12/2026 06:00:00: 02:00:5e:00:53:01"});
            if (i % 100 == 0)
                QCoreApplication::processEvents();
        }
        ProcessEventsFor(50);
    };
    winLog()->Show();
    // The first 1000 rows come before the baseline, so the cost of a shown, non-empty list falls
    // outside the 19000 rows that are measured.
    add(1000);
    const long long early = resident();
    add(19000);
    const long long late = resident();
    ASSERT_EQ(winLog()->lbLog()->ListCount(), 20000);
    // Each row is 38 characters; 400 bytes a row over 19000 rows allows about 7.6 MB in all.
    EXPECT_LT(double(late - early) / 19000, 400.0) << late - early << " bytes for 19,000 rows";
}

TEST_F(LogWindow, ShowAndHideKeepTheRowsAndTheStatusLine) {
    winLog()->lbLog()->AddRow({"first"});
    winLog()->lbLog()->AddRow({"second"});
    winLog()->Label1()->Text("Status: Network Insecure");
    winLog()->Show();
    EXPECT_TRUE(winLog()->Visible());
    winLog()->Hide();
    EXPECT_FALSE(winLog()->Visible());
    // Repeated Hide and Show calls in a row must be harmless and must keep both the rows and the
    // status line.
    winLog()->Hide();
    winLog()->Show();
    winLog()->Show();
    EXPECT_TRUE(winLog()->Visible());
    EXPECT_EQ(LogRows(), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(winLog()->Label1()->Text(), "Status: Network Insecure");
}

// Push acts as a click on the button: the window hides, but _GetImplicitWindow still finds it
// under "winLog.winLog", so its rows stay.
TEST_F(LogWindow, TheCloseButtonOnlyHides) {
    winLog()->lbLog()->AddRow({"kept"});
    winLog()->Show();
    winLog()->PushButton1()->Push();
    EXPECT_FALSE(winLog()->Visible());
    ASSERT_TRUE(_GetImplicitWindow("winLog.winLog"));
    EXPECT_EQ(LogRows(), std::vector<std::string>{"kept"});
}

TEST_F(LogWindow, TheCloseBoxDiscardsAndTheNextUseStartsAfresh) {
    auto old = winLog();
    old->lbLog()->AddRow({"lost"});
    old->Label1()->TextColor(Color(0xFF0000));
    old->Label1()->Text("Status: Network Insecure");
    old->Show();
    // After the close box discards the window, winLog() builds a new one: hidden, with no rows and
    // the initial green "Status: OK".
    DiscardWithTheCloseBox(*old);
    auto fresh = winLog();
    EXPECT_NE(fresh, old);
    EXPECT_FALSE(fresh->Visible());
    EXPECT_TRUE(LogRows().empty());
    EXPECT_EQ(fresh->Label1()->Text(), "Status: OK");
    EXPECT_EQ(fresh->Label1()->TextColor(), Color(0x007700));
}

TEST_F(LogWindow, ManyRowsScrollVerticallyNeverHorizontally) {
    winLog()->Show();
    // Each row is 21+60 = 81 characters, and still no horizontal bar may appear.
    for (int i = 0; i < 40; ++i)
        winLog()->lbLog()->AddRow({"14/12/2026 06:00:00: " + std::string(60, 'x')});
    // The list lays its rows out on a timer of its own.
    ProcessEventsFor(200);
    // data() gives the raw widget pointer for qobject_cast; as a scroll area, both of its bars can
    // be read.
    auto* list = qobject_cast<QAbstractScrollArea*>(winLog()->lbLog()->Impl().widget.data());
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->verticalScrollBar()->isVisible());
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    EXPECT_EQ(winLog()->lbLog()->ListCount(), 40);
}

TEST_F(LogWindow, AccessorsRaiseOnceTheWindowIsDiscarded) {
    winLog()->Show(); // the close box belongs to a shown window
    // "class winLog" names the type, because winLog alone here means the accessor function; each
    // entry pairs an accessor's name with a lambda that calls it.
    ExpectAccessorsRaiseOnceDiscarded<class winLog>(
        *winLog(), {
                       {"lbLog", [](auto& w) { w.lbLog(); }},
                       {"Label1", [](auto& w) { w.Label1(); }},
                       {"PushButton1", [](auto& w) { w.PushButton1(); }},
                   });
}

} // namespace
