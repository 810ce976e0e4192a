// Tavrolin tests: the Donate window's layout, the donation URL that reaches the desktop's
// opener, the donation address on the clipboard, the contact link and how the window hides.
#include "app/App.h"
#include "app/BuildSettings.h"
#include "framework/Application.h"
#include "framework/Label.h"
#include "framework/MouseCursor.h"
#include "framework/Placard.h"
#include "framework/PushButton.h"
#include "framework/TextField.h"
#include "tests/support/ControlExpectation.h"
#include "windows/winDonate.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

namespace {

// As shown: the layout's carriage return breaks the line.
const std::string kExplanation =
    "  Donationware means the program is technicly free in the sence that you are not forced to "
    "register it. A donation entitles you to support future software updates.\n  We do ask "
    "that you give a donation though for what you feel the program is worth to you, or just how "
    "ever generious your feeling. After all it did take some time to write it and $ always "
    "helps with that little bit of motivation to move foreward with new updates and different "
    "programs.";

// The trailing space belongs to the expected text, so the label must keep it for the layout check
// to match.
const std::string kOtherWays =
    "  Otherways to donate include but not limited to: Snail-Mail, GUI Enancements, ICONs, File "
    "Mirroring etc.. We are also open to developer help and or program exchange. ";

// The Donate window's controls as laid out, in creation order. The amount field is checked on
// its own below.
const std::vector<ControlExpectation> kControls = {
    {.name = "pbClose",
     .cls = "PushButton",
     .left = 177,
     .top = 333,
     .width = 120,
     .height = 20,
     .tabIndex = 0,
     .parent = "",
     .caption = "Close",
     .isDefault = false},
    {.name = "StaticText2",
     .cls = "Label",
     .left = 20,
     .top = 14,
     .width = 435,
     .height = 17,
     .tabIndex = 1,
     .parent = "",
     .text = "What is Donationware?",
     .align = 0,
     .multiline = true,
     .bold = true},
    {.name = "StaticText3",
     .cls = "Label",
     .left = 20,
     .top = 34,
     .width = 435,
     .height = 131,
     .tabIndex = 2,
     .parent = "",
     .text = kExplanation,
     .align = 0,
     .multiline = true},
    {.name = "StaticText6",
     .cls = "Label",
     .left = 20,
     .top = 260,
     .width = 435,
     .height = 49,
     .tabIndex = 3,
     .parent = "",
     .text = kOtherWays,
     .align = 0,
     .multiline = true},
    {.name = "stContactUS",
     .cls = "Label",
     .left = 293,
     .top = 290,
     .width = 87,
     .height = 20,
     .tabIndex = 0,
     .parent = "StaticText6",
     .text = "- Contact US",
     .align = 0,
     .color = 0x0005E3},
    {.name = "Placard1",
     .cls = "Placard",
     .left = 20,
     .top = 189,
     .width = 435,
     .height = 64,
     .tabIndex = 4,
     .parent = ""},
    {.name = "efDonation",
     .cls = "TextField",
     .left = 286,
     .top = 197,
     .width = 62,
     .height = 22,
     .tabIndex = 0,
     .parent = "Placard1"},
    {.name = "pbDonate",
     .cls = "PushButton",
     .left = 354,
     .top = 198,
     .width = 80,
     .height = 20,
     .tabIndex = 1,
     .parent = "Placard1",
     .caption = "Donate",
     .isDefault = true,
     .helpTag = "Donate via Paypal!"},
    {.name = "StaticText7",
     .cls = "Label",
     .left = 274,
     .top = 198,
     .width = 10,
     .height = 20,
     .tabIndex = 2,
     .parent = "Placard1",
     .text = "$",
     .align = 2,
     .bold = true},
    {.name = "StaticText8",
     .cls = "Label",
     .left = 34,
     .top = 198,
     .width = 237,
     .height = 20,
     .tabIndex = 3,
     .parent = "Placard1",
     .text = "Suggested Donation Amount:",
     .align = 2},
    {.name = "Label1",
     .cls = "Label",
     .left = 41,
     .top = 225,
     .width = 132,
     .height = 20,
     .tabIndex = 4,
     .parent = "Placard1",
     .text = "Bitcoin: ",
     .align = 1},
    {.name = "Label2",
     .cls = "Label",
     .left = 143,
     .top = 225,
     .width = 299,
     .height = 20,
     .tabIndex = 5,
     .parent = "Placard1",
     .text = TAVROLIN_DONATION_ADDRESS,
     .align = 0,
     .color = 0x0000FF,
     .helpTag = "Click to copy to clipboard."},
    {.name = "StaticText4",
     .cls = "Label",
     .left = 20,
     .top = 164,
     .width = 435,
     .height = 20,
     .tabIndex = 5,
     .parent = "",
     .text = "How-to Donate?",
     .align = 0,
     .bold = true},
    {.name = "Separator1",
     .cls = "Separator",
     .left = 20,
     .top = 319,
     .width = 435,
     .height = 2,
     .tabIndex = 6,
     .parent = ""},
};

// The fixed head of the donation URL up to the item name; the host and merchant id come from build
// settings macros joined by string-literal concatenation, so the expectation follows whatever the
// build defines.
const std::string kURLStart =
    "https://" TAVROLIN_PAYMENT_HOST "/cgi-bin/webscr?cmd=_donations&business=" TAVROLIN_MERCHANT_ID
    "&lc=US&item_name=";
// The fixed tail after the amount; its pieces are stored already encoded and must reach the opener
// byte for byte, untouched by the encoding that the version and amount get.
const std::string kURLEnd = "&currency_code=USD&no_note=0"
                            "&cn=Add%20special%20instructions%20to%20the%20seller%3a"
                            "&no_shipping=2"
                            "&bn=PP%2dDonationsBF%3abtn_donate_SM%2egif%3aNonHosted";

// Builds the whole expected URL from the head, the version as item name, the amount parameter and
// the tail; for example ExpectedURL("Tavrolin-1.0.0", "5.00") gives kURLStart +
// "Tavrolin-1.0.0&amount=5.00" + kURLEnd. Callers pass pieces already percent-encoded, since
// nothing is encoded here.
std::string ExpectedURL(const std::string& encodedVersion, const std::string& encodedAmount) {
    return kURLStart + encodedVersion + "&amount=" + encodedAmount + kURLEnd;
}

// Reaches the Qt line edit behind the framework's amount field, so tests can type into it and read
// its Qt-side state directly.
QLineEdit* FieldOf(const std::shared_ptr<class winDonate>& window) {
    return qobject_cast<QLineEdit*>(WidgetOf(*window->efDonation()));
}

// Replaces the field's text by typing, one key event per character.
void Type(const std::shared_ptr<class winDonate>& window, const std::string& text) {
    QLineEdit* field = FieldOf(window);
    // Selecting everything first makes the single Backspace below clear the whole current text,
    // whatever its length, including the initial 5.00.
    field->selectAll();
    QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(field, &erase);
    // Each character goes as its own key press carrying that text with key code 0, so the field's
    // normal input path receives it; an empty string leaves the field empty after the Backspace.
    for (const QChar c : QString::fromStdString(text)) {
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &key);
    }
}

