/*
 * Checks BoundedText, which writes texts and decimal numbers into a fixed caller buffer through
 * chained appends and keeps the buffer NUL-terminated. When a piece no longer fits, the text stops
 * at the last whole character, cut() turns true and later appends add nothing. An optional
 * lead-byte test decides which bytes pair into one character.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/os/bounded_text.h"

namespace {

// The lead-byte range of code page 936: a byte in it starts a two-byte character.
bool gbkLeadByte(unsigned char b) { return b >= 0x81 && b <= 0xFE; }

TEST(BoundedText, ComposesTextsAndNumbers) {
    struct Case { long long number; const char* written; };
    const Case cases[] = {
        {0, "0"}, {7, "7"}, {100000, "100000"}, {-1, "-1"},
        {INT_MIN, "-2147483648"}, {LLONG_MIN, "-9223372036854775808"}, {LLONG_MAX, "9223372036854775807"},
    };
    for (const Case& c : cases) {
        char buffer[64];
        BoundedText text(buffer, sizeof buffer);
        // A null text appends nothing, and LLONG_MIN is written in full even though its magnitude
        // does not fit in a long long.
        text.append("\xB7\xD6\xC5\xE4 ").appendDecimal(c.number).append(nullptr).append(" !");  // 分配
        EXPECT_EQ(std::string(text.text()), std::string("\xB7\xD6\xC5\xE4 ") + c.written + " !");
        EXPECT_EQ(text.length(), std::string(text.text()).size());
        EXPECT_FALSE(text.cut());
    }
}

TEST(BoundedText, WhatDoesNotFitIsLeftOffAtAWholeCharacter) {
    struct Case { std::size_t size; LeadByteTest lead; const char* kept; };
    // "ab", then 错误 (B4 ED CE F3), then "\r\n" appended after it.
    const Case cases[] = {
        {9, gbkLeadByte, "ab\xB4\xED\xCE\xF3\r\n"},  // everything, NUL included
        {8, gbkLeadByte, "ab\xB4\xED\xCE\xF3\r"},
        {7, gbkLeadByte, "ab\xB4\xED\xCE\xF3"},
        {6, gbkLeadByte, "ab\xB4\xED"},  // not half of 误, and no line break after the cut
        {4, gbkLeadByte, "ab"},
        {1, gbkLeadByte, ""},
        {6, nullptr, "ab\xB4\xED\xCE"},  // without a code page, bytes are characters
    };
    for (const Case& c : cases) {
        std::string buffer(c.size, 'x');
        BoundedText text(buffer.data(), buffer.size(), c.lead);
        text.append("ab").append("\xB4\xED\xCE\xF3").append("\r\n");
        EXPECT_STREQ(text.text(), c.kept) << "size " << c.size;
        // Size 9 holds 2 + 4 + 2 bytes and the NUL. With size 6, five bytes fit, but the second
        // pair would end at byte six, so the text stops after four.
        EXPECT_EQ(text.cut(), c.size < 9) << "size " << c.size;
    }
}

TEST(BoundedText, ALeadByteAtTheEndOfATextIsACharacterOfItsOwn) {
    char buffer[8];
    BoundedText text(buffer, sizeof buffer, gbkLeadByte);
    text.append("a\xB4").append("b");
    EXPECT_STREQ(text.text(), "a\xB4" "b");
}

}  // namespace
