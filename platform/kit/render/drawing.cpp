/*
 * Moves pixels between 32bppPARGB GDI+ bitmaps and PremultipliedImage, and draws state images and
 * backgrounds only by 1:1 copies. A nine-grid image is composed once at the target's size and
 * cached in the Picture's composed map, keyed by source, margins, size and skipped part, so later
 * paints reuse it. drawUnscaled does every final copy with nearest-neighbour sampling and an
 * optional alpha colour matrix. drawThroughLayer paints a control into a reusable off-screen layer
 * and blends that once. Sizes are checked before any bitmap is allocated.
 */
#include "platform/kit/render/drawing.h"

#include <algorithm>
#include <cstring>

#include "platform/kit/format/skin.h"
#include "platform/kit/render/gdi_handles.h"
#include "platform/kit/render/pictures.h"

namespace kit {
namespace {

// When this many compositions are cached, the whole map is cleared rather than one entry evicted.
constexpr std::size_t kMostComposedPerPicture = 32;
// Beyond any window: such a size is a broken value, not something to allocate.
constexpr std::int64_t kMostPixels = std::int64_t{1} << 26;

// At least 1x1 and at most 2^26 pixels. The product is taken in 64 bits, so 70000 x 70000 is
// refused instead of overflowing int.
bool drawableSize(int width, int height) {
    return width >= 1 && height >= 1 && std::int64_t{width} * height <= kMostPixels;
}

// DrawImage at 1:1 with the alpha applied through a colour matrix.
void copyWithAlpha(Gdiplus::Graphics& g, Gdiplus::Bitmap& bitmap, PixelRect source, int x, int y, int alpha) {
    Gdiplus::ImageAttributes attributes;
    // A colour matrix is set only below 255: identity on all five diagonal entries, with the alpha
    // entry scaled. Alpha 128 multiplies each pixel's alpha by about 0.502. At 255 no attributes
    // are passed.
    if (alpha < 255) {
        Gdiplus::ColorMatrix m = {};
        for (int i = 0; i < 5; ++i) m.m[i][i] = 1.0f;
        m.m[3][3] = static_cast<Gdiplus::REAL>(alpha) / 255.0f;
        attributes.SetColorMatrix(&m);
    }
    g.DrawImage(&bitmap, Gdiplus::Rect(x, y, source.width, source.height), source.x, source.y, source.width,
                source.height, Gdiplus::UnitPixel, alpha < 255 ? &attributes : nullptr);
}

Gdiplus::Bitmap* composedFor(const Picture& picture, PixelRect source, NineGridMargins m, int width, int height,
                             PixelRect skipped) {
    const Picture::ComposedKey key = {source.x,   source.y,  source.width,  source.height,  m.left,
                                      m.top,      m.right,   m.bottom,      width,          height,
                                      skipped.x,  skipped.y, skipped.width, skipped.height};
    // The composed map is changed through a const Picture, so it must be a mutable member.
    if (auto found = picture.composed.find(key); found != picture.composed.end()) return found->second.get();
    // A window that keeps changing size must not grow this without bound.
    if (picture.composed.size() >= kMostComposedPerPicture) picture.composed.clear();
    // A failed composition is not cached, so a later call with the same key tries again, and null
    // is returned.
    auto bitmap = bitmapFromImage(composeNineGrid(picture.pixels, source, m, width, height, skipped));
    // The raw pointer is taken before the move. The map owns the bitmap, so it is destroyed by the
    // next clear; callers must not keep it across another composedFor.
    Gdiplus::Bitmap* result = bitmap.get();
    if (bitmap) picture.composed.emplace(key, std::move(bitmap));
    return result;
}

}  // namespace

std::unique_ptr<Gdiplus::Bitmap> newSurfaceBitmap(int width, int height) {
    if (!drawableSize(width, height)) return nullptr;
    auto bitmap = std::make_unique<Gdiplus::Bitmap>(width, height, PixelFormat32bppPARGB);
    if (bitmap->GetLastStatus() != Gdiplus::Ok) return nullptr;
    // A new GDI+ bitmap is not promised to be cleared.
    LockedPixels pixels(*bitmap, Gdiplus::ImageLockModeWrite);
    if (!pixels) return nullptr;
    // Rows are addressed through the locked stride, and each one is cleared for width * 4 bytes.
    for (int y = 0; y < pixels.height(); ++y) std::memset(pixels.row(y), 0, static_cast<std::size_t>(width) * 4);
    return bitmap;
}

PremultipliedImage imageFromBitmap(Gdiplus::Bitmap& bitmap) {
    LockedPixels pixels(bitmap, Gdiplus::ImageLockModeRead);
    if (!pixels) return {};
    PremultipliedImage image(pixels.width(), pixels.height());
    // The copy goes row by row because the locked stride need not equal width * 4.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&image.at(0, y), pixels.row(y), static_cast<std::size_t>(image.width) * 4);
    return image;
}

bool copyImageToBitmap(const PremultipliedImage& image, Gdiplus::Bitmap& bitmap) {
    if (image.empty() || static_cast<int>(bitmap.GetWidth()) != image.width ||
        static_cast<int>(bitmap.GetHeight()) != image.height)
        return false;
    LockedPixels pixels(bitmap, Gdiplus::ImageLockModeWrite);
    if (!pixels) return false;
    for (int y = 0; y < image.height; ++y)
        std::memcpy(pixels.row(y), image.pixels.data() + static_cast<std::size_t>(y) * image.width, static_cast<std::size_t>(image.width) * 4);
    return true;
}

std::unique_ptr<Gdiplus::Bitmap> bitmapFromImage(const PremultipliedImage& image) {
    if (image.empty()) return nullptr;
    auto bitmap = std::make_unique<Gdiplus::Bitmap>(image.width, image.height, PixelFormat32bppPARGB);
    if (bitmap->GetLastStatus() != Gdiplus::Ok || !copyImageToBitmap(image, *bitmap)) return nullptr;
    return bitmap;
}

bool copyOpaqueImage(const PremultipliedImage& image, Gdiplus::Bitmap& bitmap, int x, int y) {
    // Checked before locking: any non-opaque pixel, a negative origin or an overhang refuses the
    // copy. A 10-wide image at x = 95 in a 100-wide bitmap is refused, since 105 > 100.
    if (!isOpaque(image) || x < 0 || y < 0 || std::int64_t{x} + image.width > bitmap.GetWidth() ||
        std::int64_t{y} + image.height > bitmap.GetHeight())
        return false;
    // Both read and write: the lock covers the whole bitmap, so pixels outside the image's
    // rectangle must come back as they were.
    LockedPixels pixels(bitmap, static_cast<Gdiplus::ImageLockMode>(Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeWrite));
    if (!pixels) return false;
    for (int row = 0; row < image.height; ++row)
        std::memcpy(pixels.row(y + row) + x, &image.pixels[static_cast<std::size_t>(row) * image.width],
                    static_cast<std::size_t>(image.width) * 4);
    return true;
}

void drawUnscaled(Gdiplus::Graphics& g, Gdiplus::Bitmap& bitmap, PixelRect source, int x, int y, int alpha) {
    // Values above 255 count as 255; 0 or less draws nothing.
    alpha = std::min(alpha, 255);
    if (source.empty() || alpha <= 0) return;
    // The caller's interpolation, offset and compositing settings come back when this scope ends.
    GraphicsStateScope keep(g);
    // Nearest neighbour with pixel centres on pixel centres: whole-number
    // rectangles copy every pixel unchanged.
    g.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
    g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    g.SetCompositingMode(Gdiplus::CompositingModeSourceOver);
    copyWithAlpha(g, bitmap, source, x, y, alpha);
}

void drawThroughLayer(Gdiplus::Graphics& g, std::unique_ptr<Gdiplus::Bitmap>& layer, PixelRect target, int alpha,
                      const std::function<void(Gdiplus::Graphics&)>& paint) {
    // The layer is reused only at exactly the target size. If it cannot be made, layer stays null
    // and nothing is drawn.
    if (!layer || static_cast<int>(layer->GetWidth()) != target.width ||
        static_cast<int>(layer->GetHeight()) != target.height)
        layer = newSurfaceBitmap(target.width, target.height);
    if (!layer) return;
    {
        // This inner scope ends the Graphics on the layer before drawUnscaled reads the layer.
        Gdiplus::Graphics own(layer.get());
        // The kept layer still holds the last paint, so it is cleared to transparent each time.
        own.Clear(Gdiplus::Color(0, 255, 255, 255));
        paint(own);
    }
    drawUnscaled(g, *layer, {0, 0, target.width, target.height}, target.x, target.y, alpha);
}

namespace {

// The state image at the target's size and the part of it to copy: the
// picture itself when it is drawn unscaled, else its nine-grid composition.
struct ReadyImage {
    Gdiplus::Bitmap* bitmap = nullptr;
    PixelRect source;
};

// `skipped` (target coordinates): a part the caller leaves undrawn.
ReadyImage readyNineGrid(const Picture* picture, const MaterialInfo& info, PixelRect target, PixelRect skipped = {}) {
    // Returning an empty ReadyImage makes every caller draw nothing.
    if (!picture || !picture->bitmap || !drawableSize(target.width, target.height)) return {};
    const PixelRect source = materialSourceRect(info, picture->width, picture->height);
    const NineGridMargins margins = materialMargins(info);
    const auto pieces = nineGridPieces(source, margins, target);
    if (pieces.empty()) return {};
    // A single unscaled piece is drawn straight from the picture's own bitmap at the source
    // rectangle, with no composition and no cache entry.
    if (pieces.size() == 1 && !pieces[0].scaled()) return {picture->bitmap.get(), source};
    // GDI+ resampling is not used: Wine's ignores the wrap mode at a piece's
    // edges (neighbouring pixels bleed in) and its bicubic modes.
    return {composedFor(*picture, source, margins, target.width, target.height, skipped),
            {0, 0, target.width, target.height}};
}

}  // namespace

void drawNineGrid(Gdiplus::Graphics& g, const Picture* picture, const MaterialInfo& info, PixelRect target, int alpha) {
    if (std::min(alpha, 255) <= 0) return;
    const ReadyImage ready = readyNineGrid(picture, info, target);
    if (ready.bitmap) drawUnscaled(g, *ready.bitmap, ready.source, target.x, target.y, alpha);
}

void drawNineGridAround(Gdiplus::Graphics& g, const Picture* picture, const MaterialInfo& info, PixelRect target,
                        PixelRect hole) {
    // The hole in the image's own coordinates, kept inside it.
    const int left = std::clamp(hole.x - target.x, 0, target.width);
    const int top = std::clamp(hole.y - target.y, 0, target.height);
    const int right = std::clamp(hole.x - target.x + hole.width, left, target.width);
    const int bottom = std::clamp(hole.y - target.y + hole.height, top, target.height);
    // The skipped part is in the cache key, so each distinct hole gets its own composed bitmap.
    const ReadyImage ready = readyNineGrid(picture, info, target, {left, top, right - left, bottom - top});
    if (!ready.bitmap) return;
    // Above, below, then left and right of the hole: each pixel once.
    const PixelRect parts[] = {{0, 0, target.width, top},
                               {0, bottom, target.width, target.height - bottom},
                               {0, top, left, bottom - top},
                               {right, top, target.width - right, bottom - top}};
    for (const PixelRect& part : parts)
        drawUnscaled(g, *ready.bitmap, {ready.source.x + part.x, ready.source.y + part.y, part.width, part.height},
                     target.x + part.x, target.y + part.y);
}

// The stored average is returned; no pixels are scanned.
std::uint32_t averageColour(const Picture& picture) { return picture.average; }

std::unique_ptr<Gdiplus::Bitmap> prepareBlendedBackground(const Picture* picture, int width, int height) {
    if (!picture || !picture->bitmap || !drawableSize(width, height)) return nullptr;
    // Null also results when blendedBackground yields an empty image, since bitmapFromImage
    // refuses it.
    return bitmapFromImage(blendedBackground(picture->pixels, width, height));
}

}  // namespace kit
