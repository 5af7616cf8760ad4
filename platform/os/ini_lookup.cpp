#include "platform/os/ini_lookup.h"

#include <windows.h>

#include <cstring>

#include "platform/os/skip_blanks.h"

namespace {

// Fixed, in the frame: a longer value comes back cut to 10,239 bytes and its
// NUL, with no sign of the cut, and a lookup takes no heap for the buffer.
constexpr DWORD kValueBufferSize = 10240;

bool isEmpty(const char* text) { return !text || !*text; }

}  // namespace

Text readIniValue(const char* file, const char* section, const char* key,
                  const char* defaultValue) {
    // Windows gets a private copy of the default, never the caller's text;
    // an omitted default becomes a copy holding only the NUL.
    const char* defaultText = defaultValue ? defaultValue : "";
    const std::size_t defaultSize = std::strlen(defaultText) + 1;
    // allocText does not come back without a block (it ends the program), so
    // there is no road here on which the call goes ahead without a default.
    Text defaultCopy = allocText(defaultSize);
    std::memcpy(defaultCopy, defaultText, defaultSize);

    char value[kValueBufferSize];
    value[0] = '\0';

    const char* skippedFile = skipLeadingBlanks(file);
    const char* skippedSection = skipLeadingBlanks(section);
    const char* skippedKey = skipLeadingBlanks(key);
    if (!isEmpty(skippedFile) && !isEmpty(skippedSection) && !isEmpty(skippedKey)) {
        // The return value and error code say nothing the buffer does not:
        // it starts with NUL unless the call wrote a value or the default.
        GetPrivateProfileStringA(skippedSection, skippedKey, defaultCopy, value,
                                 kValueBufferSize, skippedFile);
    }
    Text result = copyToNewText(value);
    freeText(defaultCopy);
    return result;
}
