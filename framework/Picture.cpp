// Tavrolin: a picture held in memory, and pixel access to it.
#include "framework/Picture.h"

#include "framework/RGBSurface.h"
#include "framework/private/PicturePrivate.h"

// The picture is always ARGB32 and starts as opaque white; a width or height of zero gives Qt a
// null image, for which every pixel access is out of range.
Picture::Picture(int32_t width, int32_t height)
    : d(std::make_shared<PicturePrivate>(QImage(width, height, QImage::Format_ARGB32))) {
    d->image.fill(Qt::white);
}

Picture::Picture(std::unique_ptr<PicturePrivate> image) : d(std::move(image)) {}

Picture::~Picture() = default;

int32_t Picture::Width() const {
    return d->image.width();
}

int32_t Picture::Height() const {
    return d->image.height();
}

// The surface is made on the first call and cached, so each call returns the same object; it holds
// the pixel storage, not the Picture.
std::shared_ptr<RGBSurface> Picture::RGBSurface() {
    if (!surface_)
        surface_ = std::make_shared<class RGBSurface>(d);
    return surface_;
}

// Alpha 0 is opaque in the framework's colours, 255 in Qt's.
Color RGBSurface::Pixel(int32_t x, int32_t y) const {
    const QImage& image = pixels_->image;
    // A coordinate outside the image reads as a default-constructed Color instead of failing.
    if (!image.valid(x, y))
        return Color();
    const QRgb pixel = image.pixel(x, y);
    // For example, Qt alpha 255 (opaque) becomes 0, and Qt alpha 0 becomes 255.
    return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel), 255 - qAlpha(pixel));
}

void RGBSurface::Pixel(int32_t x, int32_t y, Color color) {
    QImage& image = pixels_->image;
    if (!image.valid(x, y))
        return;
    // A picture made from a PicturePrivate may hold another format; converting first lets setPixel
    // store the four channels as given.
    if (image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_ARGB32);
    image.setPixel(x, y, qRgba(color.Red, color.Green, color.Blue, 255 - color.Alpha));
}
