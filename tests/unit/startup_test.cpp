// Tavrolin tests: start-up, the Open and Close handlers, the status menu and the icon.
#include "app/App.h"
#include "app/CarbonEvents.h"
#include "app/Clock.h"
#include "app/Menu.h"
#include "app/MyCocoamenuitem.h"
#include "framework/Picture.h"
#include "framework/RuntimeException.h"
#include "plugins/CarbonApplicationEventsMBS.h"
#include "plugins/NSImageMBS.h"
#include "plugins/NSMenuMBS.h"
#include "plugins/NSStatusItemMBS.h"
#include "tests/support/AppInspector.h"
#include "tests/support/Bundle.h"

#include <QLocale>
#include <QProcess>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Each test starts and ends with ResetRuntime, so no application object or quit request carries
// over between tests. The default locale is fixed to US English so the menu titles come out as
// their keys unless a test picks another language.
class StartUp : public testing::Test {
  protected:
    void SetUp() override {
        ResetRuntime();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override {
        // Puts back the system locale before the reset, so a language one test chose does not
        // reach the next test.
        QLocale::setDefault(QLocale::system());
        ResetRuntime();
    }

    // The return type must be written as class App because App() names a function in this scope.
    // StartApp runs the same three start-up steps, in the same order, that quit_test passes to
    // RunApplication. It then calls Event_Open directly, with no event loop running.
    class App& StartApp() {
        _InitFileTypes();
        _NewAppInstance();
        _ApplicationAddMenuHandlers();
        NonNil(App())->Event_Open();
        return *App();
    }
};

// Calling App() twice and getting the same pointer shows that exactly one object was registered.
TEST_F(StartUp, RegistersOneApplicationObjectWithTheMenuBarInstalled) {
    _NewAppInstance();
    const auto app = App();
    ASSERT_TRUE(app);
    EXPECT_EQ(App(), app);
    EXPECT_EQ(app->MenuBar(), Menu());
}

// The offscreen platform has no status area: Open beeps, asks to quit with 0, and goes on.
TEST_F(StartUp, OpenWithoutAStatusAreaBeepsAsksToQuitAndBuildsEverything) {
    // Beeps are compared as a difference, so the test does not depend on where the counter
    // started.
    const int32_t beepsBefore = BeepCount();
    AppInspector app(StartApp());

    EXPECT_EQ(BeepCount(), beepsBefore + 1);
    // The quit request is only recorded here; the checks below show that Open went on to build the
    // listener, status item, pictures and timer anyway.
    EXPECT_EQ(QuitRequest(), std::optional<int32_t>(0));
    ASSERT_TRUE(app.c());
    EXPECT_TRUE(app.c()->Listening());
    ASSERT_TRUE(app.s());
    EXPECT_TRUE(app.s()->Placed());
    EXPECT_FLOAT_EQ(app.s()->Length(), 24.0f);
    EXPECT_TRUE(app.s()->HighlightMode());
    EXPECT_EQ(app.s()->Menu(), app.m());
    ASSERT_TRUE(app.PictureOn());
    ASSERT_TRUE(app.PictureOff());
    EXPECT_FALSE(app.PictureOn()->IsEmpty());
    EXPECT_FALSE(app.PictureOff()->IsEmpty());
    // c1 is a repeating timer with period 2000.
    ASSERT_TRUE(app.app.c1);
    EXPECT_EQ(app.app.c1->Period(), 2000);
    EXPECT_EQ(app.app.c1->Mode(), Timer::ModeMultiple);
    // No image until the first decision.
    EXPECT_FALSE(app.s()->image());
}

// items() has seven slots. Slot 0 is nil and entries 1 to 6 follow menu order, so menu position i
// matches slot i + 1. Separators carry ID 0, and ID 4 is not in the menu.
TEST_F(StartUp, StatusMenuHasSixEntriesInOrderAndItemsHoldThemAfterANil) {
    AppInspector app(StartApp());
    struct Expected {
        const char* title;
        bool separator;
        int32_t id;
    };
    const Expected expected[] = {{"About", false, 1}, {"Donate", false, 2}, {"", true, 0},
                                 {"Log", false, 3},   {"", true, 0},        {"Quit", false, 5}};
    ASSERT_TRUE(app.m());
    ASSERT_EQ(app.m()->Count(), 6);
    ASSERT_EQ(app.items().size(), 7u);
    EXPECT_EQ(app.items()[0], nullptr);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        auto entry = std::dynamic_pointer_cast<MyCocoamenuitem>(app.m()->Item(i));
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry, app.items()[size_t(i) + 1]);
        EXPECT_EQ(entry->IsSeparator(), expected[i].separator);
        EXPECT_EQ(entry->ID, expected[i].id);
        // A separator's title is not checked.
        if (!expected[i].separator) {
            EXPECT_EQ(entry->Title(), expected[i].title);
        }
    }
}

