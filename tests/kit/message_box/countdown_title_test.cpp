#include "platform/kit/message_box/countdown_title.h"

#include <gtest/gtest.h>

namespace {

// "警告 :" as the program passes it.
constexpr char kWarning[] = "\xBE\xAF\xB8\xE6 :";

TEST(CountdownTitle, SecondsAreWrittenWithSixDecimalsThenStripped) {
    struct Case {
        std::int64_t ms;
        const char* seconds;
    };
    const Case cases[] = {
        {2000, "2"},     {1000, "1"},         {1500, "1.5"},      {10000, "10"},   {100000, "100"},
        {1, "0.001"},    {999, "0.999"},      {1001, "1.001"},    {2500, "2.5"},   {1010, "1.01"},
        {0, "0"},        {-1000, "-1"},       {-500, "-0.5"},
        {2147483647, "2147483.647"},  // the largest time-out the argument can hold
    };
    for (const Case& c : cases) {
        std::string expected = std::string("T  (") + c.seconds + "\xC3\xEB)";  // 秒)
        EXPECT_EQ(kit::countdownTitle("T", c.ms), expected) << c.ms << " ms";
    }
}

TEST(CountdownTitle, ProgramWarningTitleBytes) {
    // 警告 :  (2秒) and 警告 :  (1秒), byte for byte in code page 936.
    EXPECT_EQ(kit::countdownTitle(kWarning, 2000), "\xBE\xAF\xB8\xE6\x20\x3A\x20\x20\x28\x32\xC3\xEB\x29");
    EXPECT_EQ(kit::countdownTitle(kWarning, 1000), "\xBE\xAF\xB8\xE6\x20\x3A\x20\x20\x28\x31\xC3\xEB\x29");
}

TEST(CountdownTitle, TitleIsKeptAsBytes) {
    EXPECT_EQ(kit::countdownTitle("", 2000), "  (2\xC3\xEB)");
    // Zeros and points inside the title are not the number's to strip.
    EXPECT_EQ(kit::countdownTitle("1.00", 3000), "1.00  (3\xC3\xEB)");
    std::string withNul("a\0b", 3);
    EXPECT_EQ(kit::countdownTitle(withNul, 1000), std::string("a\0b  (1\xC3\xEB)", 10));
}

}  // namespace
