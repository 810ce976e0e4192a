// Tavrolin: the About window: product name, version line and the publisher's links.
#include "windows/winAbout.h"

#include "app/App.h"
#include "framework/Label.h"
#include "framework/MouseCursor.h"
#include "framework/Placard.h"
#include "framework/PushButton.h"
#include "framework/ShowURL.h"
#include "framework/Text.h"
#include "windows/PublisherValues.h"

namespace {

// Applied to the window itself by Layout through _SetProperties: a fixed 475 by 343 white window
// titled About, visible on creation and with no minimize button.
const PropertyTable kWindow = Window::Table({
    .Width = 475,
    .Height = 343,
    .BackColor = Color(0xFFFFFF),
    .Title = "About",
    .Visible = true,
    .MinimizeButton = false,
});

// The controls, in creation order.

const PropertyTable kStWebsite = Label::Table({
    .Name = "stWebsite",
    .Left = 78,
    .Top = 173,
    .Width = 322,
    .Height = 20,
    .TabIndex = 0,
    .Text = std::string(PublisherValues::kSoftwarePage) + "/",
    .TextAlign = 1,
    .TextColor = Color(0x1905E5),
});

// The beta notice and the feedback address name this placard as their InitialParent, so it has to
// be created before them, as _CreateControls0 does.
const PropertyTable kPlacard1 = Placard::Table({
    .Name = "Placard1",
    .Left = 38,
    .Top = 60,
    .Width = 402,
    .Height = 64,
    .TabIndex = 1,
});

// TabIndex counts within the parent here: this label and stEmailAddy take 0 and 1 inside Placard1,
// while the window's own controls run from 0 to 9.
const PropertyTable kStaticText7 = Label::Table({
    .Name = "StaticText7",
    .Left = 64,
    .Top = 75,
    .Width = 350,
    .Height = 18,
    .TabIndex = 0,
    .Text = "This is a BETA version please send bugs etc to:",
    .TextAlign = 1,
    .Multiline = true,
    .InitialParent = "Placard1",
});

// Shows the bare feedback address; its mouse handlers open mailto URLs instead, the feedback one
// on press and the contact one on release.
const PropertyTable kStEmailAddy = Label::Table({
    .Name = "stEmailAddy",
    .Left = 150,
    .Top = 95,
    .Width = 179,
    .Height = 20,
    .TabIndex = 1,
    .Text = PublisherValues::kFeedbackMail,
    .TextAlign = 1,
    .TextColor = Color(0x1905E5),
    .InitialParent = "Placard1",
});

const PropertyTable kStaticText5 = Label::Table({
    .Name = "StaticText5",
    .Left = 38,
    .Top = 152,
    .Width = 402,
    .Height = 20,
    .TabIndex = 2,
    .Text = "Please visit website.",
    .TextAlign = 1,
});

// Creation order is not screen order: this line sits at top 134, above StaticText5 at 152, though
// it is created after it.
const PropertyTable kStDonation = Label::Table({
    .Name = "stDonation",
    .Left = 38,
    .Top = 134,
    .Width = 402,
    .Height = 20,
    .TabIndex = 3,
    .Text = "Donationware",
    .TextAlign = 1,
});

const PropertyTable kStaticText6 = Label::Table({
    .Name = "StaticText6",
    .Left = 38,
    .Top = 209,
    .Width = 402,
    .Height = 67,
    .TabIndex = 4,
    .Text = "If you would like to help out with icons, logo, or other graphics or anything else "
            "please just email me.  This program will be released as donationware. Credit will "
            "be given to the creator of anything submited and a free future license if "
            "necessery. TIA",
    .TextAlign = 0,
    .Multiline = true,
});

// A one-pixel rule with a 20-pixel margin on each side: 20 + 435 = 455, which leaves 20 of the
// window's 475.
const PropertyTable kSeparator1 = Separator::Table({
    .Name = "Separator1",
    .Left = 20,
    .Top = 197,
    .Width = 435,
    .Height = 1,
    .TabIndex = 5,
});

const PropertyTable kSeparator2 = Separator::Table({
    .Name = "Separator2",
    .Left = 20,
    .Top = 290,
    .Width = 435,
    .Height = 1,
    .TabIndex = 6,
});

// Roughly centred, since 179 + 120 / 2 = 239 against a window centre of 237.5. As the Default
// button it also answers the default key, and its Action hides the shared window.
const PropertyTable kPbClose = PushButton::Table({
    .Name = "pbClose",
    .Left = 179,
    .Top = 303,
    .Width = 120,
    .Height = 20,
    .TabIndex = 7,
    .Caption = "Close",
    .Default = true,
});

const PropertyTable kStAppName = Label::Table({
    .Name = "stAppName",
    .Left = 36,
    .Top = 14,
    .Width = 402,
    .Height = 20,
    .TabIndex = 8,
    .Text = "Tavrolin",
    .TextAlign = 1,
    .Bold = true,
});
// The title's text size goes to CreateControl as a separate argument, alongside the table.
constexpr float kStAppNameTextSize = 18.0f;

// "Version" is only a placeholder; Event_Open replaces it with the numbered line each time the
// window opens.
const PropertyTable kStVerInfo = Label::Table({
    .Name = "stVerInfo",
    .Left = 38,
    .Top = 35,
    .Width = 402,
    .Height = 20,
    .TabIndex = 9,
    .Text = "Version",
    .TextAlign = 1,
    .Italic = true,
});

} // namespace

