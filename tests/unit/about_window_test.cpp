// Tavrolin tests: the About window's layout, its version line, its link labels and how it
// hides, driven through real widget events with a recording URL opener.
#include "app/App.h"
#include "app/BuildSettings.h"
#include "framework/Application.h"
#include "framework/Label.h"
#include "framework/MouseCursor.h"
#include "framework/Placard.h"
#include "framework/PushButton.h"
#include "tests/support/ControlExpectation.h"
#include "windows/winAbout.h"

#include <QApplication>
#include <QLabel>

namespace {

const std::string kParagraph =
    "If you would like to help out with icons, logo, or other graphics or anything else please "
    "just email me.  This program will be released as donationware. Credit will be given to the "
    "creator of anything submited and a free future license if necessery. TIA";

// The About window's controls as laid out, in creation order.
const std::vector<ControlExpectation> kControls = {
    {.name = "stWebsite",
     .cls = "Label",
     .left = 78,
     .top = 173,
     .width = 322,
     .height = 20,
     .tabIndex = 0,
     .parent = "",
     .text = TAVROLIN_SOFTWARE_PAGE "/",
     .align = 1,
     .color = 0x1905E5},
    {.name = "Placard1",
     .cls = "Placard",
     .left = 38,
     .top = 60,
     .width = 402,
     .height = 64,
     .tabIndex = 1,
     .parent = ""},
    {.name = "StaticText7",
     .cls = "Label",
     .left = 64,
     .top = 75,
     .width = 350,
     .height = 18,
     .tabIndex = 0,
     .parent = "Placard1",
     .text = "This is a BETA version please send bugs etc to:",
     .align = 1,
     .multiline = true},
    {.name = "stEmailAddy",
     .cls = "Label",
     .left = 150,
     .top = 95,
     .width = 179,
     .height = 20,
     .tabIndex = 1,
     .parent = "Placard1",
     .text = TAVROLIN_FEEDBACK_MAIL,
     .align = 1,
     .color = 0x1905E5},
    {.name = "StaticText5",
     .cls = "Label",
     .left = 38,
     .top = 152,
     .width = 402,
     .height = 20,
     .tabIndex = 2,
     .parent = "",
     .text = "Please visit website.",
     .align = 1},
    {.name = "stDonation",
     .cls = "Label",
     .left = 38,
     .top = 134,
     .width = 402,
     .height = 20,
     .tabIndex = 3,
     .parent = "",
     .text = "Donationware",
     .align = 1},
    {.name = "StaticText6",
     .cls = "Label",
     .left = 38,
     .top = 209,
     .width = 402,
     .height = 67,
     .tabIndex = 4,
     .parent = "",
     .text = kParagraph,
     .align = 0,
     .multiline = true},
    {.name = "Separator1",
     .cls = "Separator",
     .left = 20,
     .top = 197,
     .width = 435,
     .height = 1,
     .tabIndex = 5,
     .parent = ""},
    {.name = "Separator2",
     .cls = "Separator",
     .left = 20,
     .top = 290,
     .width = 435,
     .height = 1,
     .tabIndex = 6,
     .parent = ""},
    {.name = "pbClose",
     .cls = "PushButton",
     .left = 179,
     .top = 303,
     .width = 120,
     .height = 20,
     .tabIndex = 7,
     .parent = "",
     .caption = "Close",
     .isDefault = true},
    {.name = "stAppName",
     .cls = "Label",
     .left = 36,
     .top = 14,
     .width = 402,
     .height = 20,
     .tabIndex = 8,
     .parent = "",
     .text = "Tavrolin",
     .align = 1,
     .bold = true},
    // "Version" is the layout's text; without an application object the Open handler fails
    // and leaves it.
    {.name = "stVerInfo",
     .cls = "Label",
     .left = 38,
     .top = 35,
     .width = 402,
     .height = 20,
     .tabIndex = 9,
     .parent = "",
     .text = "Version",
     .align = 1,
     .italic = true},
};

// Each test starts from a reset runtime with version 1.2.3. Only tests that call RegisterApp have
// an application object, so only those see the Open handler replace "Version" with a line such as
// "Version: 1.2.3".
class AboutWindow : public testing::Test {
  protected:
    void SetUp() override {
        // Resetting here and in TearDown means no window or application object carries over
        // between tests; the fetch test depends on this, since it expects no implicit window
        // before its first call.
        ResetRuntime();
        // Only the three numbers reach the version line; the parameterised test passes "ignored"
        // as the text and still expects "Version: 10.4.11" from {10, 4, 11}.
        SetVersionInfo({1, 2, 3, "Tavrolin 1.2.3"});
    }
    void TearDown() override { ResetRuntime(); }

