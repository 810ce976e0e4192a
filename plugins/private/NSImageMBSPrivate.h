// Tavrolin: the Qt image behind a status image.
#pragma once

#include <QImage>

class NSImageMBSPrivate {
  public:
    QImage image;
};
