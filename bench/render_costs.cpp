// What drawing costs on this machine, printed as a note for the performance
// page: a repaint of the fifty buttons (nine-grid + caption) with captions
// drawn anew and with prepared ones, the glow alone, and the frame's
// background. Nothing here
// asserts a time.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/kit/format/skin.h"
#include "platform/kit/render/drawing.h"
#include "platform/kit/render/pictures.h"
#include "platform/kit/render/text_render.h"
#include "tests/kit/render/render_test_support.h"
#include "tests/support/median_time.h"

namespace kit {
namespace {


// Each medianMs call runs its lambda the given number of times and yields the median in
// milliseconds; only the two picture decodes are checked, so slow drawing never fails the test.
TEST(RenderCosts, Print) {
    const Picture* button = pictureFromBytes(test::encodeImage(test::buttonImage(), L"image/png"));
    ASSERT_NE(button, nullptr);
    MaterialInfo info;
    // Equal 5-pixel margins on all four sides of the nine-grid, the same 5 used as the caption
    // inset below.
    info.marginLeft = info.marginTop = info.marginRight = info.marginBottom = 5;
    FontValue font;
    font.face = "\xCB\xCE\xCC\xE5";  // 宋体
    const TextStyle& style = textStyleFor(font, 0);
    std::vector<std::string> captions;
    for (int i = 0; i < 50; ++i) captions.push_back("\xB6\xC1\xC5\xE4\xD6\xC3\xCF\xEE" + std::to_string(i));  // 读配置项

    test::Surface surface(380, 747);
    // Three columns 120 px apart and rows 38 px apart from y 80: i = 7 gives column 1, row 2, so x
    // 130, y 156; i = 49 reaches y 688, ending at 714 inside the 747-high surface.
    auto place = [](int i) { return PixelRect{10 + (i % 3) * 120, 80 + (i / 3) * 38, 104, 26}; };

    const double grids = medianMs(15, [&] {
        for (int i = 0; i < 50; ++i) drawNineGrid(*surface.graphics, button, info, place(i));
    });
    const double drawnAnew = medianMs(5, [&] {
        for (int i = 0; i < 50; ++i) {
            const PixelRect r = place(i);
            // The caption box is the 104x26 button less 5 px on each side: 94x16 at x + 5, y + 5.
            drawText(*surface.graphics, captions[i], style, {r.x + 5, r.y + 5, 94, 16}, {});
        }
    });
    std::vector<PreparedText> prepared(50);
    const double preparing = medianMs(1, [&] {
        for (int i = 0; i < 50; ++i) prepared[i].prepare(captions[i], style, 94, 16, {});
    });
    // Relies on the preparing run above having filled all fifty entries; these draws reuse that
    // work.
    const double preparedDraws = medianMs(15, [&] {
        for (int i = 0; i < 50; ++i) prepared[i].draw(*surface.graphics, place(i).x + 5, place(i).y + 5);
    });
    const double oneState = medianMs(51, [&] {
        drawNineGrid(*surface.graphics, button, info, place(7));
        prepared[7].draw(*surface.graphics, place(7).x + 5, place(7).y + 5);
        // Flushing synchronously keeps queued GDI+ work inside the timed repaint.
        surface.graphics->Flush(Gdiplus::FlushIntentionSync);
    });
    PremultipliedImage halo(94, 16, 0);
    // Every second pixel from x 10 to 78 on row 8, 35 in all, gives the blur spots to spread.
    for (int x = 10; x < 80; x += 2) halo.at(x, 8) = 0xEBEBEBEB;
    const double blur = medianMs(51, [&] { (void)blurByScaling(halo, 4); });
    const Picture* bgPicture = pictureFromBytes(test::encodeImage(test::buttonImage(300, 200, 8), L"image/png"));
    ASSERT_NE(bgPicture, nullptr);
    const double background = medianMs(5, [&] { (void)prepareBlendedBackground(bgPicture, 364, 712); });

    std::printf("NOTE render costs, warm, medians, ms: 50 nine-grids %.2f | 50 glow captions drawn anew %.2f | preparing 50 %.2f | "
                "50 prepared draws %.2f | one button state (grid + prepared caption) %.3f | "
                "blur of 94x16 %.3f | 364x712 background %.2f\n",
                grids, drawnAnew, preparing, preparedDraws, oneState, blur, background);
    // Only these two figures become test properties; the rest appear only in the NOTE line.
    RecordProperty("fifty_nine_grids_ms", std::to_string(grids));
    RecordProperty("fifty_prepared_draws_ms", std::to_string(preparedDraws));
}

}  // namespace
}  // namespace kit
