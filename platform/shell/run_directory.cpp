/*
 * Returns the path before its last backslash. Each lead byte's trail byte is stepped over, so a
 * trailing 0x5C is never taken as a separator.
 */
#include "platform/shell/run_directory.h"

std::string runDirectoryOf(std::string_view modulePath, LeadByteTest isLeadByte) {
    std::size_t lastSeparator = std::string_view::npos;
    for (std::size_t i = 0; i < modulePath.size(); ++i) {
        unsigned char byte = static_cast<unsigned char>(modulePath[i]);
        // A lead byte in last place has no trail byte and is examined as a plain byte.
        if (isLeadByte(byte) && i + 1 < modulePath.size()) {
            ++i;  // the trail byte, whatever its value
            continue;
        }
        if (byte == '\\') lastSeparator = i;
    }
    if (lastSeparator == std::string_view::npos) return {};
    return std::string(modulePath.substr(0, lastSeparator));
}
