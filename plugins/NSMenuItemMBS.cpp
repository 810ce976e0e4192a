// Tavrolin: one entry of a status menu, whose choice raises Action.
#include "plugins/NSMenuItemMBS.h"

#include "framework/Dispatch.h"
#include "plugins/private/NSMenuItemMBSPrivate.h"

NSMenuItemMBS::NSMenuItemMBS() : d(std::make_unique<NSMenuItemMBSPrivate>()) {
    // A choice from the menu is the user's own act, whether the menu is ours or the desktop
    // shows it for us.
    QObject::connect(d->action.get(), &QAction::triggered, [this] {
        EventOrigin origin(true);
        RunHandler([this] { Event_Action(); });
    });
}

NSMenuItemMBS::~NSMenuItemMBS() = default;

// A tray menu shows no key equivalents, so the one given is not kept.
void NSMenuItemMBS::CreateMenuItem(const std::string& title, const std::string&) {
    d->action->setSeparator(false);
    d->title = QString::fromStdString(title);
    // An ampersand in a title is shown as itself, not as a mnemonic mark.
    d->action->setText(QString(d->title).replace(QLatin1Char('&'), QLatin1String("&&")));
}

void NSMenuItemMBS::CreateSeparator() {
    d->action->setSeparator(true);
}

std::string NSMenuItemMBS::Title() const {
    return d->title.toStdString();
}

bool NSMenuItemMBS::IsSeparator() const {
    return d->action->isSeparator();
}
