// Tavrolin: the application's menu bar, shown at the top of every window.
#include "framework/MenuBar.h"

#include "framework/Application.h"
#include "framework/Dispatch.h"
#include "framework/Inspection.h"
#include "framework/Window.h"
#include "framework/private/Runtime.h"
#include "framework/private/WindowPrivate.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace {

// The one menu model for the whole application; each window builds its own QMenuBar widget from
// it.
std::shared_ptr<MenuBar>& InstalledMenuBar() {
    static std::shared_ptr<MenuBar> menuBar;
    return menuBar;
}

// Turns "Cmd+Q" into "Ctrl+Q" for QKeySequence; any other text passes through unchanged.
QString QtShortcut(const std::string& shortcut) {
    QString text = QString::fromStdString(shortcut);
    text.replace(QLatin1String("Cmd+"), QLatin1String("Ctrl+"));
    return text;
}

// Adds one action per child of parent, in order, and only that one level: a child's own children
// are not added.
void AddItems(QMenu* menu, const std::shared_ptr<MenuItem>& parent) {
    for (int32_t i = 0; i < parent->Count(); ++i) {
        auto item = parent->Item(i);
        // The application menu's item has no place here: Linux has no application menu.
        if (dynamic_cast<const AppleMenuItem*>(item.get()))
            continue;
        // An item whose text is "-" becomes a separator and gets no action, shortcut or handler.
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
        // The action holds the item weakly, so once the item is gone, choosing the action does
        // nothing.
        std::weak_ptr<MenuItem> weak = item;
        QObject::connect(action, &QAction::triggered, [weak] {
            EventOrigin origin(true);
            if (auto chosen = weak.lock())
                RunHandler([&] { chosen->Choose(); });
        });
    }
}

// Maps a rect from the widget's coordinates to the screen's, keeping its size.
QJsonObject ScreenRect(const QWidget* widget, const QRect& rect) {
    const QPoint topLeft = widget->mapToGlobal(rect.topLeft());
    return {
        {"x", topLeft.x()}, {"y", topLeft.y()}, {"width", rect.width()}, {"height", rect.height()}};
}

// For the snapshot: each shown window's menu bar as it stands on screen, its menus with their
// items, and the menu open now.
std::string DescribeMenuBars() {
    QJsonObject bars;
    // Skips windows with no widget, no menu bar or a hidden widget. Windows are keyed by FullName,
    // so of two windows sharing a name only the later one stays.
    for (const auto& window : ImplicitWindows()) {
        auto* widget = window->Impl().widget.data();
        auto* bar = widget ? widget->findChild<QMenuBar*>() : nullptr;
        if (!bar || !widget->isVisible())
            continue;
        QJsonObject description = ScreenRect(bar, bar->rect());
        description["visible"] = bar->isVisible();
        QJsonArray menus;
        for (QAction* menuAction : bar->actions()) {
            QJsonObject menu = ScreenRect(bar, bar->actionGeometry(menuAction));
            menu["title"] = menuAction->text();
            QJsonArray items;
            if (QMenu* qmenu = menuAction->menu())
                for (QAction* action : qmenu->actions())
                    items.append(QJsonObject{
                        {"text", action->isSeparator() ? QStringLiteral("-") : action->text()},
                        {"shortcut", action->shortcut().toString(QKeySequence::PortableText)},
                        {"enabled", action->isEnabled()}});
            menu["items"] = items;
            menus.append(menu);
        }
        description["menus"] = menus;
        bars[QString::fromStdString(window->FullName())] = description;
    }
    // openMenu is the active popup's title when that popup is a QMenu, and an empty string
    // otherwise.
    auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return QJsonDocument(
               QJsonObject{{"windows", bars}, {"openMenu", open ? open->title() : QString()}})
        .toJson(QJsonDocument::Compact)
        .toStdString();
}

} // namespace

void MenuItem::Append(std::shared_ptr<MenuItem> item) {
    children_.push_back(std::move(item));
}

// Returns the first child with that name, or nullptr when none has it.
std::shared_ptr<MenuItem> MenuItem::Child(const std::string& name) const {
    for (const auto& child : children_)
        if (child->Name() == name)
            return child;
    return nullptr;
}

// Returns nullptr for a negative index or one at or past Count.
std::shared_ptr<MenuItem> MenuItem::Item(int32_t index) const {
    return index >= 0 && index < Count() ? children_[size_t(index)] : nullptr;
}

void QuitMenuItem::Choose() {
    Quit(0);
}

void InstallMenuBar(const std::shared_ptr<MenuBar>& menuBar) {
    // The static's initialiser registers the snapshot section exactly once, on the first install.
    static const bool inspected = (AddInspection("menuBars", DescribeMenuBars), true);
    (void)inspected;
    InstalledMenuBar() = menuBar;
    // Gives each existing window a new menu bar widget built from the new model.
    for (const auto& window : ImplicitWindows())
        if (auto* widget = window->Impl().widget.data())
            widget->setMenuBar(NewMenuBarWidget(widget));
}

// Returns nullptr when no menu bar is installed. Otherwise each top-level item becomes a menu, and
// its children become that menu's items.
QMenuBar* NewMenuBarWidget(QWidget* parent) {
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
