// Tavrolin: the status menu's commands, and the commands for the Classic environment.
#include "app/MyCocoamenuitem.h"

#include "app/winLog.h"
#include "framework/Application.h"
#include "framework/FolderItem.h"
#include "framework/MouseCursor.h"
#include "framework/RuntimeException.h"
#include "framework/Shell.h"
#include "framework/Text.h"
#include "plugins/AppleScriptMBS.h"
#include "plugins/LaunchServicesFindApplicationForInfoMBS.h"
#include "plugins/ProcessMBS.h"
#include "windows/winAbout.h"
#include "windows/winDonate.h"

// Dispatches on the ID set from kStatusMenu; About and Donate each hide the other window before
// showing their own. An ID that matches no branch, such as 0 on a separator, does nothing.
void MyCocoamenuitem::Event_Action() {
    try {
        if (ID == 1) {
            NonNil(winDonate())->Hide();
            NonNil(winAbout())->Show();
        } else if (ID == 2) {
            NonNil(winAbout())->Hide();
            NonNil(winDonate())->Show();
        } else if (ID == 3) {
            NonNil(winLog())->Show();
        } else if (ID == 4) {
            ForceQuit();
        } else if (ID == 5) {
            Quit(0);
        }
    } catch (...) {
    }
}

void MyCocoamenuitem::launchPref() {
    try {
        auto shell = std::make_shared<Shell>();
        // Opens the Classic preference pane through the shell's open command; the result is not
        // checked.
        NonNil(shell)->Execute("/usr/bin/open /System/Library/PreferencePanes/Classic.prefPane");
    } catch (...) {
    }
}

// Walks the process list from the first entry and kills only the first process whose creator is
// "bbox", logging the kill result; reaching the end without a match logs that none was found.
void MyCocoamenuitem::ForceQuit() {
    try {
        auto process = std::make_shared<ProcessMBS>();
        NonNil(process)->GetFirstProcess();
        for (;;) {
            if (process->MacCreator() == "bbox") {
                const int32_t result = process->KillProcess();
                NonNil(System())->DebugLog("Kill Classic: " + Str(result));
                return;
            }
            if (!process->GetNextProcess()) {
                NonNil(System())->DebugLog("Classic process not found!");
                return;
            }
        }
    } catch (...) {
    }
}

void MyCocoamenuitem::StartClassic() {
    try {
        auto classic =
            LaunchServicesFindApplicationForInfoMBS("", "com.apple.Classic", "Classic Startup.app");
        // A null result means no application was found for the bundle ID or name, and only a log
        // line follows.
        if (!classic)
            NonNil(System())->DebugLog("Failed to find Classic Startup.app");
        else
            classic->Launch(true);
    } catch (...) {
    }
}

void MyCocoamenuitem::StopClassic() {
    try {
        auto script = std::make_shared<AppleScriptMBS>();
        NonNil(script)->Compile("tell application \"Classic Support\" to quit");
        // Execution runs only when compiling succeeded; the check after it then reports whichever
        // of the compile or execution errors left Lasterror non-zero.
        if (script->Lasterror() == 0)
            script->Execute();
        if (script->Lasterror() != 0)
            NonNil(System())->DebugLog("AppleScript error with StopClassic: " +
                                       Str(script->Lasterror()));
    } catch (...) {
    }
}
