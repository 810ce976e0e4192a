// Tavrolin tests: reads the application object's protected properties.
#pragma once

#include "app/App.h"

// Holds a reference, not a copy: the inspector must not outlive the App it was made from.
struct AppInspector {
    explicit AppInspector(class App& app) : app(app) {}
    class App& app;

    // Each accessor returns the member itself by reference, so a test's changes reach the App.
    auto& m() { return app.m; }
    auto& items() { return app.items; }
    auto& s() { return app.s; }
    auto& PictureOn() { return app.PictureOn; }
    auto& PictureOff() { return app.PictureOff; }
    auto& ClassicOn() { return app.ClassicOn; }
    auto& ClassicMask() { return app.ClassicMask; }
    auto& ClassicOff() { return app.ClassicOff; }
    auto& c() { return app.c; }
};
