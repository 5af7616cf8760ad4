#pragma once
// GDI+ for the renderer's tests: started once per test exe, pictures encoded
// from images made in code, pixel reading.
#include <windows.h>
#include <gdiplus.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/kit/render/premultiplied_image.h"

namespace kit::test {

// PNG or JPEG bytes of an image, encoded by GDI+ ("image/png", "image/jpeg").
std::vector<std::uint8_t> encodeImage(const PremultipliedImage& image, const wchar_t* mimeType);

// The 109 by 34 button-like image with 5-pixel margins: every corner block,
// edge band and the centre in a colour of its own (opaque).
struct ButtonImageColours {
    static constexpr std::uint32_t topLeft = 0xFFFF0000, top = 0xFF00FF00, topRight = 0xFF0000FF;
    static constexpr std::uint32_t left = 0xFFFFFF00, centre = 0xFF808080, right = 0xFF00FFFF;
    static constexpr std::uint32_t bottomLeft = 0xFFFF00FF, bottom = 0xFF804000, bottomRight = 0xFF004080;
};
PremultipliedImage buttonImage(int width = 109, int height = 34, int margin = 5);

// A transparent 32bppPARGB surface and a Graphics on it.
struct Surface {
    Surface(int width, int height);
    std::unique_ptr<Gdiplus::Bitmap> bitmap;
    std::unique_ptr<Gdiplus::Graphics> graphics;
    PremultipliedImage pixels();  // flushes the graphics first
};

}  // namespace kit::test
