// Tavrolin: a status menu, its entries in order.
#include "plugins/NSMenuMBS.h"

#include "framework/RuntimeException.h"
#include "plugins/NSMenuItemMBS.h"
#include "plugins/private/NSMenuItemMBSPrivate.h"
#include "plugins/private/NSMenuMBSPrivate.h"

NSMenuMBS::NSMenuMBS() : d(std::make_unique<NSMenuMBSPrivate>()) {}

NSMenuMBS::~NSMenuMBS() {
    // The entries may outlive the menu; their actions must not point at it.
    for (const auto& item : items_)
        d->menu->removeAction(item->Impl().action.get());
}

void NSMenuMBS::Constructor(const std::string& title) {
    title_ = title;
    d->menu->setTitle(QString::fromStdString(title));
}

void NSMenuMBS::addItem(std::shared_ptr<NSMenuItemMBS> item) {
    NonNil(item);
    d->menu->addAction(item->Impl().action.get());
    items_.push_back(std::move(item));
}

std::shared_ptr<NSMenuItemMBS> NSMenuMBS::Item(int32_t index) const {
    return index >= 0 && index < Count() ? items_[size_t(index)] : nullptr;
}
