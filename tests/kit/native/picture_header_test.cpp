// The size a picture declares, read from its header before anything is
// allocated for it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kit/render/picture_header.h"

namespace kit {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the low `bytes` bytes of v, most significant first; 640 with 2 bytes gives 0x02, 0x80.
void putBigEndian(Bytes& b, std::uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Signature and IHDR (the CRC is not read, so it is left 0).
Bytes pngHeader(std::uint32_t width, std::uint32_t height) {
    // The 8-byte signature, then the first chunk's length 13 and its type; width and height follow
    // at offsets 16 and 20.
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    putBigEndian(b, width, 4);
    putBigEndian(b, height, 4);
    // Bit depth 8, colour type 6, then compression, filter and interlace 0, then four CRC bytes.
    b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return b;
}

// The two-byte length counts itself as well as the payload, hence the +2; a 14-byte payload stores
// 16.
Bytes segment(std::uint8_t marker, Bytes payload) {
    Bytes b = {0xFF, marker};
    putBigEndian(b, static_cast<std::uint32_t>(payload.size() + 2), 2);
    b.insert(b.end(), payload.begin(), payload.end());
    return b;
}

// SOI, the segments given, then whatever follows.
Bytes jpeg(std::initializer_list<Bytes> segments) {
    Bytes b = {0xFF, 0xD8};
    for (const Bytes& s : segments) b.insert(b.end(), s.begin(), s.end());
    return b;
}

// JPEG stores the height before the width, each as two big-endian bytes after the sample
// precision; the rest is component data.
Bytes frame(std::uint8_t marker, std::uint16_t width, std::uint16_t height) {
    return segment(marker, {8, static_cast<std::uint8_t>(height >> 8), static_cast<std::uint8_t>(height),
                            static_cast<std::uint8_t>(width >> 8), static_cast<std::uint8_t>(width), 3, 1, 0x22, 0});
}

TEST(PictureHeader, SizeDeclaredByPngAndJpegHeaders) {
    // A JFIF segment that the reader has to skip by its length to reach the frame.
    const Bytes app0 = segment(0xE0, {'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0});
    const Bytes table = segment(0xC4, Bytes(20, 0));  // a Huffman table, not a frame
    Bytes withFill = jpeg({app0});
    // Extra 0xFF bytes before a marker are padding, which must be passed over rather than read as
    // a marker.
    withFill.insert(withFill.end(), {0xFF, 0xFF});  // fill bytes before a marker
    const Bytes sof = frame(0xC0, 640, 480);
    withFill.insert(withFill.end(), sof.begin(), sof.end());
    struct Case {
        const char* name;
        Bytes bytes;
        std::uint32_t width, height;
    } cases[] = {
        {"PNG of 100000 x 100000", pngHeader(100000, 100000), 100000, 100000},
        {"PNG of 109 x 34", pngHeader(109, 34), 109, 34},
        {"baseline JPEG after JFIF", jpeg({app0, frame(0xC0, 100, 100)}), 100, 100},
        {"progressive JPEG after a Huffman table", jpeg({table, frame(0xC2, 65535, 65535)}), 65535, 65535},
        {"JPEG with fill bytes", withFill, 640, 480},
    };
    // ASSERT stops the test at the first case with no size, so the two EXPECTs never dereference
    // an empty result.
    for (const Case& c : cases) {
        const auto size = declaredPictureSize(c.bytes);
        ASSERT_TRUE(size.has_value()) << c.name;
        EXPECT_EQ(size->width, c.width) << c.name;
        EXPECT_EQ(size->height, c.height) << c.name;
    }
}

// Reading must give no size when bytes are missing or out of place. 20 PNG bytes end right after
// the width, and a scan segment before any frame rules out the frame that follows it.
TEST(PictureHeader, NothingForOtherBytesOrAHeaderCutShort) {
    const Bytes png = pngHeader(100, 100);
    // The frame segment is 13 bytes, so cutting the last 6 keeps the height but drops the width
    // and component data.
    const Bytes whole = jpeg({frame(0xC0, 100, 100)});
    Bytes chunkNotFirst = png;
    // Bytes 12 to 15 hold the first chunk's type. Renaming it keeps the length and dimensions in
    // place, so only the type check can reject it.
    chunkNotFirst[12] = 'I', chunkNotFirst[13] = 'D', chunkNotFirst[14] = 'A', chunkNotFirst[15] = 'T';
    struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"BMP", {'B', 'M', 0x36, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0, 40, 0, 0, 0}},
        {"PNG cut inside IHDR", Bytes(png.begin(), png.begin() + 20)},
        {"PNG whose first chunk is not IHDR", chunkNotFirst},
        {"JPEG cut inside its frame header", Bytes(whole.begin(), whole.end() - 6)},
        {"JPEG whose scan comes before any frame", jpeg({segment(0xDA, Bytes(10, 0)), frame(0xC0, 9, 9)})},
        {"JPEG with a segment length below 2", {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x01, 0xFF, 0xC0}},
        {"JPEG with no marker where one belongs", {0xFF, 0xD8, 0x12, 0x34, 0x56, 0x78}},
    };
    // Every case has to yield an empty optional.
    for (const Case& c : cases) EXPECT_FALSE(declaredPictureSize(c.bytes).has_value()) << c.name;
}

}  // namespace
}  // namespace kit
