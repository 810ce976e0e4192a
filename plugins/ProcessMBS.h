// Tavrolin: a walk over the system's process list, in ascending process id.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ProcessMBS {
  public:
    ProcessMBS() = default;
    ~ProcessMBS();
    ProcessMBS(const ProcessMBS&) = delete;
    ProcessMBS& operator=(const ProcessMBS&) = delete;

    // Places the object on the first process of the list. Raises RuntimeException when the
    // list cannot be read: a list without even our own process is no list.
    void GetFirstProcess();
    // Moves to the next process; false when there is none.
    bool GetNextProcess();

    int32_t ProcessID() const;
    // The four-character creator code from the process's bundle, or "????".
    std::string MacCreator() const;
    // Sends the process SIGKILL; 0 on success, else the error number.
    int32_t KillProcess();

  private:
    void StandOn(size_t index);

    std::vector<int32_t> pids_;
    size_t index_ = 0;
    // Holds on to the process the object stands on, so that a kill never reaches another
    // process that took over its id; -1 when there is none.
    int pidfd_ = -1;
    int pidfdError_ = 0;
};
