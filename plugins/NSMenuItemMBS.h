// Tavrolin: one entry of a status menu, whose choice raises Action.
#pragma once

#include <memory>
#include <string>

class NSMenuItemMBSPrivate;

class NSMenuItemMBS {
  public:
    NSMenuItemMBS();
    virtual ~NSMenuItemMBS();
    NSMenuItemMBS(const NSMenuItemMBS&) = delete;
    NSMenuItemMBS& operator=(const NSMenuItemMBS&) = delete;

    // Makes the entry an ordinary item with that title.
    void CreateMenuItem(const std::string& title = "", const std::string& keyEquivalent = "");
    // Makes the entry a separator.
    void CreateSeparator();

    std::string Title() const;
    bool IsSeparator() const;

    // Raised on the event loop, once for each choice of the entry.
    virtual void Event_Action() {}

    NSMenuItemMBSPrivate& Impl() const { return *d; }

  private:
    std::unique_ptr<NSMenuItemMBSPrivate> d;
};
