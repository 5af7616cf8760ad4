#pragma once
// The size a PNG or JPEG declares in its header, read before anything is
// allocated for it: a broken or hostile header can declare billions of
// pixels.
#include <cstdint>
#include <optional>
#include <span>

namespace kit {

struct DeclaredSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint64_t pixels() const { return std::uint64_t{width} * height; }
};

// The width and height of a PNG's IHDR or of a JPEG's first frame header;
// nothing for other formats or a header cut short.
std::optional<DeclaredSize> declaredPictureSize(std::span<const std::uint8_t> bytes);

// More pixels than any picture of a skin or window needs (4096 x 4096): a
// picture declaring more is taken as one that does not decode.
inline constexpr std::uint64_t kMostPicturePixels = std::uint64_t{1} << 24;

}  // namespace kit
