#pragma once
// Text composed in a fixed buffer of the caller's, for roads that may not
// take memory from a heap: the fatal-error report, which also runs when a
// heap has just failed. Windows-free, so it is tested natively as well.
#include <cstddef>

#include "platform/os/lead_byte.h"

class BoundedText {
public:
    // The buffer (at least one byte) always holds a NUL-terminated text.
    // Without a lead-byte test every byte is a character of its own.
    BoundedText(char* buffer, std::size_t size, LeadByteTest isLeadByte = nullptr);

    // What does not fit is left off at a whole character, and from then on
    // nothing more is appended, so that no later part stands after a cut one.
    BoundedText& append(const char* text);
    BoundedText& appendDecimal(long long number);

    const char* text() const { return buffer_; }
    std::size_t length() const { return length_; }
    bool cut() const { return cut_; }

private:
    char* buffer_;
    std::size_t size_;
    LeadByteTest isLeadByte_;
    std::size_t length_ = 0;
    bool cut_ = false;
};
