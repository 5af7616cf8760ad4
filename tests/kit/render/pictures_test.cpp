// Decoding pictures and sharing them by imageHash.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/kit/format/image_hash.h"
#include "platform/kit/format/skin.h"
#include "platform/kit/render/drawing.h"
#include "platform/kit/render/pictures.h"
#include "tests/kit/render/render_test_support.h"

namespace kit {
namespace {

// Reads the whole file one byte at a time from SKIN_DIR and returns an empty vector when the file
// cannot be opened, so callers check for emptiness rather than getting an error.
std::vector<std::uint8_t> skinFile(const char* name) {
    std::vector<std::uint8_t> bytes;
    if (FILE* f = std::fopen((std::string(SKIN_DIR) + "/" + name).c_str(), "rb")) {
        for (int c; (c = std::fgetc(f)) != EOF;) bytes.push_back(static_cast<std::uint8_t>(c));
        std::fclose(f);
    }
    return bytes;
}

class Pictures : public ::testing::Test {
protected:
    // Both hooks empty the process-wide picture cache, so the pointer comparisons in each test
    // start from nothing and no picture from an earlier test can satisfy a lookup.
    void SetUp() override { releaseAllPictures(); }
    void TearDown() override { releaseAllPictures(); }
    // Stays empty if the skin file is missing; the first test asserts that it is not.
    const std::vector<std::uint8_t> png = skinFile("button_normal.png");
};

// Known pixels of committed skin images, read beforehand with a PNG decoder
// other than the kit's and premultiplied (a translucent pixel shows whether
// the colour was scaled by its alpha).
TEST_F(Pictures, DecodedOnceToPremultipliedPixelsOfTheImage) {
    ASSERT_FALSE(png.empty());
    const Picture* picture = pictureFromBytes(png);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 109);
    EXPECT_EQ(picture->height, 34);
    EXPECT_EQ(picture->hash, imageHash(png));
    // Because the picture's GDI+ bitmap is already premultiplied ARGB, reading it back through
    // imageFromBitmap must give exactly the cached pixels, and both averages must agree.
    EXPECT_EQ(picture->bitmap->GetPixelFormat(), PixelFormat32bppPARGB);
    const PremultipliedImage pixels = imageFromBitmap(*picture->bitmap);
    EXPECT_EQ(pixels.pixels, picture->pixels.pixels);
    EXPECT_EQ(averageColour(*picture), averageColour(pixels));

    // A failed decode becomes an empty image, so the width assertion below fails instead of a null
    // pointer being dereferenced.
    const PremultipliedImage hover = [] {
        const Picture* p = pictureFromBytes(skinFile("minimize_hover.png"));
        return p ? p->pixels : PremultipliedImage{};
    }();
    ASSERT_EQ(hover.width, 27);
    struct Known { const PremultipliedImage* image; int x, y; std::uint32_t argb; };
    const Known known[] = {
        {&pixels, 0, 0, 0x00000000},    {&pixels, 1, 1, 0xFFF4F5F7},  {&pixels, 54, 0, 0xFFBFC6D0},
        {&pixels, 54, 17, 0xFFF0F2F6},  {&pixels, 54, 33, 0xFFB2BBC8}, {&pixels, 0, 17, 0xFFB8C1CC},
        {&pixels, 108, 33, 0x170D0E10},  // straight (141, 154, 172) at alpha 23
        {&hover, 13, 5, 0xB2B2B2B2},     // white at alpha 178
        {&hover, 2, 1, 0x1C1C1C1C},      {&hover, 13, 14, 0xFF1C2838},
    };
    // Each of the four channels is compared on its own with a tolerance of 1, since decoders can
    // round the premultiplication differently by one step.
    for (const Known& k : known) {
        const std::uint32_t got = k.image->at(k.x, k.y);
        for (int shift : {24, 16, 8, 0})
            EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF), static_cast<int>((k.argb >> shift) & 0xFF), 1)
                << (k.image == &hover ? "minimize_hover " : "button_normal ") << k.x << "," << k.y << " shift "
                << shift << ": " << std::hex << got;
    }
}

