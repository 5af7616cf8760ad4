#pragma once
// Splitting the executable's path into run directory and file name.
// Windows-free: the code page's lead-byte test is passed in.
#include <string>
#include <string_view>

using LeadByteTest = bool (*)(unsigned char byte);

// Everything before the last backslash that is a separator: in a double-byte
// code page a 0x5C that trails a lead byte belongs to its character. No
// backslash at all gives the empty text.
std::string runDirectoryOf(std::string_view modulePath, LeadByteTest isLeadByte);
