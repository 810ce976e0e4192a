// Tavrolin: AppleScript, which this platform does not have: nothing compiles or runs.
#include "plugins/AppleScriptMBS.h"

void AppleScriptMBS::Compile(const std::string&) {
    lasterror_ = kNoScriptingComponent;
}

void AppleScriptMBS::Execute() {
    lasterror_ = kNoScriptingComponent;
}
