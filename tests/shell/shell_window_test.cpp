// Building a window from a stored layout, delivering control events and
// property access, in process, against a real window under Wine.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>

#include "platform/shell/control_properties.h"
#include "platform/shell/layout_table.h"
#include "platform/shell/runtime.h"
#include "platform/shell/window_builder.h"
#include "tests/shell/test_layouts.h"

namespace {

using namespace testlayouts;
using Log = std::vector<std::string>;

// Dispatches whatever is queued for this thread and returns as soon as the queue is empty. Posted
// messages from building or destroying the window are therefore handled before a test reads the
// log.
void pumpMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

// Each test gets a freshly built sample window. SetUp clears the shared log, installs the layout,
// starts the runtime and opens window 77, and TearDown destroys it again.
class ShellWindow : public ::testing::Test {
protected:
    void SetUp() override {
        eventLog().clear();
        installLayouts({sampleLayout()});
        initRuntime();
        loadStartupWindow(kWindowId);
        pumpMessages();
    }
    void TearDown() override {
        if (HWND w = window()) DestroyWindow(w);
        pumpMessages();
    }
    // Returns null when layout 77 is not loaded; TearDown depends on this before it calls
    // DestroyWindow.
    static HWND window() {
        LiveLayout* l = findLayout(kWindowId);
        return l ? l->records.front().liveWindow() : nullptr;
    }
    // Dereferences the layout and the record without checking them, so it works only while the
    // window is built and the id exists.
    static HWND controlWindow(std::uint32_t id) { return findRecord(*findLayout(kWindowId), id)->liveWindow(); }
    // Mouse input goes to the main window in its client coordinates, because the kit buttons' own
    // native windows are hidden. MK_LBUTTON is sent as held on every message except the release.
    static void mouse(UINT msg, int x, int y) {
        SendMessageA(window(), msg, msg == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
    }
    // The points fall inside the buttons: kAx = 60 lies within A (10 to 114), kBx = 180 within B
    // (130 to 234), and kY = 73 within 60 to 86.
    static constexpr int kAx = kButtonALeft + 50, kBx = kButtonBLeft + 50, kY = kButtonTop + 13;
};

// The raiser's event is refused while the build runs. The created event runs while the window is
// still hidden, and moved and resized run once each.
TEST_F(ShellWindow, CreatedRunsHiddenThenMovedAndResizedOnceEachAndHeldEventsNeverArrive) {
    EXPECT_EQ(eventLog(), (Log{"raise during build ran=0", "created visible=0", "moved", "resized"}));
    EXPECT_TRUE(IsWindowVisible(window()));
    pumpMessages();
    EXPECT_EQ(eventLog().size(), 4u) << "an event dropped during the build is not delivered later";
}

// Worked example on a 1920x1080 screen: left = (1920-380)/2 = 770, and top = (1080-747)/2 = 166.5,
// which integer division truncates to 166.
TEST_F(ShellWindow, OpensCentredAtTheStoredSize) {
    RECT r;
    GetWindowRect(window(), &r);
    EXPECT_EQ(r.left, (GetSystemMetrics(SM_CXSCREEN) - 380) / 2);
    EXPECT_EQ(r.top, (GetSystemMetrics(SM_CYSCREEN) - 747) / 2);
    EXPECT_EQ(r.right - r.left, 380);
    EXPECT_EQ(r.bottom - r.top, 747);
    if (GetSystemMetrics(SM_CXSCREEN) == 1920 && GetSystemMetrics(SM_CYSCREEN) == 1080) {
        EXPECT_EQ(r.left, 770);
        EXPECT_EQ(r.top, 166);
    }
}

TEST_F(ShellWindow, ControlsAreStackedInStoredOrderFirstOnTop) {
    std::vector<HWND> expected;
    for (std::uint32_t id : {kLabel, kButtonA, kButtonB, kRaiser}) expected.push_back(controlWindow(id));
    std::vector<HWND> actual;
    // GW_CHILD returns the topmost child and GW_HWNDNEXT walks downward, so this list runs from
    // the top of the z-order to the bottom.
    for (HWND c = GetWindow(window(), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) actual.push_back(c);
    EXPECT_EQ(actual, expected);
    // Kit controls present themselves: their native windows stay hidden.
    EXPECT_FALSE(IsWindowVisible(controlWindow(kButtonA)));
    EXPECT_TRUE(IsWindowVisible(controlWindow(kRaiser)));
}

// A click counts only when press and release land on the same button. In the double-click case the
// second press arrives as WM_LBUTTONDBLCLK and must not add a second click; x = 5000 lies outside
// the window.
TEST_F(ShellWindow, AClickNeedsPressAndReleaseOnTheSameButton) {
    struct Case { const char* what; std::vector<std::tuple<UINT, int>> steps; Log clicks; };
    const Case cases[] = {
        {"press A, release B", {{WM_LBUTTONDOWN, kAx}, {WM_LBUTTONUP, kBx}}, {}},
        {"press and release B", {{WM_LBUTTONDOWN, kBx}, {WM_LBUTTONUP, kBx}}, {"click 3"}},
        {"double click A", {{WM_LBUTTONDOWN, kAx}, {WM_LBUTTONUP, kAx}, {WM_LBUTTONDBLCLK, kAx}, {WM_LBUTTONUP, kAx}},
         {"click 2"}},
        {"press A, release outside", {{WM_LBUTTONDOWN, kAx}, {WM_LBUTTONUP, 5000}}, {}},
    };
    for (const Case& c : cases) {
        eventLog().clear();
        for (auto [msg, x] : c.steps) mouse(msg, x, kY);
        EXPECT_EQ(eventLog(), c.clicks) << c.what;
    }
}

TEST_F(ShellWindow, NoKeyClicksAButton) {
    eventLog().clear();
    SetFocus(window());
    for (WPARAM key : {VK_SPACE, VK_RETURN}) {
        SendMessageA(window(), WM_KEYDOWN, key, 0);
        SendMessageA(window(), WM_CHAR, key, 0);
        SendMessageA(window(), WM_KEYUP, key, 0);
    }
    pumpMessages();
    EXPECT_TRUE(eventLog().empty());
}

// Property index 8 reads as Text here. Each read allocates a text that the caller releases with
// freeText, and writing a null text makes later reads return null.
TEST_F(ShellWindow, TextPropertiesGiveNewTextsAndAbsentReadsBackAbsent) {
    OwnedPropertyValue first = readControlProperty(kWindowId, kButtonA, 8, -1);
    OwnedPropertyValue second = readControlProperty(kWindowId, kButtonA, 8, -1);
    ASSERT_EQ(first.type, ValueType::Text);
    ASSERT_NE(first.text, nullptr);
    EXPECT_NE(first.text, second.text) << "each read gives a text of its own";
    freeText(first.text);
    EXPECT_STREQ(second.text, "A");
    freeText(second.text);

    writeControlProperty(kWindowId, kLabel, 8, -1, PropertyValue::ofText("\xD2\xD1\xB8\xB4\xD6\xC6"));  // 已复制
    Text shown = readControlProperty(kWindowId, kLabel, 8, -1).text;
    EXPECT_STREQ(shown, "\xD2\xD1\xB8\xB4\xD6\xC6");
    freeText(shown);
    char mirrored[64] = {};
    GetWindowTextA(controlWindow(kLabel), mirrored, sizeof mirrored);
    EXPECT_STREQ(mirrored, "\xD2\xD1\xB8\xB4\xD6\xC6") << "the hidden native window mirrors the text";

    writeControlProperty(kWindowId, kLabel, 8, -1, PropertyValue::ofText(nullptr));
    EXPECT_EQ(readControlProperty(kWindowId, kLabel, 8, -1).text, nullptr);
}

// Indices 0 to 3 must equal the button's stored left, top, width and height, and the empty tag at
// index 4 must read back as null.
TEST_F(ShellWindow, CommonPropertiesComeFromThePlaceInTheWindow) {
    const std::pair<int, std::int64_t> expected[] = {{0, kButtonALeft}, {1, kButtonTop}, {2, kButtonWidth},
                                                    {3, kButtonHeight}, {5, 1}, {6, 0}};
    for (auto [index, value] : expected)
        EXPECT_EQ(readControlProperty(kWindowId, kButtonA, index, -1).number, value) << "index " << index;
    EXPECT_EQ(readControlProperty(kWindowId, kButtonA, 4, -1).text, nullptr) << "an empty tag reads absent";
}

}  // namespace
