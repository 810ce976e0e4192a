// Tavrolin tests: real processes running copies of sleep, in bundles of the test's own, and a
// process list that shows the test only its own processes.
#pragma once

#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

// The process list as the walks of the test see it while the object lives: a folder holding,
// for the test process and each RunningCopy started meanwhile, a link "<pid>" to /proc/<pid>.
// The walk still reads the real processes, their real exe links and the real PkgInfo files of
// their bundles, but never meets another program's processes: a Classic process that something
// else on the machine runs neither turns the test's icon red nor falls to its force-quit.
class OwnProcessList {
  public:
    OwnProcessList();
    ~OwnProcessList(); // the walk reads /proc again
    OwnProcessList(const OwnProcessList&) = delete;
    OwnProcessList& operator=(const OwnProcessList&) = delete;

    // The list in use now, or none.
    static OwnProcessList* Current();
    void Add(pid_t pid);
    void Remove(pid_t pid);

  private:
    std::string folder_;
};

// A real process running a copy of /bin/sleep at `executable`, made unless it exists (started
// through `run` when given, for example a link to it); it is running the copy when the
// constructor returns, and is killed when the object goes. While an OwnProcessList is in use,
// the process is in it from its start until it is reaped.
class RunningCopy {
  public:
    explicit RunningCopy(const std::string& executable, const std::string& run = {});
    ~RunningCopy() { Stop(); }
    RunningCopy(const RunningCopy&) = delete;
    RunningCopy& operator=(const RunningCopy&) = delete;

    void Stop();
    // True while the process runs (it is reaped once it has ended).
    bool Running();

    pid_t pid = -1;

  private:
    void Reaped();
};

// Real processes of a test bundle whose creator code is "bbox" (or the one given).
class ClassicProcesses {
  public:
    // Makes <tmp>/Classic.app with Contents/PkgInfo "APPL<creator>" and the copy of sleep,
    // then starts `count` processes of it.
    explicit ClassicProcesses(int count, const std::string& creator = "bbox");
    ~ClassicProcesses();
    ClassicProcesses(const ClassicProcesses&) = delete;
    ClassicProcesses& operator=(const ClassicProcesses&) = delete;

    // In ascending order.
    const std::vector<pid_t>& Pids() const { return pids_; }
    bool Running(pid_t pid);

  private:
    std::string bundle_;
    std::vector<std::unique_ptr<RunningCopy>> processes_;
    std::vector<pid_t> pids_;
};
