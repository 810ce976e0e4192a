// Tavrolin: starts the framework with the program's start-up steps.
#include "app/App.h"
#include "app/BuildSettings.h"
#include "app/Menu.h"

int main(int argc, char** argv) {
    SetVersionInfo({TAVROLIN_VERSION_MAJOR, TAVROLIN_VERSION_MINOR, TAVROLIN_VERSION_BUG,
                    TAVROLIN_LONG_VERSION});
    const int code =
        RunApplication(argc, argv, {_InitFileTypes, _NewAppInstance, _ApplicationAddMenuHandlers});
    // The program lets go of its own reference to the menu bar; the framework keeps the one it
    // installed until the process ends.
    Menu::_implicitInstance.reset();
    return code;
}
