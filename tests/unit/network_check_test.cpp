// Tavrolin tests: one tick of the network check over a controlled `arp` listing, with the
// real awk, sort, uniq and grep behind it.
#include "app/App.h"
#include "app/Clock.h"
#include "app/winLog.h"
#include "framework/Date.h"
#include "framework/Label.h"
#include "framework/Listbox.h"
#include "framework/RuntimeException.h"
#include "plugins/NSStatusItemMBS.h"
#include "tests/support/AppInspector.h"
#include "tests/support/Bundle.h"
#include "tests/support/FakeTools.h"
#include "tests/support/MessageBoxes.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <set>

namespace {

const std::string kShared = "02:00:5e:00:53:01";
const std::string kOther = "02:00:5e:00:53:02";

class NetworkCheck : public testing::Test {
  protected:
    void SetUp() override {
        ResetRuntime();
        _NewAppInstance();
        NonNil(App())->Event_Open();
    }
    void TearDown() override { ResetRuntime(); }

    void Tick(const std::vector<std::string>& listing) {
        FakeTools tools("arp", ArpListing(listing));
        clock.Event_Action();
    }
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        auto list = NonNil(winLog())->lbLog();
        for (int32_t row = 0; row < list->ListCount(); ++row)
            rows.push_back(list->Cell(row, 0));
        return rows;
    }
    // The row tail: what follows the time stamp's ": ".
    static std::string Tail(const std::string& row) {
        const auto at = row.find(": ");
        return at == std::string::npos ? "<no stamp>" : row.substr(at + 2);
    }
    std::shared_ptr<NSImageMBS> Icon() { return AppInspector(*App()).s()->image(); }
    std::shared_ptr<NSImageMBS> Red() { return AppInspector(*App()).PictureOn(); }
    std::shared_ptr<NSImageMBS> Green() { return AppInspector(*App()).PictureOff(); }

    Clock clock;
};

TEST_F(NetworkCheck, InsecureTicksTurnRedShowTheLogAndAddOneRowEach) {
    const Date before;
    Tick({kOther, kShared, kShared});
    const Date after;
    EXPECT_EQ(Icon(), Red());
    ASSERT_TRUE(NonNil(winLog())->Visible());
    ASSERT_EQ(Rows().size(), 1u);
    const std::string row = Rows()[0];
    // short date, " ", long time, ": ", tail
    const std::string early = before.ShortDate() + " " + before.LongTime() + ": " + kShared;
    const std::string late = after.ShortDate() + " " + after.LongTime() + ": " + kShared;
    EXPECT_TRUE(row == early || row == late) << row;
    EXPECT_EQ(winLog()->Label1()->Text(), "Status: Network Insecure");
    EXPECT_EQ(winLog()->Label1()->TextColor(), Color(0xFF0000));

    winLog()->Hide();
    Tick({kShared, kShared, kOther, kOther});
    EXPECT_TRUE(winLog()->Visible());
    ASSERT_EQ(Rows().size(), 2u);
    EXPECT_EQ(Rows()[0], row);
    // The last kept line belongs to the repeated value that sorts last.
    EXPECT_EQ(Tail(Rows()[1]), kOther);
}

TEST_F(NetworkCheck, ASecureTickBeforeAnyLogCreatesTheWindowHiddenAndTurnsGreen) {
    ASSERT_FALSE(_GetImplicitWindow("winLog.winLog"));
    const auto widgets = QApplication::allWidgets();
    const std::set<QWidget*> before(widgets.begin(), widgets.end());
    Tick({kShared, kOther});
    // The hidden window has its objects, and no widget until it shows.
    const auto widgetsAfter = QApplication::allWidgets();
    EXPECT_EQ(std::set<QWidget*>(widgetsAfter.begin(), widgetsAfter.end()), before);
    EXPECT_EQ(Icon(), Green());
    auto window = _GetImplicitWindow("winLog.winLog");
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->Visible());
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(winLog()->Label1()->Text(), "Status: OK");
    EXPECT_EQ(winLog()->Label1()->TextColor(), Color(0x007700));
}

