#include <gtest/gtest.h>

#include <string>

#include "platform/os/skip_blanks.h"

namespace {

TEST(SkipLeadingBlanks, SkipsOnlyLeadingBytesUpToSpace) {
    struct Case { std::string text; std::size_t skipped; };
    const Case cases[] = {
        {"", 0},
        {"key", 0},
        {"  key", 2},
        {" \t\r\n\v\f key", 7},
        {std::string("\x01\x02\x1F\x20", 4) + "k", 4},
        {"   ", 3},                          // blanks only: nothing left
        {"key  ", 0},                        // trailing blanks stay
        {"  a b  ", 2},                      // inner blanks stay
        {"\x7F" "key", 0},                   // DEL is not a blank
        {"\x80" "key", 0},                   // lowest byte above ASCII
        {"\xFF" "key", 0},
        {"  \xBD\xE1\xCA\xF8", 2},           // "  结束": the lead byte stops it
        {" \xA1\xA1", 1},                    // the double-byte space is no blank
    };
    for (const Case& c : cases) {
        const char* text = c.text.c_str();
        EXPECT_EQ(skipLeadingBlanks(text), text + c.skipped) << "text of " << c.text.size() << " bytes";
    }
}

TEST(SkipLeadingBlanks, StopsAtTheNulInsteadOfRunningOn) {
    // Blanks after the NUL belong to no text.
    const char buffer[] = {' ', '\t', '\0', ' ', 'x', '\0'};
    EXPECT_EQ(skipLeadingBlanks(buffer), buffer + 2);
}

TEST(SkipLeadingBlanks, AbsentStaysAbsent) {
    EXPECT_EQ(skipLeadingBlanks(nullptr), nullptr);
}

}  // namespace
