/*
 * Composes NUL-terminated text in a caller's fixed buffer without using a heap. append copies
 * whole characters, a lead byte together with its follower, until one would leave no byte for the
 * NUL. From that cut on, appends add nothing.
 */
#include "platform/os/bounded_text.h"

BoundedText::BoundedText(char* buffer, std::size_t size, LeadByteTest isLeadByte)
    : buffer_(buffer), size_(size), isLeadByte_(isLeadByte) {
    buffer_[0] = '\0';
}

BoundedText& BoundedText::append(const char* text) {
    if (!text) return *this;
    for (std::size_t i = 0; text[i] && !cut_;) {
        // A lead byte just before the NUL counts as a single byte.
        const bool pair = isLeadByte_ && isLeadByte_(static_cast<unsigned char>(text[i])) && text[i + 1];
        const std::size_t width = pair ? 2 : 1;
        // With size 4 and length 2, a two-byte pair is cut, because the NUL needs the last byte.
        if (length_ + width >= size_) {
            cut_ = true;
            break;
        }
        for (std::size_t k = 0; k < width; ++k) buffer_[length_++] = text[i++];
    }
    buffer_[length_] = '\0';
    return *this;
}

BoundedText& BoundedText::appendDecimal(long long number) {
    // Digits from the last, in an unsigned value: the most negative number
    // has no positive counterpart.
    char digits[24];
    char* p = digits + sizeof digits;
    *--p = '\0';
    unsigned long long magnitude = number < 0 ? 0ull - static_cast<unsigned long long>(number)
                                              : static_cast<unsigned long long>(number);
    do {
        *--p = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (number < 0) *--p = '-';
    return append(p);
}
