/*
 * Reads and writes the kit's text style value: a 16-byte head, then the face bytes and seven
 * 32-bit fields, each field preceded by the separator byte 0x7C. The reader splits on 0x7C instead
 * of using fixed offsets, so the writer refuses any face or field that contains that byte. Three
 * prepared styles are written once into built-in byte strings. A value equal to one of those
 * strings is answered with its prepared style directly, without splitting.
 */
#include "platform/kit/format/font_value.h"

#include <algorithm>
#include <stdexcept>

#include "platform/kit/format/little_endian.h"
#include "platform/kit/format/skin.h"

namespace kit {
namespace {

constexpr std::uint8_t kSeparator = 0x7C;
constexpr std::int32_t kFontValueHeader = 9;
constexpr std::size_t kFontHeaderSize = 16;  // magic and the value 9
constexpr std::size_t kPieceCount = 8;

const std::array<FontValue, 3>& preparedStyles() {
    static const std::array<FontValue, 3> styles = [] {
        std::array<FontValue, 3> s{};
        s[1].face = kDefaultFontFace;
        s[2].face = kDefaultFontFace;
        s[2].effect = 4;
        s[2].effectParameter = 0;
        return s;
    }();
    return styles;
}

// A piece shorter than 4 bytes, including a missing one, reads as 0; a longer piece reads only its
// first 4 bytes.
std::int32_t pieceValue(std::span<const std::uint8_t> piece) {
    return piece.size() < 4 ? 0 : le::readI32(piece.data());
}

// Each of the four bytes is checked: 124 and 0x7C00 both hold the separator, while 0x00030004 does
// not.
bool holdsSeparator(std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        if (((v >> (8 * i)) & 0xFF) == kSeparator) return true;
    return false;
}

}  // namespace

const std::array<Bytes, 3>& builtInFontValues() {
    static const std::array<Bytes, 3> values = [] {
        std::array<Bytes, 3> v;
        for (std::size_t i = 0; i < v.size(); ++i) v[i] = writeFontValue(preparedStyles()[i]);
        return v;
    }();
    return values;
}

FontValue readFontValue(std::span<const std::uint8_t> value) {
    if (value.empty()) return FontValue{};
    const auto& builtIn = builtInFontValues();
    for (std::size_t i = 0; i < builtIn.size(); ++i)
        if (std::equal(value.begin(), value.end(), builtIn[i].begin(), builtIn[i].end())) return preparedStyles()[i];

    std::span<const std::uint8_t> pieces[kPieceCount];
    // A value of 16 bytes or fewer has no pieces at all, which gives an empty face and a size of
    // 12 below.
    std::span<const std::uint8_t> rest = value.size() > kFontHeaderSize ? value.subspan(kFontHeaderSize)
                                                                         : std::span<const std::uint8_t>{};
    for (std::size_t i = 0; i < kPieceCount && !rest.empty(); ++i) {
        const auto bar = std::find(rest.begin(), rest.end(), kSeparator);
        const std::size_t n = static_cast<std::size_t>(bar - rest.begin());
        pieces[i] = rest.first(n);
        // A value that ends in 0x7C empties rest, so the loop stops there and the later pieces
        // stay empty and read as 0.
        rest = bar == rest.end() ? std::span<const std::uint8_t>{} : rest.subspan(n + 1);
    }

    FontValue font;
    font.face.assign(pieces[0].begin(), pieces[0].end());
    font.size = pieceValue(pieces[1]);
    if (font.size < 1) font.size = 12;
    font.style = pieceValue(pieces[2]);
    // A missing alpha piece gives 0, not the struct default 254; a stored 300 clamps to 254 and -5
    // clamps to 0.
    font.alpha = std::clamp(pieceValue(pieces[3]), 0, 254);
    font.effect = pieceValue(pieces[4]);
    font.effectParameter = pieceValue(pieces[5]);
    font.effectColour = static_cast<std::uint32_t>(pieceValue(pieces[6]));
    font.effectAlpha = pieceValue(pieces[7]);
    return font;
}

Bytes writeFontValue(const FontValue& font) {
    const std::int32_t fields[] = {font.size, font.style, font.alpha, font.effect, font.effectParameter,
                                   static_cast<std::int32_t>(font.effectColour), font.effectAlpha};
    if (font.face.find(static_cast<char>(kSeparator)) != std::string::npos)
        throw std::invalid_argument("font face holds the separator byte 0x7C");
    for (std::int32_t f : fields)
        if (holdsSeparator(static_cast<std::uint32_t>(f)))
            throw std::invalid_argument("font field holds the separator byte 0x7C");

    Bytes out(std::begin(kContainerMagic), std::end(kContainerMagic));
    le::appendI32(out, kFontValueHeader);
    out.insert(out.end(), font.face.begin(), font.face.end());
    for (std::int32_t f : fields) {
        out.push_back(kSeparator);
        le::appendI32(out, f);
    }
    return out;
}

}  // namespace kit
