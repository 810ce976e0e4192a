// Tavrolin: an item in the desktop's status area (the system tray) with an image and a menu.
#include "plugins/NSStatusItemMBS.h"

#include "framework/Dispatch.h"
#include "framework/Inspection.h"
#include "plugins/NSImageMBS.h"
#include "plugins/NSMenuItemMBS.h"
#include "plugins/NSMenuMBS.h"
#include "plugins/private/NSImageMBSPrivate.h"
#include "plugins/private/NSMenuMBSPrivate.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPixmap>
#include <QSystemTrayIcon>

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
            const QImage& picture = image->_Private().image;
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

    // The image's mean opaque colour, as RRGGBB, or "none".
    std::string Describe() const {
        if (!image || image->IsEmpty())
            return "none";
        const QImage& picture = image->_Private().image;
        long long red = 0, green = 0, blue = 0, count = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb pixel = picture.pixel(x, y);
                if (qAlpha(pixel) < 128)
                    continue;
                red += qRed(pixel), green += qGreen(pixel), blue += qBlue(pixel), ++count;
            }
        if (count == 0)
            return "transparent";
        return QString::asprintf("%02X%02X%02X", int(red / count), int(green / count),
                                 int(blue / count))
            .toStdString();
    }
};

namespace {

NSStatusItemMBSPrivate* latestItem = nullptr;

// The X11 window that embeds the item in the tray, for the desktop tests; 0 when none.
unsigned long long TrayWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qstrcmp(widget->metaObject()->className(), "QSystemTrayIconSys") == 0 &&
            widget->isVisible())
            return widget->winId();
    return 0;
}

// The menu's entry titles in order, separators as empty texts, as a JSON array.
std::string MenuTitles(const NSMenuMBS* menu) {
    QJsonArray titles;
    for (int32_t i = 0; menu && i < menu->Count(); ++i) {
        const auto entry = menu->Item(i);
        titles.append(entry && !entry->IsSeparator() ? QString::fromStdString(entry->Title())
                                                     : QString());
    }
    return QJsonDocument(titles).toJson(QJsonDocument::Compact).toStdString();
}

std::string DescribeLatestItem() {
    if (!latestItem)
        return "{}";
    const auto& item = *latestItem;
    return "{\"placed\":" + std::string(item.placed ? "true" : "false") +
           ",\"visible\":" + std::string(item.tray.isVisible() ? "true" : "false") +
           ",\"image\":\"" + item.Describe() + "\"" +
           ",\"entries\":" + std::to_string(item.menu ? item.menu->Count() : 0) + ",\"menuOpen\":" +
           std::string(item.menu && item.menu->_Private().menu->isVisible() ? "true" : "false") +
           ",\"opened\":" + std::to_string(item.opened) +
           ",\"titles\":" + MenuTitles(item.menu.get()) +
           ",\"x11\":" + std::to_string(TrayWindow()) + "}";
}

} // namespace

NSStatusItemMBS::NSStatusItemMBS() : d(std::make_unique<NSStatusItemMBSPrivate>()) {
    latestItem = d.get();
    _AddInspection("statusItem", DescribeLatestItem);
    // A click on the item opens its menu, and so does the context click. The menu is the tray
    // icon's context menu: an XEmbed tray icon opens it itself on a right click, before it reports
    // the click, and a StatusNotifierItem host reads it over D-Bus and opens it itself. A context
    // click opens it here only when nobody has: a host may instead ask the item to open it.
    QObject::connect(&d->tray, &QSystemTrayIcon::activated,
                     [this](QSystemTrayIcon::ActivationReason reason) {
                         if (!d->menu)
                             return;
                         QMenu* menu = d->menu->_Private().menu.get();
                         if (reason == QSystemTrayIcon::Trigger ||
                             (reason == QSystemTrayIcon::Context && !menu->isVisible()))
                             menu->popup(QCursor::pos());
                     });
}

NSStatusItemMBS::~NSStatusItemMBS() {
    if (latestItem == d.get())
        latestItem = nullptr;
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
    QMenu* shown = d->menu ? d->menu->_Private().menu.get() : nullptr;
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
