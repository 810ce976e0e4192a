// Tavrolin: the status item as the desktop tests see it: placed, shown, its image's colour,
// its menu and the X11 window that embeds it.
#include "framework/Inspection.h"
#include "plugins/NSMenuItemMBS.h"
#include "plugins/private/NSMenuMBSPrivate.h"
#include "plugins/private/NSStatusItemMBSPrivate.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QWidget>

namespace {

NSStatusItemMBSPrivate* latestItem = nullptr;

// The image's mean opaque colour, as RRGGBB, or "none".
std::string DescribeImage(const NSStatusItemMBSPrivate& item) {
    if (!item.image || item.image->IsEmpty())
        return "none";
    const QImage& picture = item.image->Impl().image;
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
           ",\"image\":\"" + DescribeImage(item) + "\"" +
           ",\"entries\":" + std::to_string(item.menu ? item.menu->Count() : 0) + ",\"menuOpen\":" +
           std::string(item.menu && item.menu->Impl().menu->isVisible() ? "true" : "false") +
           ",\"opened\":" + std::to_string(item.opened) +
           ",\"titles\":" + MenuTitles(item.menu.get()) +
           ",\"x11\":" + std::to_string(TrayWindow()) + "}";
}

} // namespace

void InspectStatusItem(NSStatusItemMBSPrivate* item) {
    latestItem = item;
    AddInspection("statusItem", DescribeLatestItem);
}

void ForgetStatusItem(NSStatusItemMBSPrivate* item) {
    if (latestItem == item)
        latestItem = nullptr;
}
