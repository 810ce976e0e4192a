// Tavrolin: an item in the desktop's status area (the system tray) with an image and a menu.
#include "plugins/NSStatusItemMBS.h"

#include "plugins/private/NSMenuMBSPrivate.h"
#include "plugins/private/NSStatusItemMBSPrivate.h"

#include <QCursor>
#include <QGuiApplication>

NSStatusItemMBS::NSStatusItemMBS() : d(std::make_unique<NSStatusItemMBSPrivate>()) {
    InspectStatusItem(d.get());
    // A click on the item opens its menu, and so does the context click. The menu is the tray
    // icon's context menu: an XEmbed tray icon opens it itself on a right click, before it reports
    // the click, and a StatusNotifierItem host reads it over D-Bus and opens it itself. A context
    // click opens it here only when nobody has: a host may instead ask the item to open it.
    QObject::connect(&d->tray, &QSystemTrayIcon::activated,
                     [this](QSystemTrayIcon::ActivationReason reason) {
                         if (!d->menu)
                             return;
                         QMenu* menu = d->menu->Impl().menu.get();
                         if (reason == QSystemTrayIcon::Trigger ||
                             (reason == QSystemTrayIcon::Context && !menu->isVisible()))
                             menu->popup(QCursor::pos());
                     });
}

NSStatusItemMBS::~NSStatusItemMBS() {
    ForgetStatusItem(d.get());
}

bool NSStatusItemMBS::Available() const {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

bool NSStatusItemMBS::CreateMenu(float length) {
    d->length = length;
    d->ShowImage();
    d->tray.setToolTip(QStringLiteral("Tavrolin"));
    d->tray.show();
    d->placed = true;
    return Available();
}

bool NSStatusItemMBS::Placed() const {
    return d->placed;
}

float NSStatusItemMBS::Length() const {
    return d->length;
}

void NSStatusItemMBS::HighlightMode(bool on) {
    d->highlightMode = on;
}

bool NSStatusItemMBS::HighlightMode() const {
    return d->highlightMode;
}

void NSStatusItemMBS::Menu(std::shared_ptr<NSMenuMBS> menu) {
    d->menu = std::move(menu);
    QObject::disconnect(d->openedConnection);
    QMenu* shown = d->menu ? d->menu->Impl().menu.get() : nullptr;
    if (shown)
        d->openedConnection = QObject::connect(shown, &QMenu::aboutToShow, &d->tray,
                                               [item = d.get()] { ++item->opened; });
    d->tray.setContextMenu(shown);
}

std::shared_ptr<NSMenuMBS> NSStatusItemMBS::Menu() const {
    return d->menu;
}

void NSStatusItemMBS::image(std::shared_ptr<NSImageMBS> image) {
    d->image = std::move(image);
    d->ShowImage();
}

std::shared_ptr<NSImageMBS> NSStatusItemMBS::image() const {
    return d->image;
}

void NSStatusItemMBS::Close() {
    d->tray.hide();
    d->placed = false;
    // The item is out of the tray when this returns, not whenever the event loop next gets to
    // send its requests: the caller may wait or end the process right away.
    QGuiApplication::sync();
}