// Equal pointers show that the cache is keyed by content, not by buffer address, and that hash
// lookup and both material sources reach the same entry.
TEST_F(Pictures, SameBytesOrHashReferenceGiveTheSameObject) {
    const Picture* first = pictureFromBytes(png);
    ASSERT_NE(first, nullptr);
    const std::vector<std::uint8_t> copy = png;  // equal bytes elsewhere in memory
    EXPECT_EQ(pictureFromBytes(copy), first);
    EXPECT_EQ(pictureByHash(imageHash(png)), first);

    SkinMaterial byImage;
    byImage.source = SkinMaterial::Source::Image;
    byImage.image = png;
    SkinMaterial byHash;  // the disabled state's material: a hash and a record
    byHash.source = SkinMaterial::Source::HashReference;
    byHash.hashReference = imageHash(png);
    // The directory given here is made up; for image and hash-reference sources the result must
    // still be the shared picture.
    EXPECT_EQ(pictureForMaterial(byImage, "C:\\nowhere"), first);
    EXPECT_EQ(pictureForMaterial(byHash, "C:\\nowhere"), first);

    // A different image is a different picture.
    const auto other = test::encodeImage(test::buttonImage(27, 22, 3), L"image/png");
    const Picture* second = pictureFromBytes(other);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->width, 27);
}

// The first two bytes are the JPEG start-of-image marker, which confirms that the encoder really
// produced JPEG. JPEG carries no alpha, so the average colour must be opaque.
TEST_F(Pictures, JpegDecodes) {
    PremultipliedImage icon(100, 100, 0xFF3060A0);
    const auto jpeg = test::encodeImage(icon, L"image/jpeg");
    ASSERT_GT(jpeg.size(), 2u);
    ASSERT_EQ(jpeg[0], 0xFF);
    ASSERT_EQ(jpeg[1], 0xD8);
    const Picture* picture = pictureFromBytes(jpeg);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 100);
    EXPECT_EQ(picture->height, 100);
    EXPECT_EQ(pixelAlpha(picture->average), 255u);
}

// Each input is asked for twice, so a failed decode cannot come back as a picture on a later call,
// and no picture may be registered under the hash of those bytes.
TEST_F(Pictures, WhatDoesNotDecodeGivesNull) {
    std::vector<std::uint8_t> truncated(png.begin(), png.begin() + 40);
    std::vector<std::uint8_t> junk(300, 0x5A);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {{"empty", {}}, {"junk", junk}, {"truncated PNG", truncated}, {"one byte", {0x89}}};
    for (const Case& c : cases) {
        EXPECT_EQ(pictureFromBytes(c.bytes), nullptr) << c.name;
        EXPECT_EQ(pictureFromBytes(c.bytes), nullptr) << c.name << " (asked again)";
        if (!c.bytes.empty()) {
            EXPECT_EQ(pictureByHash(imageHash(c.bytes)), nullptr) << c.name;
        }
    }
    // A hash that no decoded picture has.
    EXPECT_EQ(pictureByHash(0x12345678), nullptr);
    // A default-constructed material finds no picture.
    EXPECT_EQ(pictureForMaterial(SkinMaterial{}, "C:\\"), nullptr);
}

