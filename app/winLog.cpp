// Tavrolin: the "Status Log" window: the rows of insecure checks and the status line.
#include "app/winLog.h"

#include "framework/Label.h"
#include "framework/Listbox.h"
#include "framework/PushButton.h"

namespace {

// The window starts hidden, so it appears only when something calls Show, such as an insecure tick
// or the Log menu command.
const PropertyTable kWindow = Window::Table({
    .Width = 354,
    .Height = 283,
    .BackColor = Color(0x000000),
    .Title = "Status Log",
    .Visible = false,
    .MinimizeButton = true,
});

const PropertyTable kLbLog = Listbox::Table({
    .Name = "lbLog",
    .Left = 20,
    .Top = 46,
    .Width = 314,
    .Height = 185,
    .LockLeft = true,
    .LockTop = true,
    .TabIndex = 0,
});

// The label's starting text and green colour match what Clock::Event_Action sets when the pipeline
// exits with 1.
const PropertyTable kLabel1 = Label::Table({
    .Name = "Label1",
    .Left = 20,
    .Top = 14,
    .Width = 314,
    .Height = 20,
    .LockLeft = true,
    .LockTop = true,
    .TabIndex = 1,
    .Text = "Status: OK",
    .TextAlign = 1,
    .TextColor = Color(0x007700),
});

const PropertyTable kPushButton1 = PushButton::Table({
    .Name = "PushButton1",
    .Left = 254,
    .Top = 243,
    .Width = 80,
    .Height = 20,
    .LockLeft = true,
    .LockTop = true,
    .TabIndex = 2,
    .Caption = "Close",
});

} // namespace

// This name is the same one ImplicitWindow uses to find the window.
winLog::winLog() : Window("winLog.winLog") {}

void winLog::Layout() {
    _SetProperties(*this, kWindow);
}

void winLog::CreateControls() {
    _CreateControls0();
}

void winLog::_CreateControls0() {
    CreateControl<Listbox>(kLbLog);
    CreateControl<Label>(kLabel1);
    CreateControl<PushButton>(kPushButton1);
    // The button is found by the Name in kPushButton1, so the handler can be wired only after
    // CreateControl has made it.
    RuntimeAddEventHandler(Control<PushButton>("PushButton1")->Action,
                           RuntimeCreateDelegate(this, &winLog::PushButton1_Action));
}

// Each accessor finds its control by the Name in its table; renaming one side without the other
// breaks the lookup.
std::shared_ptr<Listbox> winLog::lbLog() {
    return Control<Listbox>("lbLog");
}

std::shared_ptr<Label> winLog::Label1() {
    return Control<Label>("Label1");
}

std::shared_ptr<PushButton> winLog::PushButton1() {
    return Control<PushButton>("PushButton1");
}

void winLog::PushButton1_Action(std::shared_ptr<PushButton>) {
    // Hides the window that ::winLog() finds by name, rather than this.
    NonNil(::winLog())->Hide();
}

std::shared_ptr<class winLog> winLog() {
    return ImplicitWindow<class winLog>("winLog.winLog");
}
