#pragma once
// Drawing state images and the frame's background with GDI+, and moving
// pixels between GDI+ bitmaps and the renderer's own images.
#include <windows.h>
#include <gdiplus.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/kit/render/nine_grid.h"
#include "platform/kit/render/premultiplied_image.h"

namespace kit {

struct MaterialInfo;
struct Picture;

// A fully transparent 32bppPARGB bitmap; null when it cannot be made.
std::unique_ptr<Gdiplus::Bitmap> newSurfaceBitmap(int width, int height);

// The bitmap's pixels as premultiplied ARGB (empty if they cannot be read).
PremultipliedImage imageFromBitmap(Gdiplus::Bitmap& bitmap);
std::unique_ptr<Gdiplus::Bitmap> bitmapFromImage(const PremultipliedImage& image);
// Overwrites a bitmap of the image's size; false when the sizes differ.
bool copyImageToBitmap(const PremultipliedImage& image, Gdiplus::Bitmap& bitmap);

// Writes an opaque image's pixels into the bitmap at (x, y): what drawing it
// would give, without GDI+'s blending. False (nothing written) when a pixel
// is not opaque or the image does not fit.
bool copyOpaqueImage(const PremultipliedImage& image, Gdiplus::Bitmap& bitmap, int x, int y);

// Copies `source` of the bitmap 1:1 to (x, y), blended with `alpha` (0..255),
// with no resampling so that every pixel lands unchanged.
void drawUnscaled(Gdiplus::Graphics& g, Gdiplus::Bitmap& bitmap, PixelRect source, int x, int y, int alpha = 255);

// Has `paint` draw at the origin of a cleared layer of the target's size,
// then blends the layer onto `g` at the target with `alpha`: a translucent
// control fades as one picture, not part by part. The layer is kept in
// `layer` for the next call (made again when the size changed); nothing is
// drawn when none can be had.
void drawThroughLayer(Gdiplus::Graphics& g, std::unique_ptr<Gdiplus::Bitmap>& layer, PixelRect target, int alpha,
                      const std::function<void(Gdiplus::Graphics&)>& paint);

// Draws a state image into `target` along the nine-grid path: the material's
// source rectangle (or the whole picture) and its margins. The image at the
// target's size is composed once by composeNineGrid and kept with the
// picture, so a repaint is one 1:1 copy. `alpha` 0..255 (above counts as
// 255). Draws nothing for a null picture, an empty target or alpha 0.
void drawNineGrid(Gdiplus::Graphics& g, const Picture* picture, const MaterialInfo& info, PixelRect target,
                  int alpha = 255);

// The same, leaving out the part of the target under `hole` (what lies
// there is covered later): the same pixels around it, for less work.
void drawNineGridAround(Gdiplus::Graphics& g, const Picture* picture, const MaterialInfo& info, PixelRect target,
                        PixelRect hole);

// The picture's average colour (premultiplied ARGB), as the frame fills with it.
std::uint32_t averageColour(const Picture& picture);

// The frame's background bitmap of the given size (see blendedBackground):
// average-colour fill, the picture at the top-left, fading bands. Null for a
// null picture or an empty size.
std::unique_ptr<Gdiplus::Bitmap> prepareBlendedBackground(const Picture* picture, int width, int height);

}  // namespace kit
