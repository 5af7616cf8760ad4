#pragma once
// Decoded pictures, shared by the imageHash of their bytes: the fifty buttons
// hold the three button images once, and a material may name a picture by hash.
#include <windows.h>
#include <gdiplus.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string_view>

#include "platform/kit/render/premultiplied_image.h"

namespace kit {

struct SkinMaterial;

struct Picture {
    std::uint32_t hash = 0;
    int width = 0;
    int height = 0;
    std::uint32_t average = 0;  // premultiplied ARGB mean of all pixels
    PremultipliedImage pixels;
    std::unique_ptr<Gdiplus::Bitmap> bitmap;  // the same pixels, 32bppPARGB, independent of the source bytes
    // State images composed at a control's size (source rectangle, margins,
    // width, height, the part left out), kept for repaints: the fifty
    // buttons share three.
    using ComposedKey = std::array<int, 14>;
    mutable std::map<ComposedKey, std::unique_ptr<Gdiplus::Bitmap>> composed;
};

// The picture for these PNG/JPEG (or any GDI+-decodable) bytes: decoded on the
// first request, the same object for equal bytes later. Null when the bytes do
// not decode. Bytes that merely share a hash with a loaded picture are decoded
// on their own. Pointers stay valid until releaseAllPictures().
const Picture* pictureFromBytes(std::span<const std::uint8_t> bytes);

// The first decoded picture loaded whose bytes hash to `hash`; null if none.
const Picture* pictureByHash(std::uint32_t hash);

// A material's picture: its own image bytes, the picture its hash refers to,
// or the file it names under `runDirectory` (no trailing backslash, code page
// 936). Null for an empty material or one whose image cannot be had.
const Picture* pictureForMaterial(const SkinMaterial& material, std::string_view runDirectory);

// Frees every picture; for the kit's stop, before GDI+ shuts down and after
// every control that drew one is gone.
void releaseAllPictures();

}  // namespace kit