// Each state is set twice, to check that a repeated call keeps the same picture instead of
// toggling it.
TEST_F(StartUp, IconTurnsRedAndGreenOnEveryCall) {
    AppInspector app(StartApp());
    app.app.SetClassicActive();
    EXPECT_EQ(app.s()->image(), app.PictureOn());
    app.app.SetClassicActive();
    EXPECT_EQ(app.s()->image(), app.PictureOn());
    app.app.SetClassicNotActive();
    EXPECT_EQ(app.s()->image(), app.PictureOff());
    app.app.SetClassicNotActive();
    EXPECT_EQ(app.s()->image(), app.PictureOff());
}

// Only _NewAppInstance runs, so there is no status item. Close must return in under 100 ms, unlike
// the 200 ms wait that appears once an item is placed.
TEST_F(StartUp, IconCallsAndCloseWithoutAStatusItemDoNothing) {
    _NewAppInstance();
    AppInspector app(*App());
    ASSERT_FALSE(app.s());
    EXPECT_NO_THROW(app.app.SetClassicActive());
    EXPECT_NO_THROW(app.app.SetClassicNotActive());
    const auto start = std::chrono::steady_clock::now();
    app.app.Event_Close();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
}

// Close takes at least 200 ms, the fifth of a second, and leaves the item no longer placed.
TEST_F(StartUp, CloseTakesTheItemOutAndWaitsAFifthOfASecond) {
    AppInspector app(StartApp());
    ASSERT_TRUE(app.s()->Placed());
    const auto start = std::chrono::steady_clock::now();
    app.app.Event_Close();
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    EXPECT_FALSE(app.s()->Placed());
}

// The object is created but never registered, so App() stays nil and the lookup gives an empty
// string rather than the key.
TEST_F(StartUp, LookupWithoutAnApplicationObjectGivesTheEmptyTitle) {
    auto orphan = std::make_shared<class App>();
    ASSERT_FALSE(App());
    EXPECT_EQ(orphan->BundleLocalizedString("About"), "");
}

// ---- titles from the bundle's translation tables -----------------------------------------

class Titles : public StartUp {
  protected:
    // Compiles a translation table into the test bundle's resources.
    void InstallTable(const std::string& language, const std::string& messages) {
        // The absolute path of the source table, which lrelease reads; WriteResource writes the
        // same file name into the test resources.
        const std::string ts = TestResources() + "/Localizable_" + language + ".ts";
        WriteResource("Localizable_" + language + ".ts",
                      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
                      "<TS version=\"2.1\" language=\"" +
                          language + "\"><context><name>Localizable</name>" + messages +
                          "</context></TS>\n");
        // Compiles the table with the program the LRELEASE macro names, writing the .qm file next
        // to the .ts file. If that fails, ASSERT_EQ leaves only this helper and the language is
        // never recorded for removal.
        const int code = QProcess::execute(
            QStringLiteral(LRELEASE),
            {QStringLiteral("-silent"), QString::fromStdString(ts), QStringLiteral("-qm"),
             QString::fromStdString(TestResources() + "/Localizable_" + language + ".qm")});
        ASSERT_EQ(code, 0);
        installed.push_back(language);
    }
    // Removes each recorded language's .ts and .qm files before the base TearDown resets the
    // locale and the runtime.
    void TearDown() override {
        for (const auto& language : installed) {
            RemoveResource("Localizable_" + language + ".ts");
            RemoveResource("Localizable_" + language + ".qm");
        }
        StartUp::TearDown();
    }
    // Starts the app and collects the titles of the non-separator entries in menu order, so four
    // titles when the menu is built as expected.
    std::vector<std::string> Titles_() {
        std::vector<std::string> titles;
        AppInspector app(StartApp());
        for (int i = 0; i < app.m()->Count(); ++i)
            if (!app.m()->Item(i)->IsSeparator())
                titles.push_back(app.m()->Item(i)->Title());
        return titles;
    }
    std::vector<std::string> installed;
};

TEST_F(Titles, AShippedTableTranslatesTheTitles) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(Titles_(),
              (std::vector<std::string>{"Über Tavrolin", "Spenden", "Protokoll", "Beenden"}));
}

TEST_F(Titles, ALanguageWithoutATableFallsBackToTheKeys) {
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    EXPECT_EQ(Titles_(), (std::vector<std::string>{"About", "Donate", "Log", "Quit"}));
}

// The Spanish title keeps its surrounding spaces, and lrelease has turned &amp; into &; the empty
// Log translation falls back to the key.
TEST_F(Titles, ATranslationIsUsedAsGivenAndAnEmptyOneFallsBack) {
    InstallTable("es", "<message><source>About</source><translation>  Acerca de &amp; más "
                       "</translation></message>"
                       "<message><source>Log</source><translation></translation></message>");
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    EXPECT_EQ(Titles_(), (std::vector<std::string>{"  Acerca de & más ", "Donate", "Log", "Quit"}));
}

TEST_F(Titles, AMalformedTableFallsBackToTheKeys) {
    // A file under the table's name whose bytes are not a valid table. The length is passed
    // explicitly. Recording "it" makes TearDown remove the file.
    WriteResource("Localizable_it.qm", std::string("\x3c\xb8\x64\x18garbage, not a table", 24));
    installed.push_back("it");
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    EXPECT_EQ(Titles_(), (std::vector<std::string>{"About", "Donate", "Log", "Quit"}));
}

} // namespace
