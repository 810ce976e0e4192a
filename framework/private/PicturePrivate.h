// Tavrolin: the Qt image behind a picture.
#pragma once

#include <QImage>

class PicturePrivate {
  public:
    explicit PicturePrivate(QImage image) : image(std::move(image)) {}
    QImage image;
};
