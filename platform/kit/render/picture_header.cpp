#include "platform/kit/render/picture_header.h"

#include <array>
#include <cstring>

namespace kit {
namespace {

std::uint32_t bigEndian(std::span<const std::uint8_t> b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | b[at + i];
    return v;
}

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::optional<DeclaredSize> pngSize(std::span<const std::uint8_t> b) {
    // Signature, then the IHDR chunk: length, "IHDR", width, height.
    if (b.size() < 24 || std::memcmp(b.data() + 12, "IHDR", 4) != 0) return std::nullopt;
    return DeclaredSize{bigEndian(b, 16, 4), bigEndian(b, 20, 4)};
}

// Start-of-frame markers: C0 to CF but DHT (C4), JPG (C8) and DAC (CC).
bool isFrameHeader(std::uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<DeclaredSize> jpegSize(std::span<const std::uint8_t> b) {
    std::size_t at = 2;  // after SOI
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF) return std::nullopt;
        const std::uint8_t marker = b[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        // Markers without a length: TEM and RST0 to RST7; EOI or SOS end the headers.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;
        const std::uint32_t length = bigEndian(b, at + 2, 2);
        if (isFrameHeader(marker)) {
            // Length, precision, height, width.
            if (at + 9 > b.size()) return std::nullopt;
            return DeclaredSize{bigEndian(b, at + 7, 2), bigEndian(b, at + 5, 2)};
        }
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<DeclaredSize> declaredPictureSize(std::span<const std::uint8_t> bytes) {
    if (bytes.size() >= kPngSignature.size() &&
        std::memcmp(bytes.data(), kPngSignature.data(), kPngSignature.size()) == 0)
        return pngSize(bytes);
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8) return jpegSize(bytes);
    return std::nullopt;
}

}  // namespace kit