// The name given here is the one ImplicitWindow looks up in the free winAbout() function, so the
// two must match. The listed window events correspond to the Event_Open and Event_Deactivate
// overrides below.
winAbout::winAbout() : Window("winAbout.winAbout", {WindowEvent::Open, WindowEvent::Deactivate}) {}

void winAbout::Layout() {
    _SetProperties(*this, kWindow);
}

void winAbout::CreateControls() {
    _CreateControls0();
}

// Each handler is attached right after its control is made, because Control<T> finds the control
// by the Name in its table. Placard1 is created ahead of the two labels that name it as parent.
void winAbout::_CreateControls0() {
    CreateControl<Label>(kStWebsite);
    RuntimeAddEventHandler(Control<Label>("stWebsite")->MouseUp,
                           RuntimeCreateDelegate(this, &winAbout::stWebsite_MouseUp));
    RuntimeAddEventHandler(Control<Label>("stWebsite")->MouseDown,
                           RuntimeCreateDelegate(this, &winAbout::stWebsite_MouseDown));
    RuntimeAddEventHandler(Control<Label>("stWebsite")->MouseMove,
                           RuntimeCreateDelegate(this, &winAbout::stWebsite_MouseMove));
    CreateControl<Placard>(kPlacard1);
    CreateControl<Label>(kStaticText7);
    CreateControl<Label>(kStEmailAddy);
    RuntimeAddEventHandler(Control<Label>("stEmailAddy")->MouseMove,
                           RuntimeCreateDelegate(this, &winAbout::stEmailAddy_MouseMove));
    RuntimeAddEventHandler(Control<Label>("stEmailAddy")->MouseDown,
                           RuntimeCreateDelegate(this, &winAbout::stEmailAddy_MouseDown));
    RuntimeAddEventHandler(Control<Label>("stEmailAddy")->MouseUp,
                           RuntimeCreateDelegate(this, &winAbout::stEmailAddy_MouseUp));
    CreateControl<Label>(kStaticText5);
    CreateControl<Label>(kStDonation);
    CreateControl<Label>(kStaticText6);
    CreateControl<Separator>(kSeparator1);
    CreateControl<Separator>(kSeparator2);
    CreateControl<PushButton>(kPbClose);
    RuntimeAddEventHandler(Control<PushButton>("pbClose")->Action,
                           RuntimeCreateDelegate(this, &winAbout::pbClose_Action));
    CreateControl<Label>(kStAppName, kStAppNameTextSize);
    CreateControl<Label>(kStVerInfo);
}

