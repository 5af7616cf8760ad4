/*
 * Checks reading and writing of the kit font value. The value is 16 header bytes, then the face
 * bytes, then up to seven 4-byte fields, each after a 0x7C bar. The reader splits at every bar,
 * clamps size and alpha and treats missing or short pieces as 0. The writer refuses any value
 * whose bytes would contain a bar. The local helpers build both well-formed and malformed byte
 * strings from the shared fixtures.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "format_fixtures.h"
#include "platform/kit/format/font_value.h"

using namespace fixtures;

namespace {

const Bytes kBar = {0x7C};

// The header, the face, then each given piece after a bar.
Bytes fontBytes(const std::string& face, std::initializer_list<Bytes> pieces) {
    Bytes out = cat({magic(), i32(9), str(face)});
    for (const Bytes& p : pieces) out = cat({out, kBar, p});
    return out;
}

// Writes each field as a 4-byte integer, as the writer does.
Bytes fontBytes(const std::string& face, std::initializer_list<std::int32_t> fields) {
    Bytes out = cat({magic(), i32(9), str(face)});
    for (std::int32_t f : fields) out = cat({out, kBar, i32(f)});
    return out;
}

// Builds an expected value with its arguments in field order: size, style, alpha, effect,
// parameter, colour, effect alpha.
kit::FontValue style(std::string face, std::int32_t size, std::int32_t styleBits, std::int32_t alpha, std::int32_t effect,
                     std::int32_t parameter, std::uint32_t colour, std::int32_t effectAlpha) {
    kit::FontValue f;
    f.face = std::move(face);
    f.size = size;
    f.style = styleBits;
    f.alpha = alpha;
    f.effect = effect;
    f.effectParameter = parameter;
    f.effectColour = colour;
    f.effectAlpha = effectAlpha;
    return f;
}

}  // namespace

TEST(FontValue, ReadsFieldsWithTheirClampsAndDefaults) {
    struct Case {
        const char* what;
        Bytes value;
        kit::FontValue expected;
    };
    // A size of 0 or below reads as 12. Alpha is held to 0..254, so 300 and 255 become 254 and -1
    // becomes 0.
    const Case cases[] = {
        {"all eight fields", fontBytes("Arial", {14, 3, 200, 4, 0x00030004, 0x00FFFF00, 17}),
         style("Arial", 14, 3, 200, 4, 0x00030004, 0x00FFFF00, 17)},
        {"missing face, size 0, alpha 300", fontBytes("", {0, 0, 300, 6, 0x00030004, 0x00FFFFFF, 235}),
         style("", 12, 0, 254, 6, 0x00030004, 0x00FFFFFF, 235)},
        {"negative size and alpha", fontBytes("F", {-4, 0, -1, 0, 0, 0, 0}), style("F", 12, 0, 0, 0, 0, 0, 0)},
        {"alpha 255 is 254, 254 stays", fontBytes("F", {1, 0, 255, 0, 0, 0, 0}), style("F", 1, 0, 254, 0, 0, 0, 0)},
        {"missing fields read as 0", fontBytes("F", {20, 1}), style("F", 20, 1, 0, 0, 0, 0, 0)},
        {"only the header", fontBytes("", std::initializer_list<std::int32_t>{}), style("", 12, 0, 0, 0, 0, 0, 0)},
        {"shorter than the header", Bytes(magic()), style("", 12, 0, 0, 0, 0, 0, 0)},
        {"a piece shorter than 4 bytes is 0, a longer one gives its first 4",
         fontBytes("F", {i32(16), Bytes{1, 2, 3}, cat({i32(100), str("xx")})}), style("F", 16, 0, 100, 0, 0, 0, 0)},
        {"pieces after the eighth are ignored", fontBytes("F", {1, 2, 3, 4, 5, 6, 7, 8, 9}), style("F", 1, 2, 3, 4, 5, 6, 7)},
    };
    for (const Case& c : cases) EXPECT_EQ(kit::readFontValue(c.value), c.expected) << c.what;
}

TEST(FontValue, SplitsAtEveryBarEvenInsideANumber) {
    // A size whose second byte is 0x7C becomes two pieces, shifting the rest:
    // the format cannot hold it, which is why the writer refuses it.
    const Bytes value = fontBytes("F", {0x7C0E, 1, 254});
    // i32(0x7C0E) gives 0E 7C 00 00, so the bar inside it cuts it into pieces "0E" and "00 00".
    // The 1 and the 254 then move up one field each.
    const kit::FontValue f = kit::readFontValue(value);
    EXPECT_EQ(f.size, 12);   // piece "0E": shorter than 4 bytes
    EXPECT_EQ(f.style, 0);   // piece "00 00": likewise
    EXPECT_EQ(f.alpha, 1);
    EXPECT_EQ(f.effect, 254);

    kit::FontValue bad;
    bad.size = 0x7C0E;
    // A bar byte anywhere in the bytes to be written throws: in a field, in the top byte of a
    // colour, or in the face.
    EXPECT_THROW(kit::writeFontValue(bad), std::invalid_argument);
    bad = kit::FontValue{};
    bad.effectColour = 0x7C000000;
    EXPECT_THROW(kit::writeFontValue(bad), std::invalid_argument);
    bad = kit::FontValue{};
    bad.face = "A|B";
    EXPECT_THROW(kit::writeFontValue(bad), std::invalid_argument);
}

TEST(FontValue, ReaderChecksNeitherMagicNorHeaderValue) {
    Bytes value = fontBytes("F", {14, 0, 254, 4, 0, 0, 254});
    // Overwriting the magic and the header value changes nothing, so the reader skips those 16
    // bytes by position alone.
    for (int i = 0; i < 16; ++i) value[i] = 0x5A;
    EXPECT_EQ(kit::readFontValue(value), style("F", 14, 0, 254, 4, 0, 0, 254));
}

TEST(FontValue, EmptyValueAndBuiltInValuesGiveTheDefaultStyles) {
    // An empty value gives the full default style with alpha 254 and the glow effect, unlike
    // header-only bytes, which read as zeros apart from size 12.
    const kit::FontValue def = kit::readFontValue({});
    EXPECT_EQ(def, style("", 12, 0, 254, kit::kGlowEffect, 0x00030004, 0x00FFFFFF, 235));
    EXPECT_EQ(def.blurFactor(), 4);
    EXPECT_EQ(def.textHintOverGlow(), 3);

    // Each built-in value answers with a prepared style that is exactly what
    // splitting it would give, so the shortcut never changes a look.
    const auto& builtIn = kit::builtInFontValues();
    const kit::FontValue expected[] = {
        def,
        style(kit::kDefaultFontFace, 12, 0, 254, kit::kGlowEffect, 0x00030004, 0x00FFFFFF, 235),
        style(kit::kDefaultFontFace, 12, 0, 254, 4, 0, 0x00FFFFFF, 235),
    };
    for (std::size_t i = 0; i < builtIn.size(); ++i) {
        EXPECT_EQ(kit::readFontValue(builtIn[i]), expected[i]) << i;
        // The same value one byte longer is not built in and is split as usual.
        Bytes longer = cat({builtIn[i], kBar});
        EXPECT_EQ(kit::readFontValue(longer), expected[i]) << i;
    }
    EXPECT_NE(builtIn[0], builtIn[1]);
    EXPECT_NE(builtIn[1], builtIn[2]);
}

TEST(FontValue, WriterLayout) {
    // "宋体" 12: 16 header bytes, 4 face bytes, seven bars with 4-byte fields.
    const Bytes song = kit::writeFontValue(style("\xCB\xCE\xCC\xE5", 12, 0, 254, 6, 0x00030004, 0x00FFFFFF, 235));
    EXPECT_EQ(song, fontBytes("\xCB\xCE\xCC\xE5", {12, 0, 254, 6, 0x00030004, 0x00FFFFFF, 235}));
    // 16 header bytes, 4 face bytes and 7 bars each with 4 bytes: 16 + 4 + 35 = 55. The six-byte
    // face "Modern" gives 57.
    EXPECT_EQ(song.size(), 55u);
    EXPECT_EQ(kit::writeFontValue(style("Modern", 14, 0, 254, 4, 0, 0x00FFFF00, 254)).size(), 57u);
}
