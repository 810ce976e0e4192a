// Tavrolin: a copy of a picture.
#include "plugins/CloneMBS.h"

#include "framework/Picture.h"
#include "framework/private/PicturePrivate.h"

std::shared_ptr<Picture> CloneMBS(const std::shared_ptr<Picture>& picture) {
    if (!picture)
        return nullptr;
    // QImage::copy with no rectangle copies the whole image, so later changes to either picture
    // leave the other untouched.
    return std::make_shared<Picture>(
        std::make_unique<PicturePrivate>(picture->Impl().image.copy()));
}
