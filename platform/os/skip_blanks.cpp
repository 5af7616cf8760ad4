#include "platform/os/skip_blanks.h"

const char* skipLeadingBlanks(const char* text) {
    if (!text) return nullptr;
    // A plain char is signed here: without the cast every GBK lead byte
    // would look like a control byte and be skipped.
    while (*text) {
        const unsigned char byte = static_cast<unsigned char>(*text);
        if (byte > 0x20) break;
        ++text;
    }
    return text;
}
