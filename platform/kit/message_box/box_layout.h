#pragma once
// Geometry and result rules of the timed message box, Windows-free so they
// are tested natively. The Windows side measures the texts and hands the
// sizes in; everything here is plain arithmetic on them.
#include <cstdint>
#include <vector>

namespace kit {

struct BoxRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool operator==(const BoxRect&) const = default;
};

struct BoxSize {
    int width = 0, height = 0;
};

constexpr int kBoxTitleBarHeight = 32;
constexpr int kBoxCloseButtonSize = 24;
constexpr int kBoxCloseButtonMargin = 6;
constexpr int kBoxPadding = 20;
constexpr int kBoxMinWidth = 280;
// Longer messages wrap at this width; the title is cut with an ellipsis.
constexpr int kBoxMaxTextWidth = 520;
constexpr int kBoxMinMessageHeight = 20;
constexpr int kBoxButtonHeight = 28;
constexpr int kBoxButtonMinWidth = 80;
constexpr int kBoxButtonTextPadding = 16;
constexpr int kBoxButtonGap = 10;

// Measured text extents, in pixels.
struct BoxMetrics {
    BoxSize title;                 // the countdown title as first shown
    BoxSize message;               // the message, wrapped at kBoxMaxTextWidth
    std::vector<int> buttonTexts;  // width of each button's first caption
};

struct BoxLayout {
    BoxSize box;
    BoxRect titleBar;
    BoxRect titleText;
    BoxRect closeButton;
    BoxRect message;
    std::vector<BoxRect> buttons;  // button n is buttons[n - 1]
};

// The close button sits at the right of the title bar, so it depends on the
// box's width alone; a tester outside the process finds it from that.
BoxRect boxCloseButtonRect(int boxWidth);

BoxLayout layoutTimedBox(const BoxMetrics& metrics);

// Origin that centres an extent on the screen: (screen - extent) / 2,
// truncated toward zero, also when the extent is larger than the screen.
int centredOrigin(int screenExtent, int extent);

// What the box returns when its time runs out: the default button's number
// when it names one of the buttons, otherwise -9999.
constexpr int kNoDefaultButtonResult = -9999;
int timeoutResult(int defaultButton, std::size_t buttonCount);

// One tick of the box's one-second clock. True when less than 1 ms is left
// afterwards: the box closes instead of showing a countdown of 0.
constexpr int kBoxTickMilliseconds = 1000;
inline bool countdownTick(std::int64_t& millisecondsLeft) {
    millisecondsLeft -= kBoxTickMilliseconds;
    return millisecondsLeft < 1;
}

}  // namespace kit