// Every test starts and ends with a reset runtime, so a window or App object left by one test
// cannot reach the next.
class DonateWindow : public testing::Test {
  protected:
    void SetUp() override {
        ResetRuntime();
        // The long version text set here is what the donation URL carries as its item name in the
        // default cases.
        SetVersionInfo({1, 0, 0, "Tavrolin-1.0.0"});
        // The Donate handler needs a registered App; WithoutAnApplicationObjectNoURLIsOpened
        // clears it to show that nothing opens without one.
        _RuntimeRegisterAppObject(std::make_shared<class App>());
    }
    void TearDown() override { ResetRuntime(); }
};

TEST_F(DonateWindow, IsLaidOutAsDesigned) {
    auto window = winDonate();
    // Lets pending events such as layout and show run before any geometry is read.
    ProcessEvents();
    // Checks the title "Donate", the 475 by 364 size and every control listed in kControls.
    ExpectLaidOutAsDesigned(*window, "Donate", 475, 364, kControls);
    // Every label in the standard size.
    const QFont standard = QApplication::font();
    // Only controls whose widget is a QLabel are checked, so buttons, field, placard and separator
    // are skipped; the bold labels must still match the application font's size.
    for (const auto& control : window->Controls()) {
        if (auto* shown = qobject_cast<QLabel*>(WidgetOf(*control))) {
            // Both pixel and point size are compared, since a QFont may be set in either unit and
            // then reads -1 in the other.
            EXPECT_EQ(shown->font().pixelSize(), standard.pixelSize()) << control->Name();
            EXPECT_EQ(shown->font().pointSizeF(), standard.pointSizeF()) << control->Name();
        }
    }
}

