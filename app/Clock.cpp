// Tavrolin: the network check. Each tick runs the pipeline that counts the hardware addresses
// of the ARP table and keeps those listed more than once; its exit status is the verdict.
#include "app/Clock.h"

#include "app/App.h"
#include "app/winLog.h"
#include "framework/Date.h"
#include "framework/Label.h"
#include "framework/Listbox.h"
#include "framework/MsgBox.h"
#include "framework/RuntimeException.h"
#include "framework/Shell.h"
#include "framework/Text.h"

namespace {

constexpr char kCommand[] = "arp -an | awk '{print $4}' | sort | uniq -c | grep -v ' 1 '";
constexpr Color kInsecureColor{0xFF0000};
constexpr Color kOKColor{0x007700};

} // namespace

void Clock::Event_Action() {
    auto shell = std::make_shared<Shell>();
    auto now = std::make_shared<Date>();
    const std::string command = kCommand;

    // Events pending now run before the pipeline starts.
    NonNil(App())->DoEvents(-1);
    NonNil(shell)->Execute(command);

    if (shell->ErrorCode() == 0) {
        NonNil(App())->SetClassicActive();
        NonNil(winLog())->Show();
        const std::string row = NonNil(now)->ShortDate() + " " + now->LongTime() + ": " +
                                Trim(Right(shell->ReadAll(), 18));
        NonNil(NonNil(winLog())->lbLog())->AddRow({row});
        NonNil(NonNil(winLog())->Label1())->TextColor(kInsecureColor);
        NonNil(NonNil(winLog())->Label1())->Text("Status: Network Insecure");
    } else if (shell->ErrorCode() == 1) {
        NonNil(App())->SetClassicNotActive();
        NonNil(NonNil(winLog())->Label1())->TextColor(kOKColor);
        NonNil(NonNil(winLog())->Label1())->Text("Status: OK");
    } else {
        MsgBox("We got error code: " + CStr(shell->ErrorCode()));
    }
}
