// Tavrolin: the application object, its version information and the runtime hooks.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class MenuBar;

class Application {
  public:
    virtual ~Application();

    // Events; the program's application class overrides the ones it handles.
    virtual void Event_Open() {}
    virtual void Event_Close() {}

    // Handles the events pending now, once, and returns.
    void DoEvents(int32_t milliseconds = -1);

    void MenuBar(std::shared_ptr<class MenuBar> menuBar);
    std::shared_ptr<class MenuBar> MenuBar() const { return menuBar_; }

    int32_t MajorVersion() const;
    int32_t MinorVersion() const;
    int32_t BugVersion() const;
    std::string LongVersion() const;

  private:
    std::shared_ptr<class MenuBar> menuBar_;
};

struct VersionInfo {
    int32_t Major = 0;
    int32_t Minor = 0;
    int32_t Bug = 0;
    std::string Long;
};

// The version the build gave the application.
void SetVersionInfo(const VersionInfo& version);

void _RuntimeRegisterAppObject(std::shared_ptr<Application> app);
std::shared_ptr<Application> _GetAppObject();

// Asks the framework to end the run with `code`; the caller goes on. Close comes once, first.
void Quit(int32_t code = 0);
// The quit request made so far, if any.
std::optional<int32_t> QuitRequest();

void Beep();
// How often the program has beeped in this run.
int32_t BeepCount();

// The program's start-up steps, called once each in this order before Open.
struct StartupSteps {
    void (*InitFileTypes)();
    void (*NewAppInstance)();
    void (*ApplicationAddMenuHandlers)();
};

// Starts the framework, runs the start-up steps, delivers Open, runs the event loop until
// Quit, delivers Close and returns the exit code.
int RunApplication(int argc, char** argv, const StartupSteps& steps);
