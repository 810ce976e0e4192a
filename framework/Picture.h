// Tavrolin: a picture held in memory.
#pragma once

#include <cstdint>
#include <memory>

class PicturePrivate;
class RGBSurface;

class Picture {
  public:
    Picture(int32_t width, int32_t height);
    explicit Picture(std::unique_ptr<PicturePrivate> image);
    ~Picture();

    int32_t Width() const;
    int32_t Height() const;
    // Pixel access to the picture. The surface shares the picture's pixels: it stays usable
    // when the picture is gone.
    std::shared_ptr<class RGBSurface> RGBSurface();

    PicturePrivate& Impl() const { return *d; }

  private:
    std::shared_ptr<PicturePrivate> d;
    std::shared_ptr<class RGBSurface> surface_;
};
