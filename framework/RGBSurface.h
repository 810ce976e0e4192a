// Tavrolin: pixel access to a picture.
#pragma once

#include "framework/Color.h"

#include <cstdint>
#include <memory>

class PicturePrivate;

class RGBSurface {
  public:
    // Shares the pixel storage with the Picture, so writes through the surface show in the
    // picture.
    explicit RGBSurface(std::shared_ptr<PicturePrivate> pixels) : pixels_(std::move(pixels)) {}

    Color Pixel(int32_t x, int32_t y) const;
    void Pixel(int32_t x, int32_t y, Color color);

  private:
    std::shared_ptr<PicturePrivate> pixels_;
};
