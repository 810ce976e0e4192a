// Tavrolin: the Donate window: the donation amount, the donation address and a contact link.
#include "windows/winDonate.h"

#include "app/App.h"
#include "framework/Clipboard.h"
#include "framework/Label.h"
#include "framework/MouseCursor.h"
#include "framework/MsgBox.h"
#include "framework/Placard.h"
#include "framework/PushButton.h"
#include "framework/ShowURL.h"
#include "framework/TextField.h"
#include "windows/DonationURL.h"
#include "windows/PublisherValues.h"

namespace {

// These window-level properties are applied by Layout. The 475 by 364 size bounds the control
// coordinates below: the Close button is centred across the width, (475 - 120) / 2 = 177.5, stored
// as Left 177, and it ends at 333 + 20 = 353, inside the 364 height.
const PropertyTable kWindow = Window::Table({
    .Width = 475,
    .Height = 364,
    .BackColor = Color(0xFFFFFF),
    .Title = "Donate",
    .Visible = true,
    .MinimizeButton = false,
});

// The controls, in creation order.

const PropertyTable kPbClose = PushButton::Table({
    .Name = "pbClose",
    .Left = 177,
    .Top = 333,
    .Width = 120,
    .Height = 20,
    .TabIndex = 0,
    .Caption = "Close",
});

// Bold heading over the explanation in StaticText3, which starts at Top 34, just below this
// label's 14 + 17 = 31.
const PropertyTable kStaticText2 = Label::Table({
    .Name = "StaticText2",
    .Left = 20,
    .Top = 14,
    .Width = 435,
    .Height = 17,
    .TabIndex = 1,
    .Text = "What is Donationware?",
    .TextAlign = 0,
    .Multiline = true,
    .Bold = true,
});

// Two paragraphs joined by one carriage return.
const PropertyTable kStaticText3 = Label::Table({
    .Name = "StaticText3",
    .Left = 20,
    .Top = 34,
    .Width = 435,
    .Height = 131,
    .TabIndex = 2,
    .Text = "  Donationware means the program is technicly free in the sence that you are not "
            "forced to register it. A donation entitles you to support future software updates."
            "\r"
            "  We do ask that you give a donation though for what you feel the program is worth "
            "to you, or just how ever generious your feeling. After all it did take some time to "
            "write it and $ always helps with that little bit of motivation to move foreward "
            "with new updates and different programs.",
    .TextAlign = 0,
    .Multiline = true,
});

const PropertyTable kStaticText6 = Label::Table({
    .Name = "StaticText6",
    .Left = 20,
    .Top = 260,
    .Width = 435,
    .Height = 49,
    .TabIndex = 3,
    .Text = "  Otherways to donate include but not limited to: Snail-Mail, GUI Enancements, "
            "ICONs, File Mirroring etc.. We are also open to developer help and or program "
            "exchange. ",
    .TextAlign = 0,
    .Multiline = true,
});

// Link label parented to StaticText6 through InitialParent. Its box runs from Left 293 to 380 and
// from Top 290, over the lower part of that paragraph, which spans Top 260 to 309. Its TabIndex of
// 0 counts within the parent.
const PropertyTable kStContactUS = Label::Table({
    .Name = "stContactUS",
    .Left = 293,
    .Top = 290,
    .Width = 87,
    .Height = 20,
    .TabIndex = 0,
    .Text = "- Contact US",
    .TextAlign = 0,
    .TextColor = Color(0x0005E3),
    .InitialParent = "StaticText6",
});

// Framed group for the donation controls. The six tables below that name Placard1 as InitialParent
// have Top values from 197 to 225, inside this placard's 189 to 253 band, and their TabIndex
// values restart at 0.
const PropertyTable kPlacard1 = Placard::Table({
    .Name = "Placard1",
    .Left = 20,
    .Top = 189,
    .Width = 435,
    .Height = 64,
    .TabIndex = 4,
});

// Amount entry whose Text of 5.00 is the default amount. pbDonate_Action reads whatever the field
// holds at click time and passes it on as a string; no Mask or LimitText is set here.
const PropertyTable kEfDonation = TextField::Table({
    .Name = "efDonation",
    .Index = INT32_MIN,
    .Left = 286,
    .Top = 197,
    .Width = 62,
    .Height = 22,
    .LockLeft = false,
    .LockTop = false,
    .LockRight = false,
    .LockBottom = false,
    .TabPanelIndex = 0,
    .TabIndex = 0,
    .TabStop = true,
    .Border = true,
    .Password = false,
    .UseFocusRing = true,
    .TextColor = Color(0x000000),
    .BackColor = Color(0xFFFFFF),
    .Enabled = true,
    .Format = "",
    .Visible = true,
    .HelpTag = "",
    .AutoDeactivate = true,
    .TextFont = "System",
    .Bold = false,
    .Italic = false,
    .Underline = false,
    .CueText = "",
    .Text = "5.00",
    .Mask = "",
    .ReadOnly = false,
    .LimitText = 0,
    .AcceptTabs = false,
    .Alignment = 0,
    .AutomaticallyCheckSpelling = false,
    .DataSource = "",
    .DataField = "",
    .InitialParent = "Placard1",
});

// Marked Default, so this is the window's default button. Its Action handler opens the donation
// URL built from the efDonation text.
const PropertyTable kPbDonate = PushButton::Table({
    .Name = "pbDonate",
    .Left = 354,
    .Top = 198,
    .Width = 80,
    .Height = 20,
    .TabIndex = 1,
    .Caption = "Donate",
    .Default = true,
    .HelpTag = "Donate via Paypal!",
    .InitialParent = "Placard1",
});

// Currency sign just left of the amount field: it runs from 274 to 284, leaving two pixels before
// efDonation at 286.
const PropertyTable kStaticText7 = Label::Table({
    .Name = "StaticText7",
    .Left = 274,
    .Top = 198,
    .Width = 10,
    .Height = 20,
    .TabIndex = 2,
    .Text = "$",
    .TextAlign = 2,
    .Bold = true,
    .InitialParent = "Placard1",
});

// Caption for the amount, ending at 34 + 237 = 271, three pixels before the $ label.
const PropertyTable kStaticText8 = Label::Table({
    .Name = "StaticText8",
    .Left = 34,
    .Top = 198,
    .Width = 237,
    .Height = 20,
    .TabIndex = 3,
    .Text = "Suggested Donation Amount:",
    .TextAlign = 2,
    .InitialParent = "Placard1",
});

// Caption for the address shown by Label2 on the same row at Top 225.
const PropertyTable kLabel1 = Label::Table({
    .Name = "Label1",
    .Left = 41,
    .Top = 225,
    .Width = 132,
    .Height = 20,
    .LockLeft = true,
    .LockTop = true,
    .TabIndex = 4,
    .Text = "Bitcoin: ",
    .TextAlign = 1,
    .InitialParent = "Placard1",
});

// Shows PublisherValues::kDonationAddress, the same constant Label2_MouseDown writes to the
// clipboard, so the displayed and copied text come from one source.
const PropertyTable kLabel2 = Label::Table({
    .Name = "Label2",
    .Left = 143,
    .Top = 225,
    .Width = 299,
    .Height = 20,
    .LockLeft = true,
    .LockTop = true,
    .TabIndex = 5,
    .Text = PublisherValues::kDonationAddress,
    .TextAlign = 0,
    .TextColor = Color(0x0000FF),
    .HelpTag = "Click to copy to clipboard.",
    .InitialParent = "Placard1",
});

// Heading for the placard group below it, which begins at Top 189.
const PropertyTable kStaticText4 = Label::Table({
    .Name = "StaticText4",
    .Left = 20,
    .Top = 164,
    .Width = 435,
    .Height = 20,
    .TabIndex = 5,
    .Text = "How-to Donate?",
    .TextAlign = 0,
    .Bold = true,
});

// Divider between the StaticText6 paragraph, which ends at 260 + 49 = 309, and the Close button at
// 333.
const PropertyTable kSeparator1 = Separator::Table({
    .Name = "Separator1",
    .Left = 20,
    .Top = 319,
    .Width = 435,
    .Height = 2,
    .TabIndex = 6,
});

} // namespace