    // The elaborated `class App` names the type rather than a function called App; the shared
    // object is what the Open handler needs to write the version line.
    static void RegisterApp() { _RuntimeRegisterAppObject(std::make_shared<class App>()); }
};

// No application object is registered, so stVerInfo keeps the "Version" that the table expects.
// ProcessEvents lets pending events run before the geometry is compared.
TEST_F(AboutWindow, IsLaidOutAsDesigned) {
    auto window = winAbout();
    ASSERT_TRUE(window);
    ProcessEvents();
    ExpectLaidOutAsDesigned(*window, "About", 475, 343, kControls);
}

// The window is fetched implicitly: the first call creates it, shows it and registers it under
// "winAbout.winAbout", and every later call returns that same pointer.
TEST_F(AboutWindow, FirstFetchCreatesAndShowsTheOneWindow) {
    RegisterApp();
    EXPECT_FALSE(_GetImplicitWindow("winAbout.winAbout"));
    auto first = winAbout();
    EXPECT_TRUE(first->Visible());
    EXPECT_EQ(_GetImplicitWindow("winAbout.winAbout"), first);
    EXPECT_EQ(winAbout(), first);
    EXPECT_EQ(first->stVerInfo()->Text(), "Version: 1.2.3");
}

// A TextSize of 0 means the label takes the application font, so both pixel size and point size
// must match QApplication::font(). Only stAppName asks for 18.
TEST_F(AboutWindow, OnlyTheProductNameHasATextSizeOfItsOwn) {
    auto window = winAbout();
    const QFont standard = QApplication::font();
    for (const auto& control : window->Controls()) {
        auto label = std::dynamic_pointer_cast<Label>(control);
        if (!label)
            continue;
        SCOPED_TRACE(label->Name());
        // This reads the font the QLabel actually carries, not just the size the control reports,
        // so the check covers what is drawn.
        const QFont font = qobject_cast<QLabel*>(WidgetOf(*label))->font();
        if (label->Name() == "stAppName") {
            EXPECT_EQ(label->TextSize(), 18.0f);
            // A point of the layout is a pixel of the window's coordinates.
            EXPECT_EQ(font.pixelSize(), 18);
        } else {
            EXPECT_EQ(label->TextSize(), 0.0f);
            EXPECT_EQ(font.pixelSize(), standard.pixelSize());
            EXPECT_EQ(font.pointSizeF(), standard.pointSizeF());
        }
    }
}

// One case of the version line: the three numbers given to SetVersionInfo and the exact line they
// must produce.
struct VersionCase {
    int32_t major, minor, bug;
    std::string line;
};

// gtest prints the case through this, so a failure shows the expected line rather than raw bytes.
void PrintTo(const VersionCase& c, std::ostream* out) {
    *out << c.line;
}

// Inheriting AboutWindow runs its SetUp first, and the test then overwrites the 1.2.3 set there.
class AboutVersionLine : public AboutWindow, public testing::WithParamInterface<VersionCase> {};

TEST_P(AboutVersionLine, IsWrittenByTheOpenHandler) {
    // This must come before RegisterApp and the first fetch, because the Open handler reads the
    // version when the window is created.
    SetVersionInfo({GetParam().major, GetParam().minor, GetParam().bug, "ignored"});
    RegisterApp();
    EXPECT_EQ(winAbout()->stVerInfo()->Text(), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Cases, AboutVersionLine,
                         testing::Values(VersionCase{1, 2, 3, "Version: 1.2.3"},
                                         VersionCase{10, 4, 11, "Version: 10.4.11"},
                                         VersionCase{0, 0, 0, "Version: 0.0.0"}));

// With no RegisterApp the window still opens and shows; only the version line is left as laid out.
TEST_F(AboutWindow, WithoutAnApplicationObjectKeepsTheLayoutText) {
    auto window = winAbout();
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(window->stVerInfo()->Text(), "Version");
}

// The two addresses one link label can open: the first on mouse-down, the second on mouse-up.
struct LinkCase {
    std::string label;
    std::string onMouseDown;
    std::string onMouseUp;
};

// Pasting "mailto:" onto the macros needs each macro to be a string literal, as in the layout
// table.
const LinkCase kLinks[] = {
    {"stWebsite", TAVROLIN_SOFTWARE_PAGE, TAVROLIN_SECOND_WEB_PAGE},
    {"stEmailAddy", "mailto:" TAVROLIN_FEEDBACK_MAIL, "mailto:" TAVROLIN_CONTACT_MAIL},
};

void PrintTo(const LinkCase& c, std::ostream* out) {
    *out << c.label;
}

// The recorder is a member, so it exists before each test body fetches the window and sees every
// address opened during it.
class AboutLink : public AboutWindow, public testing::WithParamInterface<LinkCase> {
  protected:
    // Looks the control up by the case's name and returns null if it is not a Label.
    std::shared_ptr<Label> TheLabel(const std::shared_ptr<class winAbout>& window) {
        return std::dynamic_pointer_cast<Label>(window->_ControlByName(GetParam().label));
    }
    URLRecorder recorder;
};

// A click hides the window at mouse-down; the hidden label gets no mouse-up, so only the first
// address opens.
TEST_P(AboutLink, AClickHidesTheWindowAndOpensOnlyTheMouseDownAddress) {
    // The application object is registered here so that, after the window is shown again, its
    // version line can be checked.
    RegisterApp();
    auto window = winAbout();
    Click(*TheLabel(window));
    EXPECT_FALSE(window->Visible());
    EXPECT_EQ(recorder.URLs(1), std::vector<std::string>{GetParam().onMouseDown});
    // Hidden, not discarded: the same window with its version line comes back.
    window->Show();
    EXPECT_EQ(winAbout(), window);
    EXPECT_EQ(window->stVerInfo()->Text(), "Version: 1.2.3");
}

// Only a release is sent, with no press first, so nothing hides the window and only the mouse-up
// address is opened.
TEST_P(AboutLink, AMouseUpThatArrivesOpensTheSecondAddressAndLeavesTheWindow) {
    auto window = winAbout();
    auto label = TheLabel(window);
    SendMouse(*label, QEvent::MouseButtonRelease);
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(recorder.URLs(1), std::vector<std::string>{GetParam().onMouseUp});
}

// Naming each instance after its label gives test names stWebsite and stEmailAddy instead of 0 and
// 1.
INSTANTIATE_TEST_SUITE_P(Labels, AboutLink, testing::ValuesIn(kLinks),
                         [](const auto& info) { return info.param.label; });

TEST_F(AboutWindow, OnlyTheTwoLinksShowThePointingFinger) {
    ExpectPointingFingerOnlyOver(*winAbout(), {"stWebsite", "stEmailAddy"});
}

// The local recorder is created before the window, so any address opened by a click would be
// caught. Showing the window after each click means every control is clicked on a visible window.
TEST_F(AboutWindow, AClickOnAnyOtherControlOpensNothingAndOnlyCloseHides) {
    URLRecorder recorder;
    auto window = winAbout();
    for (const auto& control : window->Controls()) {
        if (control->Name() == "stWebsite" || control->Name() == "stEmailAddy")
            continue;
        SCOPED_TRACE(control->Name());
        Click(*std::dynamic_pointer_cast<RectControl>(control));
        EXPECT_EQ(window->Visible(), control->Name() != "pbClose");
        window->Show();
    }
    // Across all ten non-link controls, zero addresses were opened.
    EXPECT_TRUE(recorder.URLs(0).empty());
}

// Both ways of closing only hide the window: the same object comes back from the next fetch with
// its version line intact.
TEST_F(AboutWindow, CloseButtonAndReturnKeyOnlyHide) {
    RegisterApp();
    auto window = winAbout();
    Click(*window->pbClose());
    EXPECT_FALSE(window->Visible());
    window->Show();
    EXPECT_TRUE(window->Visible());
    // The default button takes Return wherever it is pressed in the window.
    PressReturn(WidgetOf(*window->StaticText6()));
    EXPECT_FALSE(window->Visible());
    EXPECT_FALSE(window->Discarded());
    EXPECT_EQ(winAbout(), window);
    EXPECT_EQ(window->stVerInfo()->Text(), "Version: 1.2.3");
}

// Losing activation hides the window without discarding it, so the next fetch still returns the
// same object.
TEST_F(AboutWindow, HidesWhenAnotherWindowBecomesActive) {
    auto window = winAbout();
    QWidget other;
    ASSERT_TRUE(ActivateAnotherWindow(*window, other));
    EXPECT_FALSE(window->Visible());
    EXPECT_FALSE(window->Discarded());
    // A Deactivate for a window already hidden changes nothing.
    window->Event_Deactivate();
    EXPECT_FALSE(window->Visible());
    EXPECT_EQ(winAbout(), window);
}

// The close box discards the window, so the next fetch builds a new one from scratch. Changed
// text, a cursor set by hovering and a new version must all show up fresh, with exactly the twelve
// controls of kControls.
TEST_F(AboutWindow, AfterTheCloseBoxStartsAgainFromItsInitialContents) {
    RegisterApp();
    auto old = winAbout();
    old->stVerInfo()->Text("changed");
    // Moving the mouse over the link gives the old label a cursor, so an empty cursor on the fresh
    // label shows the state was not carried over.
    SendMouse(*old->stWebsite(), QEvent::MouseMove);
    DiscardWithTheCloseBox(*old);

    // Setting 4.5.6 only after discarding shows the Open handler runs again for the new window.
    SetVersionInfo({4, 5, 6, "Tavrolin 4.5.6"});
    auto fresh = winAbout();
    EXPECT_NE(fresh, old);
    EXPECT_TRUE(fresh->Visible());
    EXPECT_EQ(fresh->stVerInfo()->Text(), "Version: 4.5.6");
    EXPECT_FALSE(fresh->stWebsite()->MouseCursor());
    EXPECT_EQ(fresh->Controls().size(), kControls.size());
}

// Each of the twelve accessors gets its own lambda, so every named control is checked after the
// discard.
TEST_F(AboutWindow, AccessorsRaiseOnceTheWindowIsDiscarded) {
    ExpectAccessorsRaiseOnceDiscarded<class winAbout>(
        *winAbout(), {
                         {"stWebsite", [](auto& w) { w.stWebsite(); }},
                         {"Placard1", [](auto& w) { w.Placard1(); }},
                         {"StaticText7", [](auto& w) { w.StaticText7(); }},
                         {"stEmailAddy", [](auto& w) { w.stEmailAddy(); }},
                         {"StaticText5", [](auto& w) { w.StaticText5(); }},
                         {"stDonation", [](auto& w) { w.stDonation(); }},
                         {"StaticText6", [](auto& w) { w.StaticText6(); }},
                         {"Separator1", [](auto& w) { w.Separator1(); }},
                         {"Separator2", [](auto& w) { w.Separator2(); }},
                         {"pbClose", [](auto& w) { w.pbClose(); }},
                         {"stAppName", [](auto& w) { w.stAppName(); }},
                         {"stVerInfo", [](auto& w) { w.stVerInfo(); }},
                     });
}

} // namespace
