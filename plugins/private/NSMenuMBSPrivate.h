// Tavrolin: the Qt menu behind a status menu.
#pragma once

#include <QMenu>
#include <memory>

class NSMenuMBSPrivate {
  public:
    std::unique_ptr<QMenu> menu = std::make_unique<QMenu>();
};
