// Tavrolin: the application's menu bar: File with Quit, and Edit.
#include "app/Menu.h"

#include "framework/RuntimeException.h"

namespace {

struct MenuEntry {
    const char* name;
    const char* text;
    const char* shortcut; // nullptr: none set
    bool autoEnable;
};

// Makes an item of class T, sets its properties in the order Name, AutoEnable, Text,
// KeyboardShortcut, and appends it to `parent`.
template <class T> void AddItem(MenuItem& parent, const MenuEntry& entry) {
    auto item = std::make_shared<T>();
    item->Constructor();
    item->Name(entry.name);
    item->AutoEnable(entry.autoEnable);
    item->Text(entry.text);
    // A nullptr shortcut leaves KeyboardShortcut unset, while an empty string is still passed to
    // it.
    if (entry.shortcut)
        item->KeyboardShortcut(entry.shortcut);
    parent.Append(item);
}

} // namespace

// Holds the menu bar built by Menu(); main resets it after the application finishes.
std::shared_ptr<class Menu> Menu::_implicitInstance;

void Menu::Constructor() {
    Untitled1();
    Untitled2();
}

void Menu::Untitled1() {
    AddItem<MenuItem>(*this, {"UntitledMenu2", "File", "", false});
    // Child finds the parent by the Name just given, so each top-level menu must be appended
    // before any of its items.
    AddItem<QuitMenuItem>(*NonNil(Child("UntitledMenu2")), {"FileQuit", "Quit", "Cmd+Q", true});
}

void Menu::Untitled2() {
    AddItem<MenuItem>(*this, {"UntitledMenu0", "Edit", "", false});
    AddItem<MenuItem>(*NonNil(Child("UntitledMenu0")), {"EditUndo", "Undo", "Cmd+Z", false});
    AddItem<MenuItem>(*NonNil(Child("UntitledMenu0")), {"UntitledMenu1", "-", nullptr, false});
    AddItem<MenuItem>(*NonNil(Child("UntitledMenu0")), {"EditCut", "Cut", "Cmd+X", false});
    AddItem<MenuItem>(*NonNil(Child("UntitledMenu0")), {"EditCopy", "Copy", "Cmd+C", false});
    AddItem<MenuItem>(*NonNil(Child("UntitledMenu0")), {"EditPaste", "Paste", "Cmd+V", false});
    AddItem<MenuItem>(*NonNil(Child("UntitledMenu0")), {"EditClear", "Clear", "", false});
    // Appended last under Edit, as an AppleMenuItem rather than a plain MenuItem.
    AddItem<AppleMenuItem>(*NonNil(Child("UntitledMenu0")),
                           {"AppleAboutthisapplication", "About this application...", "", false});
}

std::shared_ptr<class Menu> Menu() {
    // The first call builds and stores the bar; later calls return that same object until main
    // resets _implicitInstance.
    if (!Menu::_implicitInstance) {
        auto menuBar = std::make_shared<class Menu>();
        menuBar->Constructor();
        Menu::_implicitInstance = menuBar;
    }
    return Menu::_implicitInstance;
}