// A PNG chunk with its CRC, which decoders check.
void appendChunk(std::vector<std::uint8_t>& png, const char* type, std::vector<std::uint8_t> data) {
    // Appends a 32-bit value to the chunk stream, most significant byte first, as PNG lays out its
    // lengths and CRCs.
    auto bigEndian = [&](std::uint32_t v) {
        for (int shift : {24, 16, 8, 0}) png.push_back(static_cast<std::uint8_t>(v >> shift));
    };
    // The length field counts only the data, not the type or the CRC.
    bigEndian(static_cast<std::uint32_t>(data.size()));
    // The CRC covers the four type bytes followed by the data, but not the length.
    std::vector<std::uint8_t> covered(type, type + 4);
    covered.insert(covered.end(), data.begin(), data.end());
    // A bitwise CRC-32: start with all bits set, fold in each byte, shift eight times per byte,
    // and store the complement.
    std::uint32_t crc = 0xFFFFFFFF;
    for (std::uint8_t byte : covered) {
        crc ^= byte;
        for (int k = 0; k < 8; ++k) crc = crc >> 1 ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    png.insert(png.end(), covered.begin(), covered.end());
    bigEndian(~crc);
}

// A picture beyond the pixel cap is one that does not decode, before any
// memory is taken for its pixels: a header declaring 100000 x 100000, and a
// real image one row over 4096 x 4096 (which the system decoder would decode).
TEST_F(Pictures, PictureDeclaringTooManyPixelsDoesNotDecode) {
    // A hand-built PNG with a signature, an IHDR that declares the huge size, a tiny IDAT and an
    // IEND. It lets the header alone trigger the cap check.
    const std::vector<std::uint8_t> huge = [] {
        std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        appendChunk(png, "IHDR", {0x00, 0x01, 0x86, 0xA0, 0x00, 0x01, 0x86, 0xA0, 8, 6, 0, 0, 0});  // 100000 x 100000
        appendChunk(png, "IDAT", {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
        appendChunk(png, "IEND", {});
        return png;
    }();
    // One row over 4096 x 4096, while the 4096 x 4096 image further down must decode. The cap
    // therefore sits between those two pixel counts.
    const auto overCap = test::encodeImage(PremultipliedImage(4096, 4097, 0xFF808080), L"image/png");
    ASSERT_FALSE(overCap.empty());
    for (const std::vector<std::uint8_t>* bytes : {&huge, &overCap}) {
        const Picture* picture = nullptr;
        // Rejection must be a null result, not an exception, for both the header-only and the real
        // oversized image.
        EXPECT_NO_THROW(picture = pictureFromBytes(*bytes));
        EXPECT_EQ(picture, nullptr) << bytes->size() << " bytes";
    }
    SkinMaterial material;
    material.source = SkinMaterial::Source::Image;
    material.image = huge;
    EXPECT_EQ(pictureForMaterial(material, "C:\\"), nullptr) << "no image for that state";
    const auto withinCap = test::encodeImage(PremultipliedImage(4096, 4096, 0xFF808080), L"image/png");
    const Picture* largest = pictureFromBytes(withinCap);
    ASSERT_NE(largest, nullptr);
    EXPECT_EQ(largest->height, 4096);
}

TEST_F(Pictures, BytesSharingAHashWithALoadedPictureAreNotTakenForIt) {
    // Bump the first signature byte and lower the second by 31: hash * 31 + b
    // is unchanged, the signature is broken.
    std::vector<std::uint8_t> forged = png;
    forged[0] += 1;
    forged[1] -= 31;
    ASSERT_EQ(imageHash(forged), imageHash(png));
    ASSERT_NE(forged, png);

    const Picture* real = pictureFromBytes(png);
    ASSERT_NE(real, nullptr);
    // The cache must not hand back the real picture just because the hash matches; the forged
    // bytes have to decode on their own, and they don't.
    EXPECT_EQ(pictureFromBytes(forged), nullptr);
    EXPECT_EQ(pictureByHash(imageHash(png)), real);

    // And in the other order: the undecodable bytes do not block the real ones.
    releaseAllPictures();
    EXPECT_EQ(pictureFromBytes(forged), nullptr);
    const Picture* later = pictureFromBytes(png);
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(pictureByHash(imageHash(png)), later);
}

TEST_F(Pictures, FileNamedUnderTheRunDirectory) {
    char temp[MAX_PATH] = {};
    ASSERT_GT(GetTempPathA(MAX_PATH, temp), 0u);
    std::string dir = temp;
    if (!dir.empty() && dir.back() == '\\') dir.pop_back();  // the run directory has no trailing backslash
    // The name begins with a backslash and is joined straight onto the directory, here and in the
    // material below.
    const std::string name = "\\qv_render_picture_" + std::to_string(GetCurrentProcessId()) + ".png";
    {
        FILE* f = std::fopen((dir + name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(png.data(), 1, png.size(), f);
        std::fclose(f);
    }
    SkinMaterial material;
    material.source = SkinMaterial::Source::File;
    material.fileName = name;
    const Picture* picture = pictureForMaterial(material, dir);
    // The file is deleted before the assertions so that a failing ASSERT, which returns from the
    // test, still leaves no file behind. The decoded picture must outlive the file.
    DeleteFileA((dir + name).c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture, pictureFromBytes(png));  // shared with the same bytes

    // A file that does not exist and an empty file name both give null.
    material.fileName = "\\qv_no_such_picture.png";
    EXPECT_EQ(pictureForMaterial(material, dir), nullptr);
    material.fileName.clear();
    EXPECT_EQ(pictureForMaterial(material, dir), nullptr);
}

// After release the hash no longer resolves, and decoding the same bytes registers a picture under
// it again.
TEST_F(Pictures, ReleaseForgetsEveryPicture) {
    ASSERT_NE(pictureFromBytes(png), nullptr);
    releaseAllPictures();
    EXPECT_EQ(pictureByHash(imageHash(png)), nullptr);
    const Picture* again = pictureFromBytes(png);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(pictureByHash(imageHash(png)), again);
}

}  // namespace
}  // namespace kit
