// The frame's blended background and the scoped GDI objects.
#include <gtest/gtest.h>

#include "platform/kit/render/drawing.h"
#include "platform/kit/render/gdi_handles.h"
#include "platform/kit/render/pictures.h"
#include "tests/kit/render/render_test_support.h"

namespace kit {
namespace {

// The left 100 columns are opaque red and the right 100 opaque blue, so the average keeps alpha
// 0xFF and puts half of 255, rounded to 0x80, into both red and blue: 0xFF800080. The average is
// taken from the picture decoded from the PNG bytes, not from image itself.
TEST(BlendedBackgroundBitmap, AverageFillPictureAndBands) {
    PremultipliedImage image(200, 120);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 200; ++x) image.at(x, y) = x < 100 ? 0xFFFF0000 : 0xFF0000FF;
    const Picture* picture = pictureFromBytes(test::encodeImage(image, L"image/png"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(averageColour(*picture), 0xFF800080u);

    auto background = prepareBlendedBackground(picture, 364, 700);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->GetWidth(), 364u);
    EXPECT_EQ(background->GetHeight(), 700u);
    EXPECT_EQ(background->GetPixelFormat(), PixelFormat32bppPARGB);
    // The same pixels as the platform-free composition.
    EXPECT_EQ(imageFromBitmap(*background).pixels, blendedBackground(image, 364, 700).pixels);

    // A missing picture or a zero width yields no bitmap at all rather than an empty one.
    EXPECT_EQ(prepareBlendedBackground(nullptr, 364, 700), nullptr);
    EXPECT_EQ(prepareBlendedBackground(picture, 0, 700), nullptr);
}

TEST(ScopedGdi, DibSectionSelectedAndRestored) {
    std::uint32_t* bits = nullptr;
    BitmapHandle dib = createSurfaceDib(16, 8, &bits);
    ASSERT_TRUE(dib);
    ASSERT_NE(bits, nullptr);
    MemoryDc dc;
    ASSERT_TRUE(dc);
    // Remembered so the test can show that DcSelection puts back whatever bitmap the DC held
    // before.
    const HGDIOBJ original = GetCurrentObject(dc.get(), OBJ_BITMAP);
    {
        DcSelection selected(dc.get(), dib.get());
        ASSERT_TRUE(selected);
        EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_BITMAP), dib.get());
        Gdiplus::Graphics g(dc.get());
        Gdiplus::SolidBrush brush(Gdiplus::Color(255, 10, 20, 30));
        g.FillRectangle(&brush, 0, 0, 16, 8);
        // Both flushes run before bits is read, so the GDI+ fill has reached the section's memory.
        g.Flush(Gdiplus::FlushIntentionSync);
        GdiFlush();
        // Top-down: the first row in memory is the top of the image.
        EXPECT_EQ(bits[0] & 0x00FFFFFF, 0x000A141Eu);
        // Index 127 = 16 * 8 - 1 is the last pixel of the 16 by 8 section, so the fill covered it
        // all.
        EXPECT_EQ(bits[16 * 8 - 1] & 0x00FFFFFF, 0x000A141Eu);
    }
    EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_BITMAP), original);
    // A zero width makes no DIB and writes null through the out pointer, even though it still held
    // the earlier section's bits.
    EXPECT_FALSE(createSurfaceDib(0, 8, &bits));
    EXPECT_EQ(bits, nullptr);
}

}  // namespace
}  // namespace kit
