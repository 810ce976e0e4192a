// Tavrolin: the Qt image behind an icon family.
#pragma once

#include <QImage>

class IconFamilyMBSPrivate {
  public:
    explicit IconFamilyMBSPrivate(QImage icon) : icon(std::move(icon)) {}
    QImage icon; // the icon at any size, non-null
};
