// The window's kit host goes with the window. A click handler that destroys
// the window must leave nothing behind that the host's own handling of the
// click still reads; the guarded heap this test links makes such a read fault.
#include <gtest/gtest.h>
#include <windows.h>

#include "tests/kit/look/look_test_support.h"

namespace {

using namespace looktest;

TEST(HostLifetime, ClickHandlerThatDestroysTheWindow) {
    auto button = record(1, "ButtonEx", 20, 20, 104, 26);
    button.bindings = {{0, "destroy window"}};
    const HWND window = showControls({button, record(2, "WindowEx", 0, 0, 60, 60)}, 300, 150);
    ASSERT_TRUE(window);

    mouse(window, WM_MOUSEMOVE, 60, 33);
    mouse(window, WM_LBUTTONDOWN, 60, 33);
    mouse(window, WM_LBUTTONUP, 60, 33);
    pump();
    EXPECT_EQ(clicks(), std::vector<std::string>{"click 1"});
    EXPECT_FALSE(IsWindow(window));
}

}  // namespace
