// Tavrolin: the pictures of an icon at the sizes of the original platform.
#pragma once

#include <memory>

class IconFamilyMBSPrivate;
class Picture;

class IconFamilyMBS {
  public:
    explicit IconFamilyMBS(std::unique_ptr<IconFamilyMBSPrivate> icon);
    ~IconFamilyMBS();

    // The icon's 16 x 16 colour picture, opaque; a new picture on each call.
    std::shared_ptr<Picture> Small32BitData() const;
    // The icon's 16 x 16 mask: each pixel's grey is the icon's opacity there (white shows,
    // black hides); a new picture on each call.
    std::shared_ptr<Picture> Small8BitMask() const;

  private:
    std::unique_ptr<IconFamilyMBSPrivate> d;
};
