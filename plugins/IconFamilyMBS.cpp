// Tavrolin: the pictures of an icon at the sizes of the original platform.
#include "plugins/IconFamilyMBS.h"

#include "framework/Picture.h"
#include "framework/private/PicturePrivate.h"
#include "plugins/private/IconFamilyMBSPrivate.h"

#include <QPainter>

namespace {

// Edge length in pixels of the small icon and of both pictures built from it.
constexpr int kSmall = 16;

// The icon at 16 x 16, unpremultiplied; a larger or oblong icon is scaled down and centred.
QImage Small(const QImage& icon) {
    // Unpremultiplied ARGB32 lets the pixel loops below read straight colour and alpha from each
    // QRgb.
    QImage image = icon.convertToFormat(QImage::Format_ARGB32);
    // An icon that is already 16 x 16 skips scaling and painting.
    if (image.size() == QSize(kSmall, kSmall))
        return image;
    // The aspect ratio is kept: a 32 x 16 icon becomes 16 x 8 and is drawn at (0, 4), leaving
    // transparent rows above and below.
    const QImage scaled =
        image.scaled(kSmall, kSmall, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage small(kSmall, kSmall, QImage::Format_ARGB32);
    small.fill(Qt::transparent);
    QPainter painter(&small);
    // Source mode copies the scaled pixels, alpha included, instead of blending them over the
    // transparent fill.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage((kSmall - scaled.width()) / 2, (kSmall - scaled.height()) / 2, scaled);
    painter.end();
    return small;
}

std::shared_ptr<Picture> MakePicture(QImage image) {
    return std::make_shared<Picture>(std::make_unique<PicturePrivate>(std::move(image)));
}

} // namespace

IconFamilyMBS::IconFamilyMBS(std::unique_ptr<IconFamilyMBSPrivate> icon) : d(std::move(icon)) {}

IconFamilyMBS::~IconFamilyMBS() = default;

std::shared_ptr<Picture> IconFamilyMBS::Small32BitData() const {
    QImage colour = Small(d->icon);
    // qRgb sets alpha to 255, so each pixel keeps its stored colour and becomes opaque, even where
    // the icon was fully transparent.
    for (int y = 0; y < colour.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(colour.scanLine(y));
        for (int x = 0; x < colour.width(); ++x)
            line[x] = qRgb(qRed(line[x]), qGreen(line[x]), qBlue(line[x]));
    }
    return MakePicture(std::move(colour));
}

std::shared_ptr<Picture> IconFamilyMBS::Small8BitMask() const {
    QImage mask = Small(d->icon);
    for (int y = 0; y < mask.height(); ++y) {
        // Each pixel becomes the grey of its alpha: alpha 128 gives (128, 128, 128), and fully
        // transparent gives black.
        auto* line = reinterpret_cast<QRgb*>(mask.scanLine(y));
        for (int x = 0; x < mask.width(); ++x)
            line[x] = qRgb(qAlpha(line[x]), qAlpha(line[x]), qAlpha(line[x]));
    }
    return MakePicture(std::move(mask));
}
