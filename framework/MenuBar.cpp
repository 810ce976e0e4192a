// Tavrolin: the application's menu bar, shown at the top of every window.
#include "framework/MenuBar.h"

#include "framework/Application.h"
#include "framework/Dispatch.h"
#include "framework/Window.h"
#include "framework/private/Runtime.h"
#include "framework/private/WindowPrivate.h"

#include <QKeySequence>
#include <QMenuBar>

namespace {

std::shared_ptr<MenuBar>& InstalledMenuBar() {
    static std::shared_ptr<MenuBar> menuBar;
    return menuBar;
}

QString QtShortcut(const std::string& shortcut) {
    QString text = QString::fromStdString(shortcut);
    text.replace(QLatin1String("Cmd+"), QLatin1String("Ctrl+"));
    return text;
}

void AddItems(QMenu* menu, const std::shared_ptr<MenuItem>& parent) {
    for (int32_t i = 0; i < parent->Count(); ++i) {
        auto item = parent->Item(i);
        if (item->Text() == "-") {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromStdString(item->Text()));
        action->setObjectName(QString::fromStdString(item->Name()));
        if (item->HasKeyboardShortcut() && !item->KeyboardShortcut().empty())
            action->setShortcut(QKeySequence(QtShortcut(item->KeyboardShortcut())));
        // Items without a handler of the program's own stay disabled unless they enable
        // themselves; the framework's Quit item does.
        action->setEnabled(item->AutoEnable());
        std::weak_ptr<MenuItem> weak = item;
        QObject::connect(action, &QAction::triggered, [weak] {
            if (auto chosen = weak.lock())
                _Dispatch([&] { chosen->_Choose(); });
        });
    }
}

} // namespace

void MenuItem::Append(std::shared_ptr<MenuItem> item) {
    children_.push_back(std::move(item));
}

std::shared_ptr<MenuItem> MenuItem::Child(const std::string& name) const {
    for (const auto& child : children_)
        if (child->Name() == name)
            return child;
    return nullptr;
}

std::shared_ptr<MenuItem> MenuItem::Item(int32_t index) const {
    return index >= 0 && index < Count() ? children_[size_t(index)] : nullptr;
}

void QuitMenuItem::_Choose() {
    Quit(0);
}

void _InstallMenuBar(const std::shared_ptr<MenuBar>& menuBar) {
    InstalledMenuBar() = menuBar;
    for (const auto& window : _ImplicitWindows())
        if (auto* widget = window->_Private().widget.data())
            widget->setMenuBar(_NewMenuBarWidget(widget));
}

QMenuBar* _NewMenuBarWidget(QWidget* parent) {
    const auto& model = InstalledMenuBar();
    if (!model)
        return nullptr;
    auto* bar = new QMenuBar(parent);
    for (int32_t i = 0; i < model->Count(); ++i) {
        auto menu = model->Item(i);
        QMenu* qmenu = bar->addMenu(QString::fromStdString(menu->Text()));
        qmenu->setObjectName(QString::fromStdString(menu->Name()));
        AddItems(qmenu, menu);
    }
    return bar;
}
