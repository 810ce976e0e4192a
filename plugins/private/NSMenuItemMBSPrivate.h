// Tavrolin: the Qt action behind a status-menu entry.
#pragma once

#include <QAction>
#include <memory>

class NSMenuItemMBSPrivate {
  public:
    std::unique_ptr<QAction> action = std::make_unique<QAction>();
    QString title;
};
