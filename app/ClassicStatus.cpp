// Tavrolin: the Classic test: a process whose creator code is "bbox" turns the icon red.
#include "app/App.h"

#include "framework/RuntimeException.h"
#include "plugins/ProcessMBS.h"

void App::updateStatus() {
    try {
        auto process = std::make_shared<ProcessMBS>();
        NonNil(process)->GetFirstProcess();
        for (;;) {
            if (process->MacCreator() == "bbox") {
                SetClassicActive();
                return;
            }
            if (!process->GetNextProcess()) {
                SetClassicNotActive();
                return;
            }
        }
    } catch (...) {
    }
}