// The amount field as the user meets it: where it stands, in its placard, showing 5.00, framed,
// editable in plain text, reached with Tab.
TEST_F(DonateWindow, TheAmountFieldShowsItsInitialAmountEditable) {
    auto window = winDonate();
    ProcessEvents();
    QLineEdit* shown = FieldOf(window);
    EXPECT_EQ(shown->text(), "5.00");
    EXPECT_TRUE(shown->hasFrame());
    EXPECT_FALSE(shown->isReadOnly());
    EXPECT_EQ(shown->echoMode(), QLineEdit::Normal);
    EXPECT_TRUE(shown->placeholderText().isEmpty());
    // focusPolicy is a bit set, and only the Tab bit matters here, so TabFocus and StrongFocus
    // both pass.
    EXPECT_TRUE(shown->focusPolicy() & Qt::TabFocus);
    // The field's widget is a direct child of the window content, not of the placard, so its
    // geometry equals the designed window coordinates from kControls.
    EXPECT_EQ(shown->geometry(), QRect(286, 197, 62, 22));
    // The framework's Text() must agree with the Qt widget, so both views of the value stay in
    // step.
    EXPECT_EQ(window->efDonation()->Text(), "5.00");
}

TEST_F(DonateWindow, TheExplanationBreaksItsLineAtTheCarriageReturn) {
    // No ProcessEvents is needed: the label's text is set when the window is created.
    auto shown = qobject_cast<QLabel*>(WidgetOf(*winDonate()->StaticText3()));
    // The stored explanation has one line break, between "software updates." and "  We do ask", so
    // the split gives exactly two parts.
    const QStringList lines = shown->text().split(QLatin1Char('\n'));
    // ASSERT stops the test before lines[1] is read when the split gave fewer parts.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QLatin1String("  Donationware means")));
    EXPECT_TRUE(lines[0].endsWith(QLatin1String("software updates.")));
    EXPECT_TRUE(lines[1].startsWith(QLatin1String("  We do ask")));
    EXPECT_TRUE(lines[1].endsWith(QLatin1String("different programs.")));
}

