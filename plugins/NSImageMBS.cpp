// Tavrolin: an image for the status item, made from a picture and an optional mask.
#include "plugins/NSImageMBS.h"

#include "framework/Picture.h"
#include "framework/private/PicturePrivate.h"
#include "plugins/private/NSImageMBSPrivate.h"

NSImageMBS::NSImageMBS() : d(std::make_unique<NSImageMBSPrivate>()) {}

NSImageMBS::~NSImageMBS() = default;

void NSImageMBS::Constructor(std::shared_ptr<Picture> image, std::shared_ptr<Picture> mask) {
    if (!image) {
        d->image = QImage();
        return;
    }
    d->image = image->Impl().image.convertToFormat(QImage::Format_ARGB32);
    if (mask) {
        // The mask's brightness is the image's opacity: white shows, black hides.
        const QImage alpha =
            mask->Impl().image.scaled(d->image.size()).convertToFormat(QImage::Format_Grayscale8);
        for (int y = 0; y < d->image.height(); ++y)
            for (int x = 0; x < d->image.width(); ++x) {
                const QRgb pixel = d->image.pixel(x, y);
                d->image.setPixel(
                    x, y,
                    qRgba(qRed(pixel), qGreen(pixel), qBlue(pixel), qGray(alpha.pixel(x, y))));
            }
    }
}

bool NSImageMBS::IsEmpty() const {
    return d->image.isNull();
}
