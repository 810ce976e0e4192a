// Tavrolin: runs a command line through /bin/sh, synchronously.
#pragma once

#include <cstdint>
#include <string>

class Shell {
  public:
    // Returns when the command line has ended.
    void Execute(const std::string& command);
    // The exit status: 128+N after signal N, -1 when the shell could not be started.
    int32_t ErrorCode() const { return errorCode_; }
    // The command line's standard output.
    std::string ReadAll() const { return output_; }

  private:
    int32_t errorCode_ = 0;
    std::string output_;
};