// Where two controls overlap, the later one is in front: the shared strip of the two Bitcoin
// labels belongs to the address, and the contact link lies over its paragraph.
TEST_F(DonateWindow, LaterControlsLieInFront) {
    auto window = winDonate();
    QWidget* content = ContentOf(*window);
    // Label1 spans x 41 to 173 and Label2 starts at 143, so x 150 and 165 lie in both; Label2,
    // created later, is stacked above and is what childAt finds.
    EXPECT_EQ(content->childAt(150, 235), WidgetOf(*window->Label2()));
    EXPECT_EQ(content->childAt(165, 226), WidgetOf(*window->Label2()));
    EXPECT_EQ(content->childAt(60, 235), WidgetOf(*window->Label1()));
    // The link covers 293 to 380 by 290 to 310, inside the paragraph's 20 to 455 by 260 to 309; at
    // (300, 300) the later link is found, at (30, 300) only the paragraph.
    EXPECT_EQ(content->childAt(300, 300), WidgetOf(*window->stContactUS()));
    EXPECT_EQ(content->childAt(30, 300), WidgetOf(*window->StaticText6()));
    // The point lies in both the placard and the field at 286 to 348 by 197 to 219; the field,
    // created after the placard, is returned.
    EXPECT_EQ(content->childAt(300, 205), WidgetOf(*window->efDonation()));
}

// Tab goes through the window's controls by TabIndex and into the panel after the Close
// button; labels take no focus.
TEST_F(DonateWindow, TabVisitsCloseThenTheAmountThenDonate) {
    auto window = winDonate();
    std::vector<QWidget*> order;
    QWidget* start = WidgetOf(*window->pbClose());
    QWidget* next = start;
    // Walks Qt's focus chain from Close back round to Close, keeping only direct children of the
    // window content that accept Tab.
    do {
        if (next->parentWidget() == ContentOf(*window) && (next->focusPolicy() & Qt::TabFocus))
            order.push_back(next);
        next = next->nextInFocusChain();
    } while (next != start && order.size() < 10);
    // Labels, placard and separator drop out by lacking Tab focus, leaving Close, then the amount
    // field, then Donate.
    EXPECT_EQ(order,
              (std::vector<QWidget*>{WidgetOf(*window->pbClose()), WidgetOf(*window->efDonation()),
                                     WidgetOf(*window->pbDonate())}));
}

// One row of the URL table: a case name, the version text and amount fed in, and the encoded forms
// the URL must carry.
struct URLCase {
    std::string name;
    std::string longVersion;
    std::string amount;
    std::string encodedVersion;
    std::string encodedAmount;
};

// Lets GoogleTest print a failing row by its name instead of a byte dump of the struct.
void PrintTo(const URLCase& c, std::ostream* out) {
    *out << c.name;
}

// Inherits the fixture's SetUp and TearDown, so each row starts from a reset runtime with an App
// registered.
class DonationURL : public DonateWindow, public testing::WithParamInterface<URLCase> {};

// The typed amount and the long version text are percent-encoded (upper-case hex, unreserved
// characters kept); every other piece reaches the opener exactly as stored.
TEST_P(DonationURL, ReachesTheOpenerExactly) {
    // Collects the URLs that reach the opener during the test; each check passes the number of
    // URLs it expects.
    URLRecorder recorder;
    // Overrides the version set in SetUp so the item name comes from this row.
    SetVersionInfo({1, 0, 0, GetParam().longVersion});
    auto window = winDonate();
    // The amount goes in by typing, so whatever the field does to key input is part of what is
    // checked.
    Type(window, GetParam().amount);
    // ASSERT stops the row when typing did not leave exactly this amount, so the URL check never
    // runs on other input.
    ASSERT_EQ(window->efDonation()->Text(), GetParam().amount);
    Click(*window->pbDonate());
    EXPECT_EQ(recorder.URLs(1), std::vector<std::string>{ExpectedURL(GetParam().encodedVersion,
                                                                     GetParam().encodedAmount)});
    // The handler neither hides the window nor touches the field.
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(window->efDonation()->Text(), GetParam().amount);
}

