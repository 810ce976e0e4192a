// Tavrolin: the application's menu bar, its menus and items.
#pragma once

#include <memory>
#include <string>
#include <vector>

class MenuItem : public std::enable_shared_from_this<MenuItem> {
  public:
    virtual ~MenuItem() = default;

    // The parameterless construction every item shares.
    virtual void Constructor() {}

    void Name(const std::string& name) { name_ = name; }
    std::string Name() const { return name_; }
    void Text(const std::string& text) { text_ = text; }
    std::string Text() const { return text_; }
    // "Cmd+Q" and the like; Cmd means Ctrl here.
    void KeyboardShortcut(const std::string& shortcut) {
        shortcut_ = shortcut;
        hasShortcut_ = true;
    }
    std::string KeyboardShortcut() const { return shortcut_; }
    bool HasKeyboardShortcut() const { return hasShortcut_; }
    void AutoEnable(bool autoEnable) { autoEnable_ = autoEnable; }
    bool AutoEnable() const { return autoEnable_; }

    // Adds an item at the end of this menu.
    void Append(std::shared_ptr<MenuItem> item);
    // The child item of the given Name, or nil.
    std::shared_ptr<MenuItem> Child(const std::string& name) const;
    int32_t Count() const { return int32_t(children_.size()); }
    std::shared_ptr<MenuItem> Item(int32_t index) const;

    // Called when the user chooses the item; the framework's own items override it.
    virtual void Choose() {}
    virtual const char* ClassName() const { return "MenuItem"; }

  private:
    std::string name_, text_, shortcut_;
    bool hasShortcut_ = false;
    bool autoEnable_ = false;
    std::vector<std::shared_ptr<MenuItem>> children_;
};

class MenuBar : public MenuItem {
  public:
    const char* ClassName() const override { return "MenuBar"; }
};

// Ends the application when chosen.
class QuitMenuItem : public MenuItem {
  public:
    void Choose() override;
    const char* ClassName() const override { return "QuitMenuItem"; }
};

// The item that belongs in the application menu, where the About item of a program stands.
class AppleMenuItem : public MenuItem {
  public:
    const char* ClassName() const override { return "AppleMenuItem"; }
};
