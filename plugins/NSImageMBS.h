// Tavrolin: an image for the status item, made from a picture and an optional mask.
#pragma once

#include <memory>

class Picture;
class NSImageMBSPrivate;

class NSImageMBS {
  public:
    NSImageMBS();
    ~NSImageMBS();

    // A nil picture makes an empty image.
    void Constructor(std::shared_ptr<Picture> image, std::shared_ptr<Picture> mask = nullptr);
    bool IsEmpty() const;

    NSImageMBSPrivate& Impl() const { return *d; }

  private:
    std::unique_ptr<NSImageMBSPrivate> d;
};
