/*
 * Sets up GDI+ support for the renderer tests. A global test environment starts GDI+ once for the
 * whole test binary, and before shutting it down it empties the picture and text-style caches.
 * encodeImage looks up the GDI+ encoder for a MIME type, turns a premultiplied image into a
 * bitmap, saves it to an in-memory stream and copies the bytes out. buttonImage paints a
 * nine-region image from fixed colours, and Surface pairs a drawing bitmap with a Graphics whose
 * output is read back through pixels().
 */
#include "tests/kit/render/render_test_support.h"

#include <shlwapi.h>

#include <gtest/gtest.h>

#include <cstring>

#include "platform/kit/render/drawing.h"
#include "platform/kit/render/gdi_handles.h"
#include "platform/kit/render/pictures.h"
#include "platform/kit/render/text_render.h"

namespace kit::test {
namespace {

class GdiplusEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        Gdiplus::GdiplusStartupInput input;
        ASSERT_EQ(Gdiplus::GdiplusStartup(&token_, &input, nullptr), Gdiplus::Ok);
    }
    void TearDown() override {
        // Cached pictures hold GDI+ bitmaps, so the caches are released while GDI+ is still
        // running.
        releaseAllPictures();
        releaseAllTextStyles();
        Gdiplus::GdiplusShutdown(token_);
    }
private:
    ULONG_PTR token_ = 0;
};

// Registered during static initialisation; Google Test takes ownership of the environment and
// calls its SetUp before any test runs.
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new GdiplusEnvironment);

// Uses the GDI+ two-call pattern: first get the count and byte size, then fill a raw buffer that
// holds the codec array and the strings it points into. Returns false when no encoder has that
// MIME type.
bool encoderFor(const wchar_t* mimeType, CLSID* clsid) {
    UINT count = 0, size = 0;
    if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0) return false;
    std::vector<std::uint8_t> buffer(size);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (Gdiplus::GetImageEncoders(count, size, codecs) != Gdiplus::Ok) return false;
    for (UINT i = 0; i < count; ++i) {
        if (std::wcscmp(codecs[i].MimeType, mimeType) == 0) {
            *clsid = codecs[i].Clsid;
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<std::uint8_t> encodeImage(const PremultipliedImage& image, const wchar_t* mimeType) {
    CLSID clsid;
    if (!encoderFor(mimeType, &clsid)) return {};
    auto bitmap = bitmapFromImage(image);
    if (!bitmap) return {};
    // An empty, growable memory stream that the bitmap is saved into.
    ComRef<IStream> stream(SHCreateMemStream(nullptr, 0));
    if (!stream || bitmap->Save(stream.get(), &clsid, nullptr) != Gdiplus::Ok) return {};
    STATSTG stat = {};
    if (FAILED(stream.get()->Stat(&stat, STATFLAG_NONAME))) return {};
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stat.cbSize.QuadPart));
    LARGE_INTEGER start = {};
    ULONG got = 0;
    // Saving leaves the stream position at the end, so it is moved back to the start before
    // reading. A short read gives an empty result.
    stream.get()->Seek(start, STREAM_SEEK_SET, nullptr);
    if (FAILED(stream.get()->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &got)) || got != bytes.size())
        return {};
    return bytes;
}

PremultipliedImage buttonImage(int width, int height, int m) {
    using C = ButtonImageColours;
    PremultipliedImage image(width, height);
    for (int y = 0; y < height; ++y) {
        // Picks the band: rows 0 to m-1 are 0, the last m rows are 2, and the rest are 1. With
        // height 34 and m 5, rows 0–4 map to 0, rows 29–33 to 2, and rows 5–28 to 1.
        const int row = y < m ? 0 : y >= height - m ? 2 : 1;
        for (int x = 0; x < width; ++x) {
            const int col = x < m ? 0 : x >= width - m ? 2 : 1;
            static constexpr std::uint32_t grid[3][3] = {{C::topLeft, C::top, C::topRight},
                                                         {C::left, C::centre, C::right},
                                                         {C::bottomLeft, C::bottom, C::bottomRight}};
            image.at(x, y) = grid[row][col];
        }
    }
    return image;
}

// A Graphics is created only if the bitmap was made; pixels() dereferences both.
Surface::Surface(int width, int height) : bitmap(newSurfaceBitmap(width, height)) {
    if (bitmap) graphics = std::make_unique<Gdiplus::Graphics>(bitmap.get());
}

PremultipliedImage Surface::pixels() {
    // A synchronous flush makes all queued drawing reach the bitmap before its pixels are copied.
    graphics->Flush(Gdiplus::FlushIntentionSync);
    return imageFromBitmap(*bitmap);
}

}  // namespace kit::test