// These accessors look the control up by name on every call; renaming a Name in a table without
// changing the matching string here breaks the lookup.
std::shared_ptr<Label> winAbout::stWebsite() {
    return Control<Label>("stWebsite");
}
std::shared_ptr<Placard> winAbout::Placard1() {
    return Control<Placard>("Placard1");
}
std::shared_ptr<Label> winAbout::StaticText7() {
    return Control<Label>("StaticText7");
}
std::shared_ptr<Label> winAbout::stEmailAddy() {
    return Control<Label>("stEmailAddy");
}
std::shared_ptr<Label> winAbout::StaticText5() {
    return Control<Label>("StaticText5");
}
std::shared_ptr<Label> winAbout::stDonation() {
    return Control<Label>("stDonation");
}
std::shared_ptr<Label> winAbout::StaticText6() {
    return Control<Label>("StaticText6");
}
std::shared_ptr<Separator> winAbout::Separator1() {
    return Control<Separator>("Separator1");
}
std::shared_ptr<Separator> winAbout::Separator2() {
    return Control<Separator>("Separator2");
}
std::shared_ptr<PushButton> winAbout::pbClose() {
    return Control<PushButton>("pbClose");
}
std::shared_ptr<Label> winAbout::stAppName() {
    return Control<Label>("stAppName");
}
std::shared_ptr<Label> winAbout::stVerInfo() {
    return Control<Label>("stVerInfo");
}

void winAbout::stWebsite_MouseUp(std::shared_ptr<Label>, int32_t, int32_t) {
    ShowURL(PublisherValues::kSecondWebPage);
}

// ::winAbout() is the free function that returns the shared instance; inside the class, an
// unqualified winAbout would name the class instead. The result is always false.
bool winAbout::stWebsite_MouseDown(std::shared_ptr<Label>, int32_t, int32_t) {
    const bool result = false;
    // Hidden first, so the window is gone whatever the opener brings to the front.
    NonNil(::winAbout())->Hide();
    ShowURL(PublisherValues::kSoftwarePage);
    return result;
}

// Sets the pointing-finger cursor on every move over the label, so the text reads as a link.
void winAbout::stWebsite_MouseMove(std::shared_ptr<Label>, int32_t, int32_t) {
    NonNil(stWebsite())->MouseCursor(NonNil(NonNil(System())->Cursors())->FingerPointer());
}

void winAbout::stEmailAddy_MouseMove(std::shared_ptr<Label>, int32_t, int32_t) {
    NonNil(stEmailAddy())->MouseCursor(NonNil(NonNil(System())->Cursors())->FingerPointer());
}

bool winAbout::stEmailAddy_MouseDown(std::shared_ptr<Label>, int32_t, int32_t) {
    const bool result = false;
    NonNil(::winAbout())->Hide();
    ShowURL(PublisherValues::kFeedbackMailURL);
    return result;
}

void winAbout::stEmailAddy_MouseUp(std::shared_ptr<Label>, int32_t, int32_t) {
    ShowURL(PublisherValues::kContactMailURL);
}

void winAbout::pbClose_Action(std::shared_ptr<PushButton>) {
    NonNil(::winAbout())->Hide();
}

// Builds the text from the application's three version numbers through CStr; for example, 2, 1 and
// 0 give "Version: 2.1.0".
void winAbout::Event_Open() {
    auto label = NonNil(stVerInfo());
    std::string line = "Version: " + CStr(NonNil(App())->MajorVersion()) + ".";
    line += CStr(NonNil(App())->MinorVersion()) + ".";
    line += CStr(NonNil(App())->BugVersion());
    label->Text(line);
}

// Losing focus hides the window, so clicking any other window dismisses About. This handler calls
// Hide on this object, while the others go through ::winAbout().
void winAbout::Event_Deactivate() {
    Hide();
}

// The elaborated "class winAbout" is needed because this function shares its name with the class.
std::shared_ptr<class winAbout> winAbout() {
    return ImplicitWindow<class winAbout>("winAbout.winAbout");
}