// For example "Comma" types 5,00 and expects 5%2C00, upper-case hex; "AmpersandAndEquals" shows
// that an ampersand typed in the amount is encoded and cannot start a second amount parameter. The
// last argument names each generated test by its row name.
INSTANTIATE_TEST_SUITE_P(
    Cases, DonationURL,
    testing::Values(URLCase{"InitialAmount", "Tavrolin-1.0.0", "5.00", "Tavrolin-1.0.0", "5.00"},
                    URLCase{"EmptyAmount", "Tavrolin-1.0.0", "", "Tavrolin-1.0.0", ""},
                    URLCase{"Spaces", "Tavrolin-1.0.0", " 10 00 ", "Tavrolin-1.0.0",
                            "%2010%2000%20"},
                    URLCase{"Letters", "Tavrolin-1.0.0", "ten", "Tavrolin-1.0.0", "ten"},
                    URLCase{"Comma", "Tavrolin-1.0.0", "5,00", "Tavrolin-1.0.0", "5%2C00"},
                    URLCase{"AmpersandAndEquals", "Tavrolin-1.0.0", "5&amount=500",
                            "Tavrolin-1.0.0", "5%26amount%3D500"},
                    URLCase{"Percent", "Tavrolin-1.0.0", "100%", "Tavrolin-1.0.0", "100%25"},
                    URLCase{"NonASCII", "Tavrolin-1.0.0", "zwölf €", "Tavrolin-1.0.0",
                            "zw%C3%B6lf%20%E2%82%AC"},
                    URLCase{"Negative", "Tavrolin-1.0.0", "-5", "Tavrolin-1.0.0", "-5"},
                    URLCase{"ReservedAndUnreserved", "Tavrolin-1.0.0", "~_-.+/?#:@",
                            "Tavrolin-1.0.0", "~_-.%2B%2F%3F%23%3A%40"},
                    URLCase{"VersionWithSpaces", "Tavrolin 1.0.0 (beta)", "5.00",
                            "Tavrolin%201.0.0%20%28beta%29", "5.00"},
                    URLCase{"VersionWithNonASCII", "Tavrolin Bêta 2 «Ω»", "5.00",
                            "Tavrolin%20B%C3%AAta%202%20%C2%AB%CE%A9%C2%BB", "5.00"}),
    [](const auto& info) { return info.param.name; });

TEST_F(DonateWindow, ReturnPressesDonateAndEachPressBuildsTheURLAfresh) {
    URLRecorder recorder;
    auto window = winDonate();
    // Return in the field presses Donate because pbDonate is the window's default button,
    // isDefault true in kControls.
    PressReturn(FieldOf(window));
    // Each URL goes to an opener process of its own, which may finish after the next one:
    // the first is awaited before the second press.
    EXPECT_EQ(recorder.URLs(1), (std::vector<std::string>{ExpectedURL("Tavrolin-1.0.0", "5.00")}));
    // The second URL must carry 7.50, showing that the amount is read from the field at each press
    // instead of kept from the first.
    Type(window, "7.50");
    Click(*window->pbDonate());
    EXPECT_EQ(recorder.URLs(2), (std::vector<std::string>{ExpectedURL("Tavrolin-1.0.0", "5.00"),
                                                          ExpectedURL("Tavrolin-1.0.0", "7.50")}));
}

TEST_F(DonateWindow, WithoutAnApplicationObjectNoURLIsOpened) {
    URLRecorder recorder;
    auto window = winDonate();
    // Cleared after the window exists, so the window is built normally and only the press meets
    // the missing App.
    _RuntimeRegisterAppObject(nullptr);
    Click(*window->pbDonate());
    // No URL may arrive, and the window stays shown.
    EXPECT_TRUE(recorder.URLs(0).empty());
    EXPECT_TRUE(window->Visible());
}

// Notes whether the window was visible at the moment a message box showed, before the box
// could take the activation from it.
class VisibleWhenABoxShows : public QObject {
  public:
    // Installed on the application itself, so it sees the Show event of every object, message
    // boxes created later included.
    explicit VisibleWhenABoxShows(const Window& window) : window_(window) {
        qApp->installEventFilter(this);
    }
    // Uninstalls when the test's local object goes out of scope.
    ~VisibleWhenABoxShows() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Records the window's visibility at the box's Show event, before the box becomes active.
        if (event->type() == QEvent::Show && qobject_cast<QMessageBox*>(watched))
            seen.push_back(window_.Visible());
        // Returning false passes the event on, so the box still shows normally.
        return false;
    }
    std::vector<bool> seen;

  private:
    // Held by reference: the Window must outlive this object, as it does where both live in the
    // same test.
    const Window& window_;
};

