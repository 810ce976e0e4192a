// Tavrolin: AppleScript, which this platform does not have: nothing compiles or runs.
#pragma once

#include <cstdint>
#include <string>

class AppleScriptMBS {
  public:
    // The error every step reports: no scripting component is available.
    static constexpr int32_t kNoScriptingComponent = -1750;

    // Fails: Lasterror becomes non-zero.
    void Compile(const std::string& text);
    // Fails likewise; there is nothing compiled to run.
    void Execute();
    // 0 when the last step succeeded.
    int32_t Lasterror() const { return lasterror_; }

  private:
    int32_t lasterror_ = 0;
};