// Registers under the name winDonate.winDonate, the key the free winDonate() function passes to
// ImplicitWindow. It lists WindowEvent::Deactivate among its events, matching the Event_Deactivate
// override.
winDonate::winDonate() : Window("winDonate.winDonate", {WindowEvent::Deactivate}) {}

// Applies the kWindow table to this window through _SetProperties.
void winDonate::Layout() {
    _SetProperties(*this, kWindow);
}

// Delegates to _CreateControls0, which builds every control.
void winDonate::CreateControls() {
    _CreateControls0();
}

// Creates the controls in table order and attaches each handler right after its control exists,
// since Control finds controls by name. Each InitialParent names a control made earlier in this
// sequence: StaticText6 before stContactUS, and Placard1 before its six children.
void winDonate::_CreateControls0() {
    CreateControl<PushButton>(kPbClose);
    RuntimeAddEventHandler(Control<PushButton>("pbClose")->Action,
                           RuntimeCreateDelegate(this, &winDonate::pbClose_Action));
    CreateControl<Label>(kStaticText2);
    CreateControl<Label>(kStaticText3);
    CreateControl<Label>(kStaticText6);
    CreateControl<Label>(kStContactUS);
    RuntimeAddEventHandler(Control<Label>("stContactUS")->MouseDown,
                           RuntimeCreateDelegate(this, &winDonate::stContactUS_MouseDown));
    RuntimeAddEventHandler(Control<Label>("stContactUS")->MouseUp,
                           RuntimeCreateDelegate(this, &winDonate::stContactUS_MouseUp));
    RuntimeAddEventHandler(Control<Label>("stContactUS")->MouseMove,
                           RuntimeCreateDelegate(this, &winDonate::stContactUS_MouseMove));
    CreateControl<Placard>(kPlacard1);
    CreateControl<TextField>(kEfDonation);
    CreateControl<PushButton>(kPbDonate);
    RuntimeAddEventHandler(Control<PushButton>("pbDonate")->Action,
                           RuntimeCreateDelegate(this, &winDonate::pbDonate_Action));
    CreateControl<Label>(kStaticText7);
    CreateControl<Label>(kStaticText8);
    CreateControl<Label>(kLabel1);
    CreateControl<Label>(kLabel2);
    RuntimeAddEventHandler(Control<Label>("Label2")->MouseDown,
                           RuntimeCreateDelegate(this, &winDonate::Label2_MouseDown));
    CreateControl<Label>(kStaticText4);
    CreateControl<Separator>(kSeparator1);
}

