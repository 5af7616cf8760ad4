// The cross-fade's stepping: alphas per tick, the old image's alpha, the
// period's lower bound, and what a change during a fade does.
#include <gtest/gtest.h>

#include <vector>

#include "platform/kit/state_fade.h"

namespace kit {
namespace {

// Stored periods 1 and 2 come back as 15, while 0, 3, 15 and -5 pass through usableFadePeriod
// unchanged. A StateFade built with -5 still reports period() 0, so a negative period behaves like
// no fade at all.
TEST(StateFade, PeriodsOneAndTwoAreRaisedToFifteen) {
    const struct { std::int32_t stored, used; } cases[] = {{0, 0}, {1, 15}, {2, 15}, {3, 3}, {15, 15}, {-5, -5}};
    for (const auto& c : cases) EXPECT_EQ(usableFadePeriod(c.stored), c.used) << c.stored;
    EXPECT_EQ(StateFade(-5).period(), 0) << "a negative period fades nothing";
}

// With period 0, change() switches at once: it returns true, sets the timer flag to false because
// nothing needs ticking, and shows the new state at alpha 255. A second change to the same state
// returns false.
TEST(StateFade, WithoutPeriodTheNewStateShowsAtOnce) {
    StateFade fade(0);
    bool timer = true;
    EXPECT_TRUE(fade.change(2, timer));
    EXPECT_FALSE(timer);
    EXPECT_FALSE(fade.running());
    EXPECT_EQ(fade.state(), 2);
    EXPECT_EQ(fade.newAlpha(), 255);
    EXPECT_FALSE(fade.change(2, timer)) << "the same state again changes nothing";
}

// Period 15, from starting state 1 to state 3: each tick adds 35 to the new alpha, and the old
// alpha is 255 minus the new one. After 245, the next step would pass 255, so that tick clamps to
// 255, returns false and ends the fade.
TEST(StateFade, StepsBy35FromZeroUntil255) {
    StateFade fade(15);
    bool timer = false;
    ASSERT_TRUE(fade.change(3, timer));
    EXPECT_TRUE(timer);
    EXPECT_EQ(fade.oldState(), 1);
    EXPECT_EQ(fade.state(), 3);
    // The first pair is taken before any tick, then one pair after each tick that returns true.
    // The final tick to 255 is therefore not in the list, which leaves eight pairs.
    std::vector<std::pair<int, int>> seen{{fade.oldAlpha(), fade.newAlpha()}};
    while (fade.tick()) seen.push_back({fade.oldAlpha(), fade.newAlpha()});
    const std::vector<std::pair<int, int>> expected = {{255, 0},  {220, 35},  {185, 70}, {150, 105},
                                                       {115, 140}, {80, 175}, {45, 210}, {10, 245}};
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(fade.running()) << "the tick that reaches 255 ends the fade";
    EXPECT_EQ(fade.newAlpha(), 255);
    EXPECT_FALSE(fade.tick());
}

// With a stored period of 1, the old image's alpha reads 255 at every sample, from change() until
// the last tick. With 15, by contrast, it falls by 35 a step.
TEST(StateFade, PeriodOneKeepsTheOldImageOpaque) {
    StateFade fade(1);
    bool timer = false;
    fade.change(2, timer);
    do EXPECT_EQ(fade.oldAlpha(), 255);
    while (fade.tick());
}

// Two ticks leave the new alpha at 70 (0, 35, 70). Changing to the state already being faded to
// returns false and keeps that 70. Changing to another state makes state 2 the old one and
// restarts the new alpha from 0 while the fade keeps running.
TEST(StateFade, ChangeToTheCurrentStateDoesNothingAndAnotherRestartsFromZero) {
    StateFade fade(15);
    bool timer = false;
    fade.change(2, timer);
    fade.tick();
    fade.tick();
    EXPECT_FALSE(fade.change(2, timer)) << "the state the fade runs to is the current one";
    EXPECT_EQ(fade.newAlpha(), 70);

    EXPECT_TRUE(fade.change(3, timer));
    // The flag asks the caller to start a timer, so when one is already running it comes back
    // false after the restart.
    EXPECT_FALSE(timer) << "the running timer goes on";
    EXPECT_EQ(fade.oldState(), 2);
    EXPECT_EQ(fade.newAlpha(), 0);
    EXPECT_TRUE(fade.running());
}

}  // namespace
}  // namespace kit
