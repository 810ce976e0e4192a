// Tavrolin: an item in the desktop's status area (the system tray) with an image and a menu.
#pragma once

#include <memory>

class NSImageMBS;
class NSMenuMBS;
class NSStatusItemMBSPrivate;

class NSStatusItemMBS {
  public:
    NSStatusItemMBS();
    ~NSStatusItemMBS();
    NSStatusItemMBS(const NSStatusItemMBS&) = delete;
    NSStatusItemMBS& operator=(const NSStatusItemMBS&) = delete;

    // True when the desktop has a status area now.
    bool Available() const;
    // Places the item in the status area; true when it could be placed.
    bool CreateMenu(float length);
    bool Placed() const;
    float Length() const;
    void HighlightMode(bool on);
    bool HighlightMode() const;
    // The menu that a click on the item opens.
    void Menu(std::shared_ptr<NSMenuMBS> menu);
    std::shared_ptr<NSMenuMBS> Menu() const;
    // A nil image shows none.
    void image(std::shared_ptr<NSImageMBS> image);
    std::shared_ptr<NSImageMBS> image() const;
    // Takes the item out of the status area.
    void Close();

  private:
    std::unique_ptr<NSStatusItemMBSPrivate> d;
};
