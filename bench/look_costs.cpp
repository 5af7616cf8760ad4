// What the look costs under this system, printed as a note for the
// performance page (medians of 51): a button's state change and a repaint of
// the whole window, each with its UpdateLayeredWindow, against one
// UpdateLayeredWindow of a prepared surface of the window's size. Nothing here asserts a time.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "panel/main_window_layout.h"
#include "platform/kit/kit_host.h"
#include "platform/kit/render/gdi_handles.h"
#include "tests/kit/look/look_test_support.h"
#include "tests/support/median_time.h"

namespace {

// One push of a prepared 32-bit surface to a layered window of that size.
double bareUpdateLayeredWindow(int w, int h) {
    HWND window = CreateWindowExA(WS_EX_LAYERED, "STATIC", "", WS_POPUP, 0, 0, w, h, nullptr, nullptr, nullptr, nullptr);
    std::uint32_t* bits = nullptr;
    kit::MemoryDc dc;
    kit::BitmapHandle bitmap = kit::createSurfaceDib(w, h, &bits);
    std::fill_n(bits, w * h, 0xFFE0E8F0u);
    kit::DcSelection selection(dc.get(), bitmap.get());
    ShowWindow(window, SW_SHOWNOACTIVATE);
    SIZE size{w, h};
    POINT origin{0, 0};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    const double ms = medianMs(51, [&] {
        UpdateLayeredWindow(window, nullptr, nullptr, &size, dc.get(), &origin, 0, &blend, ULW_ALPHA);
    });
    DestroyWindow(window);
    return ms;
}

TEST(LookCosts, Print) {
    HWND window = looktest::showLayout(mainWindowLayout(SKIN_DIR));
    ASSERT_TRUE(window);
    const double bare = bareUpdateLayeredWindow(380, 747);

    // Enter and leave 按钮EX1 in turn: every message is one state change.
    bool inside = false;
    const double stateChange = medianMs(51, [&] {
        inside = !inside;
        looktest::mouse(window, WM_MOUSEMOVE, inside ? 64 : 300, inside ? 85 : 22);
    });
    kit::KitHost* host = kit::KitHost::forWindow(window);
    const double whole = medianMs(51, [&] { host->repaintAll(); });

    std::printf("NOTE look costs, warm, medians of 51, ms: one UpdateLayeredWindow of 380x747 %.2f | button state change %.2f | whole repaint %.2f\n",
                bare, stateChange, whole);
    looktest::closeWindow(window);
}

}  // namespace
