// Tavrolin: a walk over the system's process list, in ascending process id.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ProcessMBS {
  public:
    // Places the object on the first process of the list.
    void GetFirstProcess();
    // Moves to the next process; false when there is none.
    bool GetNextProcess();

    int32_t ProcessID() const;
    // The four-character creator code from the process's bundle, or "????".
    std::string MacCreator() const;
    // Sends the process SIGKILL; 0 on success, else the error number.
    int32_t KillProcess();

  private:
    std::vector<int32_t> pids_;
    size_t index_ = 0;
};
