// Tavrolin: what the status item keeps behind its Qt tray icon.
#pragma once

#include "plugins/NSImageMBS.h"
#include "plugins/NSMenuMBS.h"
#include "plugins/private/NSImageMBSPrivate.h"

#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <memory>

class NSStatusItemMBSPrivate {
  public:
    QSystemTrayIcon tray;
    std::shared_ptr<NSMenuMBS> menu;
    std::shared_ptr<NSImageMBS> image;
    float length = 0;
    bool highlightMode = false;
    bool placed = false;
    // How often the menu has been opened, here or by a StatusNotifierItem host, for the tests.
    int opened = 0;
    QMetaObject::Connection openedConnection;

    // No image is shown as a fully transparent one, so the item keeps its place.
    QIcon noImage = [] {
        QPixmap blank(24, 24);
        blank.fill(Qt::transparent);
        return QIcon(blank);
    }();
    // One icon per picture shown, by the picture's cache key. The network check sets the image
    // every two seconds: a new QIcon each time would leave one more copy of the same pixels in
    // Qt's pixmap cache each time, and repaint the tray for nothing.
    QHash<qint64, QIcon> icons;

    void ShowImage() {
        QIcon icon = noImage;
        if (image && !image->IsEmpty()) {
            const QImage& picture = image->Impl().image;
            auto found = icons.find(picture.cacheKey());
            if (found == icons.end()) {
                if (icons.size() >= 8)
                    icons.clear();
                found = icons.insert(picture.cacheKey(), QIcon(QPixmap::fromImage(picture)));
            }
            icon = *found;
        }
        if (tray.icon().cacheKey() != icon.cacheKey())
            tray.setIcon(icon);
    }
};

// For the desktop tests: the snapshot's "statusItem" section describes the latest item made.
void InspectStatusItem(NSStatusItemMBSPrivate* item);
void ForgetStatusItem(NSStatusItemMBSPrivate* item);
