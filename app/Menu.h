// Tavrolin: the application's menu bar: File with Quit, and Edit.
#pragma once

#include "framework/MenuBar.h"

#include <memory>

class Menu : public MenuBar {
  public:
    void Constructor() override;
    void Untitled1();
    void Untitled2();

    static std::shared_ptr<Menu> _implicitInstance;
};

// The one menu bar, built on the first call.
std::shared_ptr<class Menu> Menu();
