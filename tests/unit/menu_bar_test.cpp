// Tavrolin tests: the application's menu bar.
#include "app/Menu.h"
#include "framework/Application.h"
#include "tests/support/Bundle.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

struct ItemCase {
    const char* name;
    const char* className;
    const char* text;
    // An empty string means a shortcut was set to nothing, which HasKeyboardShortcut tells apart
    // from one never set.
    const char* shortcut; // nullptr: never set
    bool autoEnable;
};

// The count is checked with ASSERT first, so a menu of the wrong size stops the helper before
// Item(i) reads past its end; KeyboardShortcut is compared only where one is expected.
void ExpectItems(const std::shared_ptr<MenuItem>& menu, const std::vector<ItemCase>& expected) {
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->Count(), int32_t(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        const auto item = menu->Item(int32_t(i));
        EXPECT_EQ(item->Name(), expected[i].name);
        EXPECT_STREQ(item->ClassName(), expected[i].className);
        EXPECT_EQ(item->Text(), expected[i].text);
        EXPECT_EQ(item->HasKeyboardShortcut(), expected[i].shortcut != nullptr);
        if (expected[i].shortcut) {
            EXPECT_EQ(item->KeyboardShortcut(), expected[i].shortcut);
        }
        EXPECT_EQ(item->AutoEnable(), expected[i].autoEnable);
    }
}

TEST(MenuBar, HoldsFileThenEditWithTheirItems) {
    const auto bar = Menu();
    // Menu() returns the same bar on each call.
    EXPECT_EQ(Menu(), bar);
    // File comes first although its name's number (2) is above Edit's (0): the order is the bar's,
    // not the names'.
    ExpectItems(bar, {{"UntitledMenu2", "MenuItem", "File", "", false},
                      {"UntitledMenu0", "MenuItem", "Edit", "", false}});
    ExpectItems(bar->Child("UntitledMenu2"), {{"FileQuit", "QuitMenuItem", "Quit", "Cmd+Q", true}});
    // UntitledMenu1, the "-" item, is the only one here whose shortcut was never set.
    ExpectItems(bar->Child("UntitledMenu0"), {{"EditUndo", "MenuItem", "Undo", "Cmd+Z", false},
                                              {"UntitledMenu1", "MenuItem", "-", nullptr, false},
                                              {"EditCut", "MenuItem", "Cut", "Cmd+X", false},
                                              {"EditCopy", "MenuItem", "Copy", "Cmd+C", false},
                                              {"EditPaste", "MenuItem", "Paste", "Cmd+V", false},
                                              {"EditClear", "MenuItem", "Clear", "", false},
                                              {"AppleAboutthisapplication", "AppleMenuItem",
                                               "About this application...", "", false}});
}

TEST(MenuBar, QuitItemAsksToQuitWithZeroAndTheAboutItemDoesNothing) {
    // A plain TEST has no fixture, so the runtime is reset at both ends by hand, and QuitRequest
    // starts out empty.
    ResetRuntime();
    Menu()->Child("UntitledMenu0")->Child("AppleAboutthisapplication")->Choose();
    EXPECT_FALSE(QuitRequest());
    Menu()->Child("UntitledMenu2")->Child("FileQuit")->Choose();
    // The optional tells a request to quit with code 0 apart from no request at all.
    EXPECT_EQ(QuitRequest(), std::optional<int32_t>(0));
    ResetRuntime();
}

} // namespace
