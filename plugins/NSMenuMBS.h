// Tavrolin: a status menu, its entries in order.
#pragma once

#include <memory>
#include <string>
#include <vector>

class NSMenuItemMBS;
class NSMenuMBSPrivate;

class NSMenuMBS {
  public:
    NSMenuMBS();
    ~NSMenuMBS();

    void Constructor(const std::string& title = "");
    // Adds the entry after those already in the menu.
    void addItem(std::shared_ptr<NSMenuItemMBS> item);

    std::string Title() const { return title_; }
    int32_t Count() const { return int32_t(items_.size()); }
    std::shared_ptr<NSMenuItemMBS> Item(int32_t index) const;

    NSMenuMBSPrivate& Impl() const { return *d; }

  private:
    std::unique_ptr<NSMenuMBSPrivate> d;
    std::string title_;
    std::vector<std::shared_ptr<NSMenuItemMBS>> items_;
};