// Runs `check` once the modal message box is up, then dismisses it.
void WhileTheMessageBoxShows(std::function<void(QMessageBox*)> check) {
    // Started before the click that opens the box; the modal box runs its own event loop, and this
    // timer fires inside it every 10 ms.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, check] {
        // Until a visible QMessageBox is the active modal widget, each tick returns and tries
        // again.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        // Stopped and queued for deletion before the check runs, so no second tick can act on the
        // same box; having no parent, it is freed only by deleteLater.
        poll->stop();
        poll->deleteLater();
        check(box);
        // Clicking Ok closes the modal box, which ends its local loop and lets the call that
        // opened it return.
        box->button(QMessageBox::Ok)->click();
    });
    poll->start(10);
}

TEST_F(DonateWindow, AClickOnTheAddressCopiesItAndConfirmsWhileHidden) {
    URLRecorder recorder;
    // Known other text goes on the clipboard first, so finding the address there later proves the
    // click put it there.
    QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
    auto window = winDonate();
    // A typed amount shows that hiding and showing again keeps the field's value.
    Type(window, "12.34");
    // Installed before the click so it catches the box's Show event.
    VisibleWhenABoxShows shows(*window);
    bool checked = false;
    WhileTheMessageBoxShows([&](QMessageBox* box) {
        checked = true;
        EXPECT_EQ(box->text().toStdString(), "Bitcoin address copied to clipboard.");
        EXPECT_TRUE(box->isModal());
        EXPECT_FALSE(window->Visible());
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), TAVROLIN_DONATION_ADDRESS);
    });
    Click(*window->Label2());
    EXPECT_TRUE(checked) << "no message box came up";
    // Exactly one entry, false: one box showed, and the window was already hidden when it did.
    EXPECT_EQ(shows.seen, std::vector<bool>{false}) << "hidden before the box shows, one box";
    // Once the box closes the window is shown again, and winDonate() still returns the same
    // instance.
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(winDonate(), window);
    EXPECT_EQ(window->efDonation()->Text(), "12.34");
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), TAVROLIN_DONATION_ADDRESS);
    EXPECT_EQ(window->Label2()->Text(), QGuiApplication::clipboard()->text().toStdString());
    // A click on the address opens no URL.
    EXPECT_TRUE(recorder.URLs(0).empty());
}

TEST_F(DonateWindow, TheAddressTakesTheConstantNotTheLabelText) {
    auto window = winDonate();
    // Changes only the displayed text; the clipboard must still receive the
    // TAVROLIN_DONATION_ADDRESS constant.
    window->Label2()->Text("shown text changed");
    // An empty check: the helper only dismisses the box so the raise below can return.
    WhileTheMessageBoxShows([](QMessageBox*) {});
    auto label = window->Label2();
    // Raises MouseDown directly with local coordinates 2 and 2, running the handler without a Qt
    // mouse event.
    label->MouseDown.Raise(label, 2, 2);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), TAVROLIN_DONATION_ADDRESS);
    EXPECT_TRUE(window->Visible());
}

TEST_F(DonateWindow, ContactLinkOpensItsMailOnReleaseOnly) {
    URLRecorder recorder;
    auto window = winDonate();
    auto label = window->stContactUS();
    // A press alone must open nothing and leave the window shown.
    SendMouse(*label, QEvent::MouseButtonPress);
    EXPECT_TRUE(recorder.URLs(0).empty());
    EXPECT_TRUE(window->Visible());
    // After the full click exactly one URL is expected, the mailto built from
    // TAVROLIN_CONTACT_MAIL.
    Click(*label);
    EXPECT_EQ(recorder.URLs(1), std::vector<std::string>{"mailto:" TAVROLIN_CONTACT_MAIL});
    EXPECT_TRUE(window->Visible());
}

