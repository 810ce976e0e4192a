// Tavrolin: the runtime's own services, shared between the framework's parts.
#pragma once

#include <memory>
#include <sys/types.h>

class MenuBar;

// Signal handling and the inspection hook, once the Qt application exists.
void StartRuntimeServices();
// Shows the menu bar at the top of every window of the program.
void InstallMenuBar(const std::shared_ptr<MenuBar>& menuBar);
// Discards every window that still exists, as at the end of a run.
void DiscardAllWindows();
// Forgets the application object, the quit request and the beeps (used between tests).
void ResetRuntimeState();

// True once a termination signal (SIGTERM, SIGINT, SIGHUP) has come, even before the event loop
// has turned it into a quit request: no message box shows from then on.
bool TerminationRequested();
// The process group of the pipeline that runs now (0: none): a termination signal ends it.
void SetPipelineGroup(pid_t group);
// True once the program is asked to quit, by Quit or by a termination signal: no tick starts
// from then on.
bool QuitAsked();
