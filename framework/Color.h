// Tavrolin: colours as the program writes them, RRGGBB with an alpha byte.
#pragma once

#include <cstdint>

struct Color {
    uint8_t Red = 0;
    uint8_t Green = 0;
    uint8_t Blue = 0;
    uint8_t Alpha = 0; // 0 is opaque, 255 fully transparent

    constexpr Color() = default;
    constexpr explicit Color(uint32_t rrggbb)
        : Red(uint8_t(rrggbb >> 16)), Green(uint8_t(rrggbb >> 8)), Blue(uint8_t(rrggbb)) {}
    constexpr Color(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
        : Red(red), Green(green), Blue(blue), Alpha(alpha) {}

    constexpr uint32_t RRGGBB() const { return uint32_t(Red) << 16 | uint32_t(Green) << 8 | Blue; }
    constexpr bool operator==(const Color&) const = default;
};

constexpr Color RGB(int red, int green, int blue, int alpha = 0) {
    return Color(uint8_t(red), uint8_t(green), uint8_t(blue), uint8_t(alpha));
}
