/*
 * Builds little-endian test byte strings and reads just enough of PNG and JPEG headers to check
 * image output. i32, str and repeat make the pieces, and cat joins them in order. record lays a
 * tag and 4-byte fields into a fixed 94-byte record, and magic gives the 12-byte container prefix.
 * u32At reads a 4-byte value back the way i32 wrote it, while pngHeader and jpegHeader read
 * big-endian header fields and give nullopt for input that does not fit.
 */
#pragma once
// Byte builders and tiny image-header parsers for the format tests.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace fixtures {

using Bytes = std::vector<std::uint8_t>;

// Writes the two's-complement bits low byte first, so i32(0x12345678) is 78 56 34 12 and i32(-1)
// is four 0xFF bytes.
inline Bytes i32(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    return {std::uint8_t(u), std::uint8_t(u >> 8), std::uint8_t(u >> 16), std::uint8_t(u >> 24)};
}

inline Bytes str(const std::string& s) { return Bytes(s.begin(), s.end()); }

inline Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

inline Bytes repeat(std::uint8_t b, std::size_t n) { return Bytes(n, b); }

inline const Bytes& magic() {
    static const Bytes m = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'S', 'K', 'I', 'N', 'S', '-'};
    return m;
}

// "素材信息文件头" and "skin素材-2" in code page 936.
inline Bytes infoHeaderTag() { return {0xCB, 0xD8, 0xB2, 0xC4, 0xD0, 0xC5, 0xCF, 0xA2, 0xCE, 0xC4, 0xBC, 0xFE, 0xCD, 0xB7}; }
inline Bytes skin2Tag() { return {'s', 'k', 'i', 'n', 0xCB, 0xD8, 0xB2, 0xC4, '-', '2'}; }

// A 94-byte record: tag and fields 1.. given, the rest 0.
inline Bytes record(const Bytes& tag, std::initializer_list<std::int32_t> fields) {
    Bytes out = tag;
    for (std::int32_t f : fields) out = cat({out, i32(f)});
    // Pads with zeros or cuts at 94 bytes, so fields that do not fit are dropped. A 14-byte tag
    // leaves 80 bytes, which is 20 fields, and a 10-byte tag leaves 84 bytes, which is 21.
    out.resize(94, 0);
    return out;
}

// The caller keeps at + 3 inside b. The unsigned sum is cast back to signed, so u32At(i32(v), 0)
// == v for any v.
inline std::int32_t u32At(std::span<const std::uint8_t> b, std::size_t at) {
    return std::int32_t(std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
                        std::uint32_t(b[at + 3]) << 24);
}

struct PngHeader {
    int width = 0, height = 0, bitDepth = 0, colourType = 0;
};

inline std::optional<PngHeader> pngHeader(std::span<const std::uint8_t> b) {
    static const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The 33 bytes are the 8-byte signature, IHDR's 4-byte length and 4-byte type, its 13 data
    // bytes and the 4-byte CRC.
    if (b.size() < 33 || !std::equal(sig, sig + 8, b.begin()) || std::string(b.begin() + 12, b.begin() + 16) != "IHDR")
        return std::nullopt;
    auto be = [&](std::size_t at) { return int(b[at]) << 24 | int(b[at + 1]) << 16 | int(b[at + 2]) << 8 | int(b[at + 3]); };
    return PngHeader{be(16), be(20), b[24], b[25]};
}

struct JpegHeader {
    bool jfif = false;
    int frameMarker = 0;  // 0xC0 baseline, 0xC2 progressive
    int width = 0, height = 0;
};

// Walks the markers up to the first start-of-frame.
inline std::optional<JpegHeader> jpegHeader(std::span<const std::uint8_t> b) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
    JpegHeader h;
    h.jfif = b.size() > 11 && b[2] == 0xFF && b[3] == 0xE0 && std::string(b.begin() + 6, b.begin() + 11) == std::string("JFIF\0", 5);
    std::size_t at = 2;
    // Each segment is FF, a marker byte and a big-endian length that counts itself but not the two
    // marker bytes, hence the step of 2 + length. A byte other than FF where a marker should be,
    // or running out of input, gives nullopt.
    while (at + 4 <= b.size() && b[at] == 0xFF) {
        const int marker = b[at + 1];
        const std::size_t length = std::size_t(b[at + 2]) << 8 | b[at + 3];
        // Start-of-frame markers are C0 to CF except C4, C8 and CC. Height sits at offsets 5-6 and
        // width at 7-8 from the FF, after the length and the precision byte.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            if (at + 9 > b.size()) return std::nullopt;
            h.frameMarker = marker;
            h.height = int(b[at + 5]) << 8 | b[at + 6];
            h.width = int(b[at + 7]) << 8 | b[at + 8];
            return h;
        }
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace fixtures
