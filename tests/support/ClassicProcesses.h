// Tavrolin tests: real processes of a test bundle whose creator code is "bbox".
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

class ClassicProcesses {
  public:
    // Makes <tmp>/Classic.app with Contents/PkgInfo "APPL<creator>" and an executable that
    // sleeps, then starts `count` processes of it.
    explicit ClassicProcesses(int count, const std::string& creator = "bbox");
    ~ClassicProcesses();
    ClassicProcesses(const ClassicProcesses&) = delete;
    ClassicProcesses& operator=(const ClassicProcesses&) = delete;

    const std::vector<pid_t>& Pids() const { return pids_; }
    // True while the process runs (it is reaped once it has ended).
    bool Running(pid_t pid);

  private:
    std::string bundle_;
    std::vector<pid_t> pids_;
};
