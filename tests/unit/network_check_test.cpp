// Tavrolin tests: one tick of the network check over a controlled `arp` listing, with the
// real awk, sort, uniq and grep behind it.
#include "app/App.h"
#include "app/Clock.h"
#include "app/MyCocoamenuitem.h"
#include "app/winLog.h"
#include "framework/Date.h"
#include "framework/Label.h"
#include "framework/Listbox.h"
#include "framework/RuntimeException.h"
#include "framework/Timer.h"
#include "plugins/NSStatusItemMBS.h"
#include "tests/support/AppInspector.h"
#include "tests/support/Bundle.h"
#include "tests/support/FakeTools.h"
#include "tests/support/MessageBoxes.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QThread>
#include <QWidget>
#include <cstdio>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include <cstdlib>
#include <optional>
#include <set>
#include <unistd.h>

namespace {

const std::string kShared = "02:00:5e:00:53:01";
const std::string kOther = "02:00:5e:00:53:02";

class NetworkCheck : public testing::Test {
  protected:
    void SetUp() override {
        ResetRuntime();
        _NewAppInstance();
        NonNil(App())->Event_Open();
        // The tests tick by hand: the program's own timer would add ticks of its own inside a
        // test that runs past its period.
        NonNil(NonNil(App())->c1)->Mode(Timer::ModeOff);
    }
    void TearDown() override { ResetRuntime(); }

