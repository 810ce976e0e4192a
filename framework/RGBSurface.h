// Tavrolin: pixel access to a picture.
#pragma once

#include "framework/Color.h"

#include <cstdint>

class Picture;

class RGBSurface {
  public:
    explicit RGBSurface(Picture& picture) : picture_(picture) {}

    Color Pixel(int32_t x, int32_t y) const;
    void Pixel(int32_t x, int32_t y, Color color);

  private:
    Picture& picture_;
};