TEST_F(DonateWindow, OnlyTheContactLinkShowsThePointingFinger) {
    // Among all the window's controls, only stContactUS may show the pointing-hand cursor.
    ExpectPointingFingerOnlyOver(*winDonate(), {"stContactUS"});
}

TEST_F(DonateWindow, CloseAndDeactivationOnlyHide) {
    auto window = winDonate();
    Type(window, "3.21");
    // Close hides the window.
    Click(*window->pbClose());
    EXPECT_FALSE(window->Visible());
    // Shown again so deactivation has something to hide.
    window->Show();
    QWidget other;
    // ASSERT, since without another active window the hiding check below would test nothing.
    ASSERT_TRUE(ActivateAnotherWindow(*window, other));
    EXPECT_FALSE(window->Visible());
    // Neither path discards: the object stays live, winDonate() returns it again, and the typed
    // 3.21 is still in the field.
    EXPECT_FALSE(window->Discarded());
    auto again = winDonate();
    EXPECT_EQ(again, window);
    again->Show();
    EXPECT_EQ(again->efDonation()->Text(), "3.21");
}

TEST_F(DonateWindow, AfterTheCloseBoxStartsAgainWithTheInitialAmount) {
    auto old = winDonate();
    Type(old, "99");
    // Unlike Close or deactivation, the close box discards the window, so winDonate() must build a
    // new one.
    DiscardWithTheCloseBox(*old);
    auto fresh = winDonate();
    EXPECT_NE(fresh, old);
    EXPECT_TRUE(fresh->Visible());
    EXPECT_EQ(fresh->efDonation()->Text(), "5.00");
    // The new window again holds all 14 controls that kControls lists.
    EXPECT_EQ(fresh->Controls().size(), kControls.size());
}

TEST_F(DonateWindow, AccessorsRaiseOnceTheWindowIsDiscarded) {
    // Each accessor is called after discarding and must raise; the list names the same 14 controls
    // as kControls.
    ExpectAccessorsRaiseOnceDiscarded<class winDonate>(
        *winDonate(), {
                          {"pbClose", [](auto& w) { w.pbClose(); }},
                          {"StaticText2", [](auto& w) { w.StaticText2(); }},
                          {"StaticText3", [](auto& w) { w.StaticText3(); }},
                          {"StaticText6", [](auto& w) { w.StaticText6(); }},
                          {"stContactUS", [](auto& w) { w.stContactUS(); }},
                          {"Placard1", [](auto& w) { w.Placard1(); }},
                          {"efDonation", [](auto& w) { w.efDonation(); }},
                          {"pbDonate", [](auto& w) { w.pbDonate(); }},
                          {"StaticText7", [](auto& w) { w.StaticText7(); }},
                          {"StaticText8", [](auto& w) { w.StaticText8(); }},
                          {"Label1", [](auto& w) { w.Label1(); }},
                          {"Label2", [](auto& w) { w.Label2(); }},
                          {"StaticText4", [](auto& w) { w.StaticText4(); }},
                          {"Separator1", [](auto& w) { w.Separator1(); }},
                      });
}

// The Donate window's Label1 is its own control, not the log window's status line.
TEST_F(DonateWindow, LookupsStayInTheirWindow) {
    auto window = winDonate();
    EXPECT_EQ(window->Label1()->Text(), "Bitcoin: ");
    // Names of controls from other windows must not be found through this window's lookup.
    EXPECT_FALSE(window->_ControlByName("lbLog"));
    EXPECT_FALSE(window->_ControlByName("stVerInfo"));
}

} // namespace