    void Tick(const std::vector<std::string>& listing) {
        FakeTools tools("arp", ArpListing(listing));
        clock.Event_Action();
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
    ASSERT_EQ(LogRows().size(), 1u);
    const std::string row = LogRows()[0];
    // short date, " ", long time, ": ", tail
    const std::string early = before.ShortDate() + " " + before.LongTime() + ": " + kShared;
    const std::string late = after.ShortDate() + " " + after.LongTime() + ": " + kShared;
    EXPECT_TRUE(row == early || row == late) << row;
    EXPECT_EQ(winLog()->Label1()->Text(), "Status: Network Insecure");
    EXPECT_EQ(winLog()->Label1()->TextColor(), Color(0xFF0000));

    winLog()->Hide();
    Tick({kShared, kShared, kOther, kOther});
    EXPECT_TRUE(winLog()->Visible());
    ASSERT_EQ(LogRows().size(), 2u);
    EXPECT_EQ(LogRows()[0], row);
    // The last kept line belongs to the repeated value that sorts last.
    EXPECT_EQ(Tail(LogRows()[1]), kOther);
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
    EXPECT_TRUE(LogRows().empty());
    EXPECT_EQ(winLog()->Label1()->Text(), "Status: OK");
    EXPECT_EQ(winLog()->Label1()->TextColor(), Color(0x007700));
}

TEST_F(NetworkCheck, ASecureTickAfterInsecureOnesKeepsTheRows) {
    Tick({kShared, kShared});
    Tick({kShared, kShared});
    winLog()->Hide();
    Tick({kShared});
    EXPECT_EQ(Icon(), Green());
    EXPECT_EQ(LogRows().size(), 2u);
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
    EXPECT_EQ(LogRows().size(), 1u);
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

// The shell that runs the pipeline ended by a signal: its exit status, 128 plus the signal's
// number, is no verdict. A hang-up ending the shell must not read as status 1, "OK".
struct SignalCase {
    const char* name;
    const char* signal;
    int errorCode;
};

void PrintTo(const SignalCase& signalCase, std::ostream* out) {
    *out << signalCase.signal;
}

class ShellEndedBySignal : public NetworkCheck, public testing::WithParamInterface<SignalCase> {};

TEST_P(ShellEndedBySignal, ShowsTheStatusAndChangesNothingElse) {
    Tick({kShared, kShared});
    ASSERT_EQ(Icon(), Red());
    MessageBoxDismisser dismisser;
    {
        // arp's parent is the shell running the pipeline (`/bin/sh -c` forks each command of a
        // pipeline); the fake ends it, then lists a repeat that would read as insecure. Run by
        // anything else, it lists nothing: the check would read as OK.
        FakeTools tools("arp", std::string("case \"$(tr '\\0' ' ' < /proc/$PPID/cmdline)\" in\n") +
                                   "'/bin/sh -c arp -an |'*) kill -" + GetParam().signal +
                                   " $PPID ;;\n*) exit 0 ;;\nesac\n" +
                                   ArpListing({kOther, kOther}));
        clock.Event_Action();
    }
    EXPECT_EQ(dismisser.Seen(), std::vector<std::string>{"We got error code: " +
                                                         std::to_string(GetParam().errorCode)});
    EXPECT_EQ(Icon(), Red());
    EXPECT_EQ(LogRows().size(), 1u);
    EXPECT_EQ(winLog()->Label1()->Text(), "Status: Network Insecure");
    EXPECT_EQ(winLog()->Label1()->TextColor(), Color(0xFF0000));
}

INSTANTIATE_TEST_SUITE_P(Signals, ShellEndedBySignal,
                         testing::Values(SignalCase{"Kill", "KILL", 137},
                                         SignalCase{"HangUp", "HUP", 129},
                                         SignalCase{"Terminate", "TERM", 143},
                                         SignalCase{"Interrupt", "INT", 130}),
                         [](const auto& info) { return std::string(info.param.name); });

// One table for the verdict and the row's tail, over listings run through the real awk, sort,
// uniq and grep. The tail is Trim(Right(output, 18)); uniq -c writes "<6-wide count> <value>\n".
struct VerdictCase {
    const char* name;
    std::vector<std::string> listing;
    bool insecure;
    std::string tail; // of the one row an insecure tick adds
};

void PrintTo(const VerdictCase& verdictCase, std::ostream* out) {
    *out << verdictCase.name;
}

std::vector<std::string> Times(int count, const std::string& value) {
    return std::vector<std::string>(size_t(count), value);
}

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class Verdict : public NetworkCheck, public testing::WithParamInterface<VerdictCase> {};

TEST_P(Verdict, ComesFromTheRealPipeline) {
    Tick(GetParam().listing);
    if (GetParam().insecure) {
        EXPECT_EQ(Icon(), Red());
        ASSERT_EQ(LogRows().size(), 1u);
        EXPECT_EQ(Tail(LogRows()[0]), GetParam().tail);
        EXPECT_EQ(winLog()->Label1()->Text(), "Status: Network Insecure");
    } else {
        EXPECT_EQ(Icon(), Green());
        EXPECT_TRUE(LogRows().empty());
        EXPECT_EQ(winLog()->Label1()->Text(), "Status: OK");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Listings, Verdict,
    testing::Values(
        // The table lists equal addresses apart as often as next to each other.
        VerdictCase{"SharedApart", {kShared, kOther, kShared}, true, kShared},
        VerdictCase{"SharedApartAfterOthers",
                    {"02:00:5e:00:53:0a", kShared, "02:00:5e:00:53:0b", kOther, kShared},
                    true,
                    kShared},
        VerdictCase{"SharedNextToEachOther", {kOther, kShared, kShared}, true, kShared},
        // Counts whose digits hold a 1 followed by a blank are still repeats.
        VerdictCase{"ListedElevenTimes", Join(Times(11, kShared), {kOther}), true, kShared},
        VerdictCase{"ListedTwentyOneTimes", Join({kOther}, Times(21, kShared)), true, kShared},
        VerdictCase{"ListedTenTimes", Times(10, kOther), true, kOther},
        VerdictCase{"OnlyUnique", {kShared, kOther, "02:00:5e:00:53:03"}, false, ""},
        VerdictCase{"OneEntry", {kShared}, false, ""}, VerdictCase{"EmptyTable", {}, false, ""},
        // Any repeated text counts, not only hardware addresses.
        VerdictCase{
            "IncompletePair", {"<incomplete>", kOther, "<incomplete>"}, true, "2 <incomplete>"},
        // The last kept line belongs to the repeated value that sorts last.
        VerdictCase{"TwoRepeats", {kOther, kShared, kOther, kShared}, true, kOther},
        // 16 characters: the blank before it is trimmed.
        VerdictCase{"Sixteen", {"aa:bb:cc:dd:ee:f", "aa:bb:cc:dd:ee:f"}, true, "aa:bb:cc:dd:ee:f"},
        // Shorter: the end of the count column comes with it.
        VerdictCase{"Shorter", {"0123456789", "0123456789"}, true, "2 0123456789"},
        // The whole output is shorter than 18 characters.
        VerdictCase{"WholeOutput", {"x", "x"}, true, "2 x"},
        // A line end inside the 18 characters stays in the row.
        VerdictCase{"LineEndInside", {"aa", "aa", "bb", "bb"}, true, "2 aa\n      2 bb"},
        // Characters, not bytes: ten two-byte letters.
        VerdictCase{
            "MultiByte",
            Times(
                2,
                "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"),
            true,
            "2 \xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"}),
    [](const testing::TestParamInfo<VerdictCase>& info) { return info.param.name; });

// ---- the tick's order -----------------------------------------------------------------------

// Runs `handler` as an event that is pending when the next tick starts.
void PostPending(std::function<void()> handler) {
    QMetaObject::invokeMethod(qApp, std::move(handler), Qt::QueuedConnection);
}

void AppendLine(const std::string& path, const std::string& line) {
    std::ofstream(path, std::ios::app) << line << "\n";
}

std::vector<std::string> Lines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST_F(NetworkCheck, AChoicePendingWhenTheTickStartsIsCarriedOutBeforeThePipeline) {
    const std::string journal = testing::TempDir() + "tavrolin-tick-order";
    std::remove(journal.c_str());
    // The Log command of the status menu, chosen just before the tick.
    PostPending([journal] {
        MyCocoamenuitem entry;
        entry.ID = 3;
        entry.Event_Action();
        AppendLine(journal, winLog()->Visible() ? "log shown" : "log not shown");
    });
    {
        FakeTools tools("arp", "echo pipeline >> '" + journal + "'\n" + ArpListing({kShared}));
        clock.Event_Action();
    }
    EXPECT_EQ(Lines(journal), (std::vector<std::string>{"log shown", "pipeline"}));
    // A secure tick leaves the shown window shown.
    EXPECT_TRUE(winLog()->Visible());
    std::remove(journal.c_str());
}

TEST_F(NetworkCheck, TheRowCarriesTheTimeTheTickBeganWhateverRunsBeforeThePipeline) {
    // A pending event that takes a while: it ends only once the clock shows another second.
    struct Stamps {
        std::string start, end;
    };
    auto pending = std::make_shared<Stamps>();
    PostPending([pending] {
        const Date start;
        pending->start = start.ShortDate() + " " + start.LongTime();
        for (;;) {
            const Date now;
            pending->end = now.ShortDate() + " " + now.LongTime();
            if (pending->end != pending->start)
                break;
            QThread::msleep(20);
        }
    });
    const Date before;
    const std::string tickStart = before.ShortDate() + " " + before.LongTime();
    Tick({kShared, kShared});
    ASSERT_FALSE(pending->end.empty()) << "the pending event did not run inside the tick";
    ASSERT_EQ(LogRows().size(), 1u);
    const std::string stamp = LogRows()[0].substr(0, LogRows()[0].size() - (2 + kShared.size()));
    // The tick's date is taken between `before` and the start of the pending event.
    EXPECT_TRUE(stamp == tickStart || stamp == pending->start) << stamp;
    EXPECT_NE(stamp, pending->end);
}

TEST_F(NetworkCheck, TheRowCarriesTheTimeTheTickBeganNotThePipelinesEnd) {
    const Date before;
    FakeTools tools("arp", "sleep 1.2; " + ArpListing({kShared, kShared}));
    clock.Event_Action();
    const Date after;
    ASSERT_EQ(LogRows().size(), 1u);
    ASSERT_NE(before.LongTime(), after.LongTime());
    EXPECT_EQ(LogRows()[0], before.ShortDate() + " " + before.LongTime() + ": " + kShared);
}

// The row's time stamp follows the locale of the user's environment: LC_ALL, else LC_TIME, else
// LANG names it. The system locale is read once per process, so each case runs its tick in a
// process of its own, started with that environment.
struct LocaleCase {
    const char* name;
    const char* all; // LC_ALL, LC_TIME and LANG as the case sets them; nullptr: unset
    const char* time;
    const char* lang;
    const char* expected; // the locale whose formats the stamp must have
};

void PrintTo(const LocaleCase& localeCase, std::ostream* out) {
    *out << localeCase.name;
}

class StampInLocale : public NetworkCheck, public testing::WithParamInterface<LocaleCase> {
  protected:
    void SetUp() override {
        for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        Set("LC_ALL", GetParam().all);
        Set("LC_TIME", GetParam().time);
        Set("LANG", GetParam().lang);
        NetworkCheck::SetUp();
    }
    void TearDown() override {
        NetworkCheck::TearDown();
        for (const auto& [name, value] : saved_)
            Set(name.c_str(), value ? value->c_str() : nullptr);
    }
    static void Set(const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

    // Runs an insecure tick and ends the process: status 0 when the row is the short date and
    // the long time that `locale` gives for a second between the tick's start and its end,
    // then ": " and the tail; else status 1, with the row and what it may have been on stderr.
    [[noreturn]] void TickAndJudgeTheStamp(const QLocale& locale) {
        const QDateTime before = QDateTime::currentDateTime();
        Tick({kShared, kShared});
        const QDateTime after = QDateTime::currentDateTime();
        const auto rows = LogRows();
        std::string expected;
        bool found = false;
        for (QDateTime moment = before.addMSecs(-before.time().msec()); moment <= after;
             moment = moment.addSecs(1)) {
            const std::string row = (locale.toString(moment.date(), QLocale::ShortFormat) + " " +
                                     locale.toString(moment.time(), QLocale::LongFormat))
                                        .toStdString() +
                                    ": " + kShared;
            found = found || (rows.size() == 1 && rows[0] == row);
            expected += "\n  " + row;
        }
        if (!found)
            std::fprintf(stderr, "row: %s\nexpected one of:%s\n",
                         rows.empty() ? "<none>" : rows.back().c_str(), expected.c_str());
        std::fflush(stderr);
        _exit(found ? 0 : 1);
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_P(StampInLocale, IsTheLocalesShortDateAndLongTime) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QLocale locale(QString::fromLatin1(GetParam().expected));
    // A name Qt does not know would give the C locale's formats and prove nothing.
    ASSERT_EQ(locale.name().toStdString(), GetParam().expected);
    EXPECT_EXIT(TickAndJudgeTheStamp(locale), testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(
    Locales, StampInLocale,
    testing::Values(LocaleCase{"EnglishUS", nullptr, nullptr, "en_US.UTF-8", "en_US"},
                    LocaleCase{"German", "de_DE.UTF-8", nullptr, "en_US.UTF-8", "de_DE"},
                    LocaleCase{"French", nullptr, nullptr, "fr_FR.UTF-8", "fr_FR"},
                    LocaleCase{"Japanese", nullptr, nullptr, "ja_JP.UTF-8", "ja_JP"},
                    LocaleCase{"C", "C", nullptr, nullptr, "C"},
                    LocaleCase{"TimeOverLang", nullptr, "de_DE.UTF-8", "en_US.UTF-8", "de_DE"},
                    LocaleCase{"AllOverTime", "fr_FR.UTF-8", "ja_JP.UTF-8", "en_US.UTF-8",
                               "fr_FR"}),
    [](const auto& info) { return std::string(info.param.name); });

// A user whose PATH is empty, or holds only folders of their own (the fake arp's, then an empty
// entry), still gets the verdict: the system folders are added after theirs.
class UserPath : public NetworkCheck, public testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        NetworkCheck::SetUp();
        const char* path = std::getenv("PATH");
        old_ = path ? path : "";
        setenv("PATH", GetParam(), 1);
    }
    void TearDown() override {
        setenv("PATH", old_.c_str(), 1);
        NetworkCheck::TearDown();
    }
    std::string old_;
};

TEST_P(UserPath, StillFindsThePipelinesTools) {
    MessageBoxDismisser dismisser;
    Tick({kShared, kShared});
    EXPECT_EQ(dismisser.Seen(), std::vector<std::string>{});
    ASSERT_EQ(LogRows().size(), 1u);
    EXPECT_EQ(Tail(LogRows()[0]), kShared);
    EXPECT_EQ(Icon(), Red());
}

INSTANTIATE_TEST_SUITE_P(Paths, UserPath, testing::Values("", "/nonexistent:"));

} // namespace
