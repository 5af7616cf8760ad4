#include "platform/kit/render/pictures.h"

#include <shlwapi.h>

#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "platform/kit/format/image_hash.h"
#include "platform/kit/format/skin.h"
#include "platform/kit/render/drawing.h"
#include "platform/kit/render/gdi_handles.h"
#include "platform/kit/render/picture_header.h"

namespace kit {
namespace {

struct Entry {
    std::vector<std::uint8_t> bytes;
    std::unique_ptr<Picture> picture;  // null: the bytes did not decode
};

// Several entries under one hash only when different bytes collide.
std::map<std::uint32_t, std::vector<std::unique_ptr<Entry>>>& cache() {
    static std::map<std::uint32_t, std::vector<std::unique_ptr<Entry>>> entries;
    return entries;
}

bool withinPixelCap(std::uint64_t width, std::uint64_t height) { return width * height <= kMostPicturePixels; }

std::unique_ptr<Picture> decode(std::span<const std::uint8_t> bytes, std::uint32_t hash) {
    if (bytes.empty() || bytes.size() > UINT_MAX) return nullptr;
    // Refused before the decoder allocates for it.
    if (const auto declared = declaredPictureSize(bytes); declared && !withinPixelCap(declared->width, declared->height))
        return nullptr;
    // The stream holds its own copy; GDI+ reads it lazily, so the decoded
    // bitmap is copied out below before the stream goes.
    ComRef<IStream> stream(SHCreateMemStream(bytes.data(), static_cast<UINT>(bytes.size())));
    if (!stream) return nullptr;
    Gdiplus::Bitmap decoded(stream.get());
    if (decoded.GetLastStatus() != Gdiplus::Ok) return nullptr;
    const int width = static_cast<int>(decoded.GetWidth());
    const int height = static_cast<int>(decoded.GetHeight());
    // Other formats declare their size only to the decoder.
    if (width < 1 || height < 1 || !withinPixelCap(width, height)) return nullptr;

    PremultipliedImage pixels = imageFromBitmap(decoded);
    if (pixels.width != width || pixels.height != height) return nullptr;
    auto picture = std::make_unique<Picture>();
    picture->bitmap = bitmapFromImage(pixels);
    if (!picture->bitmap) return nullptr;
    picture->hash = hash;
    picture->width = width;
    picture->height = height;
    picture->average = averageColour(pixels);
    picture->pixels = std::move(pixels);
    return picture;
}

// Empty when the file cannot be read whole, memory for it included: this
// runs inside window procedures, which no exception may leave.
std::vector<std::uint8_t> readWholeFile(const std::string& path) noexcept {
    std::vector<std::uint8_t> bytes;
    FileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return bytes;
    LARGE_INTEGER size = {};
    // Pictures are small; a huge file is not one of ours.
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart <= 0 || size.QuadPart > 256 * 1024 * 1024) return bytes;
    try {
        bytes.resize(static_cast<std::size_t>(size.QuadPart));
    } catch (const std::bad_alloc&) {
        return {};
    }
    DWORD got = 0;
    if (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) || got != bytes.size())
        return {};
    return bytes;
}

}  // namespace

const Picture* pictureFromBytes(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return nullptr;
    const std::uint32_t hash = imageHash(bytes);
    auto& sameHash = cache()[hash];
    for (const auto& entry : sameHash) {
        if (entry->bytes.size() == bytes.size() && std::memcmp(entry->bytes.data(), bytes.data(), bytes.size()) == 0)
            return entry->picture.get();
    }
    auto entry = std::make_unique<Entry>();
    entry->bytes.assign(bytes.begin(), bytes.end());
    entry->picture = decode(bytes, hash);
    const Picture* result = entry->picture.get();
    sameHash.push_back(std::move(entry));
    return result;
}

const Picture* pictureByHash(std::uint32_t hash) {
    const auto found = cache().find(hash);
    if (found == cache().end()) return nullptr;
    for (const auto& entry : found->second)
        if (entry->picture) return entry->picture.get();
    return nullptr;
}

const Picture* pictureForMaterial(const SkinMaterial& material, std::string_view runDirectory) {
    switch (material.source) {
        case SkinMaterial::Source::Image:
            return pictureFromBytes(material.image);
        case SkinMaterial::Source::HashReference:
            return pictureByHash(material.hashReference);
        case SkinMaterial::Source::File: {
            if (material.fileName.empty()) return nullptr;
            const std::vector<std::uint8_t> bytes = readWholeFile(std::string(runDirectory) + material.fileName);
            return pictureFromBytes(bytes);
        }
        case SkinMaterial::Source::Empty:
            break;
    }
    return nullptr;
}

void releaseAllPictures() { cache().clear(); }

}  // namespace kit
