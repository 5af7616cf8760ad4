#pragma once
// Texts of the box's windows as upper-case hexadecimal, so the driving script
// compares code page 936 bytes exactly.
#include <string>

inline std::string hexText(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}
