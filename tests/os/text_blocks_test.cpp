/*
 * Checks the text-block helpers: concatTexts joins texts into a new block, copyToNewText copies
 * one, and freeText releases blocks. liveTextBlocks counts the blocks that are still held, so each
 * test compares that count before and after, and every allocation must be matched by exactly one
 * free.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/os/text.h"

namespace {

TEST(TextBlocks, ConcatJoinsInOrderAndCountsAbsentAsEmpty) {
    struct Case { std::initializer_list<const char*> parts; const char* joined; };
    const Case cases[] = {
        {{"a", "bc", "d"}, "abcd"},
        {{nullptr, "x", nullptr}, "x"},
        {{nullptr}, ""},
        {{"", ""}, ""},
        {{"\xD2\xD1\xB8\xB4\xD6\xC6\x20\x20", "\xBD\xE1\xCA\xF8", "\x20\x20"}, "\xD2\xD1\xB8\xB4\xD6\xC6\x20\x20\xBD\xE1\xCA\xF8\x20\x20"},
    };
    for (const Case& c : cases) {
        // The count is taken per case, so blocks held elsewhere in the process do not affect the
        // check.
        std::size_t before = liveTextBlocks();
        Text joined = concatTexts(c.parts);
        // Absent parts count as empty, yet the join is still a block: {nullptr} gives an allocated
        // "".
        ASSERT_NE(joined, nullptr) << "a join is never absent";
        EXPECT_STREQ(joined, c.joined);
        // Each join allocates exactly one block.
        EXPECT_EQ(liveTextBlocks(), before + 1);
        freeText(joined);
        EXPECT_EQ(liveTextBlocks(), before);
    }
}

TEST(TextBlocks, CopyOfEmptyOrAbsentIsAbsent) {
    EXPECT_EQ(copyToNewText(nullptr), nullptr);
    // Unlike a join, an empty copy gives no block at all.
    EXPECT_EQ(copyToNewText(""), nullptr);
    Text copy = copyToNewText("abc");
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, "abc");
    EXPECT_EQ(std::strlen(copy), 3u);
    freeText(copy);
}

TEST(TextBlocks, FreeIgnoresAbsentAndLiteralTexts) {
    std::size_t before = liveTextBlocks();
    freeText(nullptr);
    // The count stays the same, so freeText must tell its own blocks apart from other pointers.
    freeText("a literal of the program");
    freeText("");
    EXPECT_EQ(liveTextBlocks(), before);
}

TEST(TextBlocks, TwoCopiesAreSeparateBlocks) {
    Text a = copyToNewText("same");
    Text b = copyToNewText("same");
    // Separate addresses: freeing a must leave b readable.
    EXPECT_NE(a, b);
    freeText(a);
    EXPECT_STREQ(b, "same");
    freeText(b);
}

}  // namespace
