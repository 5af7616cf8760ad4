/*
 * Table-driven checks of the timed message box's helpers, run without a window. One test covers
 * the rounding used to centre the box on the screen, and another which result a timeout yields. A
 * third counts the ticks the countdown needs to close. The last two judge the computed layout
 * through expectSoundLayout's containment and overlap rules and check where the close button sits.
 * Each test feeds plain numbers and compares the results.
 */
#include "platform/kit/message_box/box_layout.h"

#include <gtest/gtest.h>

namespace {

using kit::BoxRect;

// The cases fit (screen - extent) / 2 truncated toward zero: (1080 - 121) / 2 = 479.5 gives 479,
// (1920 - 1921) / 2 = -0.5 gives 0, and (1920 - 1923) / 2 = -1.5 gives -1.
TEST(TimedBoxRules, CentredOriginTruncatesTowardZero) {
    struct Case {
        int screen, extent, origin;
    };
    const Case cases[] = {
        {1920, 300, 810}, {1080, 121, 479},  // odd difference: the half pixel is dropped
        {1920, 1920, 0},  {1920, 1921, 0},   // -0.5 truncates to 0, not -1
        {1920, 1923, -1}, {800, 1000, -100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kit::centredOrigin(c.screen, c.extent), c.origin) << c.screen << " " << c.extent;
}

// The default button is returned only when it lies between 1 and the button count. Zero, negative
// or out-of-range defaults, and a box with no buttons, all give -9999.
TEST(TimedBoxRules, TimeoutResultIsTheDefaultButtonOnlyWhenItExists) {
    struct Case {
        int defaultButton;
        std::size_t buttons;
        int result;
    };
    const Case cases[] = {
        {0, 0, -9999}, {1, 0, -9999},  // the program's call: no buttons at all
        {1, 2, 1},     {2, 2, 2},     {3, 2, -9999}, {0, 2, -9999}, {-1, 2, -9999},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kit::timeoutResult(c.defaultButton, c.buttons), c.result) << c.defaultButton << " of " << c.buttons;
}

// The cases fit a step of 1000 ms per tick that closes once less than 1 ms would remain. For
// example, 2500 goes to 1500, then 500, then closes on the third tick; 1001 goes to 1, then closes
// on the second.
TEST(TimedBoxRules, CountdownClosesAtTheTickThatLeavesLessThanOneMillisecond) {
    struct Case {
        std::int64_t timeout;
        int ticksUntilClose;
    };
    const Case cases[] = {{2000, 2}, {1000, 1}, {1, 1}, {1001, 2}, {2500, 3}, {3000, 3}};
    for (const Case& c : cases) {
        std::int64_t left = c.timeout;
        int ticks = 0;
        bool closed = false;
        // The 100-tick cap ends the loop if countdownTick never reports closing.
        while (!closed && ticks < 100) {
            ++ticks;
            closed = kit::countdownTick(left);
            if (!closed) {
                EXPECT_GE(left, 1) << "a countdown below 1 ms would be shown";
            }
        }
        EXPECT_EQ(ticks, c.ticksUntilClose) << c.timeout;
    }
}

// Parts of the box must lie inside it and must not overlap one another.
void expectSoundLayout(const kit::BoxLayout& l, const kit::BoxMetrics& m) {
    // The box is placed at the origin, so every part's rectangle is read in the box's own
    // coordinates.
    BoxRect box{0, 0, l.box.width, l.box.height};
    auto inside = [&](const BoxRect& r) {
        return r.left >= box.left && r.top >= box.top && r.right <= box.right && r.bottom <= box.bottom;
    };
    auto overlap = [](const BoxRect& a, const BoxRect& b) {
        // The overlap test is strict, so rectangles that only share an edge do not count as
        // overlapping.
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    };
    EXPECT_GE(l.box.width, kit::kBoxMinWidth);
    EXPECT_TRUE(inside(l.closeButton));
    EXPECT_TRUE(inside(l.titleText));
    EXPECT_TRUE(inside(l.message));
    EXPECT_EQ(l.closeButton, kit::boxCloseButtonRect(l.box.width));
    EXPECT_FALSE(overlap(l.titleText, l.closeButton));
    EXPECT_LE(l.titleBar.bottom, l.message.top);
    // The message must be at least as wide as its measure, but that measure is capped at
    // kBoxMaxTextWidth, so over-long text does not widen the box without limit.
    EXPECT_GE(l.message.width(), std::min(m.message.width, kit::kBoxMaxTextWidth));
    EXPECT_GE(l.message.height(), m.message.height);
    ASSERT_EQ(l.buttons.size(), m.buttonTexts.size());
    for (std::size_t i = 0; i < l.buttons.size(); ++i) {
        EXPECT_TRUE(inside(l.buttons[i])) << i;
        EXPECT_GE(l.buttons[i].width(), m.buttonTexts[i]) << i;
        EXPECT_FALSE(overlap(l.buttons[i], l.message)) << i;
        if (i > 0) {
            // Buttons run left to right: each one starts at or after the right edge of the one
            // before.
            EXPECT_GE(l.buttons[i].left, l.buttons[i - 1].right) << i;
        }
    }
}

TEST(TimedBoxRules, LayoutKeepsEveryPartInsideAndApart) {
    // Each case gives title size, message size and button text widths. These include an empty box,
    // over-long text, rows that set the width themselves, and a negative width.
    const kit::BoxMetrics cases[] = {
        {{120, 20}, {150, 21}, {}},                       // the program's warning
        {{0, 0}, {0, 0}, {}},                             // nothing to show at all
        {{900, 20}, {2000, 400}, {}},                     // over-long title and message
        {{100, 20}, {100, 21}, {30, 30}},                 // two short buttons: the row sets the width
        {{100, 20}, {100, 21}, {200, 220, 210, 190}},     // a row wider than the minimum
        {{100, 20}, {400, 21}, {-5}},                     // a bogus negative measure
    };
    for (const kit::BoxMetrics& m : cases) {
        SCOPED_TRACE(testing::Message() << "title " << m.title.width << " message " << m.message.width
                                        << " buttons " << m.buttonTexts.size());
        expectSoundLayout(kit::layoutTimedBox(m), m);
    }
}

// For any width, the close button's right edge sits kBoxCloseButtonMargin from the box's right
// side, it is square, and it lies strictly inside the title bar's height.
TEST(TimedBoxRules, CloseButtonIsAtTheRightOfTheTitleBar) {
    for (int width : {kit::kBoxMinWidth, 333, 1000}) {
        BoxRect r = kit::boxCloseButtonRect(width);
        EXPECT_EQ(r.right, width - kit::kBoxCloseButtonMargin);
        EXPECT_GT(r.top, 0);
        EXPECT_LT(r.bottom, kit::kBoxTitleBarHeight);
        EXPECT_EQ(r.width(), r.height());
    }
}

}  // namespace