TEST_F(NetworkCheck, ASecureTickAfterInsecureOnesKeepsTheRows) {
    Tick({kShared, kShared});
    Tick({kShared, kShared});
    winLog()->Hide();
    Tick({kShared});
    EXPECT_EQ(Icon(), Green());
    EXPECT_EQ(Rows().size(), 2u);
    EXPECT_FALSE(winLog()->Visible());
    EXPECT_EQ(winLog()->Label1()->Text(), "Status: OK");
    EXPECT_EQ(winLog()->Label1()->TextColor(), Color(0x007700));
}

TEST_F(NetworkCheck, AnotherStatusShowsOneMessageAndChangesNothingElse) {
    Tick({kShared, kShared});
    MessageBoxDismisser dismisser;
    {
        FakeTools tools("grep", "exit 2");
        clock.Event_Action();
    }
    ASSERT_EQ(dismisser.Seen(), std::vector<std::string>{"We got error code: 2"});
    EXPECT_EQ(Icon(), Red());
    EXPECT_EQ(Rows().size(), 1u);
    EXPECT_EQ(winLog()->Label1()->Text(), "Status: Network Insecure");
    EXPECT_EQ(winLog()->Label1()->TextColor(), Color(0xFF0000));
}

TEST_F(NetworkCheck, AnErrorBeforeAnyDecisionLeavesNoImageAndNoWindow) {
    MessageBoxDismisser dismisser;
    FakeTools tools("grep", "exit 127");
    clock.Event_Action();
    EXPECT_EQ(dismisser.Seen(), std::vector<std::string>{"We got error code: 127"});
    EXPECT_FALSE(Icon());
    EXPECT_FALSE(_GetImplicitWindow("winLog.winLog"));
}

TEST_F(NetworkCheck, AMissingOrFailingArpReadsAsOK) {
    FakeTools tools("arp", "echo 'arp: cannot open' >&2; exit 3");
    clock.Event_Action();
    EXPECT_EQ(Icon(), Green());
    EXPECT_EQ(winLog()->Label1()->Text(), "Status: OK");
}

TEST_F(NetworkCheck, TheRowCarriesTheTimeTheTickBegan) {
    const Date before;
    FakeTools tools("arp", "sleep 1.2; " + ArpListing({kShared, kShared}));
    clock.Event_Action();
    const Date after;
    ASSERT_EQ(Rows().size(), 1u);
    ASSERT_NE(before.LongTime(), after.LongTime());
    EXPECT_EQ(Rows()[0], before.ShortDate() + " " + before.LongTime() + ": " + kShared);
}

// The tail is Trim(Right(output, 18)); uniq -c writes "<6-wide count> <value>\n".
struct TailCase {
    const char* name;
    std::vector<std::string> listing;
    std::string tail;
};

class RowTail : public NetworkCheck, public testing::WithParamInterface<TailCase> {};

TEST_P(RowTail, IsTheTrimmedLastEighteenCharacters) {
    Tick(GetParam().listing);
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Tail(Rows()[0]), GetParam().tail);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, RowTail,
    testing::Values(
        // 17 characters: exactly the value.
        TailCase{"Seventeen", {kShared, kShared}, kShared},
        // 16 characters: the blank before it is trimmed.
        TailCase{"Sixteen", {"aa:bb:cc:dd:ee:f", "aa:bb:cc:dd:ee:f"}, "aa:bb:cc:dd:ee:f"},
        // Shorter: the end of the count column comes with it.
        TailCase{"Shorter", {"0123456789", "0123456789"}, "2 0123456789"},
        // The whole output is shorter than 18 characters.
        TailCase{"WholeOutput", {"x", "x"}, "2 x"},
        // A line end inside the 18 characters stays in the row.
        TailCase{"LineEndInside", {"aa", "aa", "bb", "bb"}, "2 aa\n      2 bb"},
        // Characters, not bytes: ten two-byte letters.
        TailCase{
            "MultiByte",
            {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
             "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
            "2 \xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
        // Any repeated text counts, not only hardware addresses.
        TailCase{"Incomplete", {"<incomplete>", "<incomplete>", kOther}, "2 <incomplete>"}),
    [](const testing::TestParamInfo<TailCase>& info) { return info.param.name; });

} // namespace
