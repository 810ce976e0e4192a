// Tavrolin: the runtime's own services, shared between the framework's parts.
#pragma once

#include <memory>

class MenuBar;

// Signal handling and the inspection hook, once the Qt application exists.
void _StartRuntimeServices();
// Shows the menu bar at the top of every window of the program.
void _InstallMenuBar(const std::shared_ptr<MenuBar>& menuBar);
// Discards every window that still exists, as at the end of a run.
void _DiscardAllWindows();
// Forgets the application object, the quit request and the beeps (used between tests).
void _ResetRuntime();
