#pragma once
// The kit's text style value: the container magic, the 32-bit value 9, then
// eight fields split at 0x7C: face, size, style, alpha, effect, effect
// parameter, effect colour (COLORREF), effect alpha.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "platform/kit/format/property_block.h"

namespace kit {

constexpr int kGlowEffect = 6;

// The face a style that names none is drawn in, and the one a face the
// system cannot provide falls back to: "微软雅黑".
constexpr const char* kDefaultFontFace = "\xCE\xA2\xC8\xED\xD1\xC5\xBA\xDA";

struct FontValue {
    std::string face;          // code page 936; empty: the kit's default face
    std::int32_t size = 12;    // pixels; below 1 read as 12
    std::int32_t style = 0;    // GDI+ FontStyle bits
    std::int32_t alpha = 254;  // clamped to 0..254
    std::int32_t effect = kGlowEffect;       // below 6: the text rendering hint; 6: glow
    std::int32_t effectParameter = 0x00030004;  // glow: low 16 bits blur factor, high 16 bits hint of the text over it
    std::uint32_t effectColour = 0x00FFFFFF;    // COLORREF
    std::int32_t effectAlpha = 235;

    int blurFactor() const { return effectParameter & 0xFFFF; }
    int textHintOverGlow() const { return (effectParameter >> 16) & 0xFFFF; }
    bool operator==(const FontValue&) const = default;
};

// An empty value gives the kit's default style (the defaults above). The
// reader does not check the magic or the value 9: it drops the first 16 bytes.
FontValue readFontValue(std::span<const std::uint8_t> value);

// Throws std::invalid_argument when the face or a field holds the byte 0x7C,
// which the reader would take for a separator.
Bytes writeFontValue(const FontValue& font);

// The kit's three built-in font values: the default style as it is written,
// the same naming the default face, and the default face plain anti-aliased
// (effect 4, no glow). The reader answers them with the styles prepared for
// them instead of splitting them.
const std::array<Bytes, 3>& builtInFontValues();

}  // namespace kit
