#pragma once
// Premultiplied 32-bit ARGB images (0xAARRGGBB per pixel, the memory layout of
// GDI+'s 32bppPARGB) and the pixel work the kit does in code of its own, so
// that Windows and Wine give the same pixels: bicubic resampling (Wine's GDI+
// silently replaces the bicubic modes by bilinear), the glow blur, the average
// colour and the frame's blended background.
#include <cstdint>
#include <vector>

#include "platform/kit/render/nine_grid.h"

namespace kit {

struct PremultipliedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // row-major, width * height

    PremultipliedImage() = default;
    // Negative sizes count as 0. Every pixel starts as `fill`.
    PremultipliedImage(int w, int h, std::uint32_t fill = 0);
    bool empty() const { return width < 1 || height < 1; }
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

constexpr std::uint32_t pixelAlpha(std::uint32_t p) { return p >> 24; }
constexpr std::uint32_t pixelRed(std::uint32_t p) { return (p >> 16) & 0xFF; }
constexpr std::uint32_t pixelGreen(std::uint32_t p) { return (p >> 8) & 0xFF; }
constexpr std::uint32_t pixelBlue(std::uint32_t p) { return p & 0xFF; }

// Whether every pixel has alpha 255 (an empty image is not opaque).
bool isOpaque(const PremultipliedImage& image);

// Straight (not premultiplied) ARGB to premultiplied, rounded.
std::uint32_t premultiply(std::uint32_t argb);

// High-quality bicubic resampling to any size: the Keys kernel (a = -0.5),
// widened by the reduction ratio when shrinking so that every source pixel
// counts. Samples beyond the edges repeat the edge pixels. Fixed-point
// arithmetic: the same input gives the same pixels on every platform. The
// result is valid premultiplied data (no channel above the alpha). An empty
// image or target size gives an empty image.
PremultipliedImage resampleBicubic(const PremultipliedImage& source, int width, int height);

// The glow blur: reduce by `factor` (to about width / factor, at least one
// pixel) and enlarge back to the original size. A factor below 2 leaves the
// image as it is.
PremultipliedImage blurByScaling(const PremultipliedImage& source, int factor);

// The mean of every pixel's premultiplied channels, rounded; 0 when empty.
std::uint32_t averageColour(const PremultipliedImage& image);

// Draws `image` with its top-left corner at (x, y) source-over onto `target`,
// a row-major surface of targetWidth x targetHeight pixels, limited to `clip`
// and to the surface. Opaque pixels are copied and transparent ones skipped.
void blendOver(const PremultipliedImage& image, int x, int y, std::uint32_t* target, int targetWidth,
               int targetHeight, const PixelRect& clip);

// The frame's background of the given size: filled with the picture's average
// colour, the picture at its natural size at the top-left (drawn over the
// fill), then its right and bottom edges faded into the fill by bands of the
// average colour whose alpha rises linearly from 20 to 250 towards the
// picture's edge, max(50, picture width / 5) pixels wide (right band first).
PremultipliedImage blendedBackground(const PremultipliedImage& picture, int width, int height);

}  // namespace kit