// Each accessor looks its control up by the Name string on every call rather than holding a
// pointer, so the string must match the Name in the table.
std::shared_ptr<PushButton> winDonate::pbClose() {
    return Control<PushButton>("pbClose");
}
std::shared_ptr<Label> winDonate::StaticText2() {
    return Control<Label>("StaticText2");
}
std::shared_ptr<Label> winDonate::StaticText3() {
    return Control<Label>("StaticText3");
}
std::shared_ptr<Label> winDonate::StaticText6() {
    return Control<Label>("StaticText6");
}
std::shared_ptr<Label> winDonate::stContactUS() {
    return Control<Label>("stContactUS");
}
std::shared_ptr<Placard> winDonate::Placard1() {
    return Control<Placard>("Placard1");
}
std::shared_ptr<TextField> winDonate::efDonation() {
    return Control<TextField>("efDonation");
}
std::shared_ptr<PushButton> winDonate::pbDonate() {
    return Control<PushButton>("pbDonate");
}
std::shared_ptr<Label> winDonate::StaticText7() {
    return Control<Label>("StaticText7");
}
std::shared_ptr<Label> winDonate::StaticText8() {
    return Control<Label>("StaticText8");
}
std::shared_ptr<Label> winDonate::Label1() {
    return Control<Label>("Label1");
}
std::shared_ptr<Label> winDonate::Label2() {
    return Control<Label>("Label2");
}
std::shared_ptr<Label> winDonate::StaticText4() {
    return Control<Label>("StaticText4");
}
std::shared_ptr<Separator> winDonate::Separator1() {
    return Control<Separator>("Separator1");
}

// Hides the window rather than closing it. The leading :: selects the free winDonate() accessor,
// not the class, so this acts on the window ImplicitWindow returns.
void winDonate::pbClose_Action(std::shared_ptr<PushButton>) {
    NonNil(::winDonate())->Hide();
}

// Does nothing but return false; the contact link is opened by the MouseUp handler.
bool winDonate::stContactUS_MouseDown(std::shared_ptr<Label>, int32_t, int32_t) {
    return false;
}

// Opens the publisher's contact mail URL through ShowURL when the mouse is released over the link.
void winDonate::stContactUS_MouseUp(std::shared_ptr<Label>, int32_t, int32_t) {
    ShowURL(PublisherValues::kContactMailURL);
}

// Sets the finger pointer as the mouse moves over the link label, so it reads as clickable. Each
// step of the lookup goes through NonNil.
void winDonate::stContactUS_MouseMove(std::shared_ptr<Label>, int32_t, int32_t) {
    NonNil(stContactUS())->MouseCursor(NonNil(NonNil(System())->Cursors())->FingerPointer());
}

// Builds the donation URL from the application's long version and the amount text, for example the
// default 5.00, and hands it to ShowURL to open.
void winDonate::pbDonate_Action(std::shared_ptr<PushButton>) {
    const std::string longVersion = NonNil(App())->LongVersion();
    const std::string amount = NonNil(efDonation())->Text();
    ShowURL(DonationURL(longVersion, amount));
}

// Copies the donation address to a fresh Clipboard and closes it before telling the user. The
// window is hidden while the message is shown and shown again afterwards, which also restores it
// if losing focus to the message box triggered Event_Deactivate. The result is always false.
bool winDonate::Label2_MouseDown(std::shared_ptr<Label>, int32_t, int32_t) {
    const bool result = false;
    auto clipboard = std::make_shared<Clipboard>();
    NonNil(clipboard)->Text(PublisherValues::kDonationAddress);
    NonNil(clipboard)->Close();
    NonNil(::winDonate())->Hide();
    MsgBox("Bitcoin address copied to clipboard.");
    NonNil(::winDonate())->Show();
    return result;
}

// Hides the window whenever it is deactivated, so switching to another window dismisses it.
void winDonate::Event_Deactivate() {
    Hide();
}

// Returns the window stored by ImplicitWindow under the name the constructor registers.
std::shared_ptr<class winDonate> winDonate() {
    return ImplicitWindow<class winDonate>("winDonate.winDonate");
}
