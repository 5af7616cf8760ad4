#pragma once
// Splitting the executable's path into run directory and file name.
// Windows-free: the code page's lead-byte test and the path reader are passed in.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/lead_byte.h"

// Everything before the last backslash that is a separator: in a double-byte
// code page a 0x5C that trails a lead byte belongs to its character. No
// backslash at all gives the empty text.
std::string runDirectoryOf(std::string_view modulePath, LeadByteTest isLeadByte);

// The first buffer offered for the module path; every path that fits it is
// read with this one call.
constexpr std::uint32_t kFirstModulePathBuffer = 260;
// A path holds at most 32,767 UTF-16 units; in a double-byte code page each
// may take two bytes, and the NUL one more.
constexpr std::uint32_t kLongestModulePathBuffer = 2 * 32767 + 1;

// Reads the module path whole through `read(buffer, size)`, which behaves as
// GetModuleFileNameA: the length written without its NUL, 0 on failure. A
// path cut to the buffer comes back in one of three ways, as Windows versions
// and Wine differ: `size` bytes without a NUL, `size` - 1 bytes and a NUL with
// `size` returned, or only the whole double-byte characters that fit, which
// may leave the last byte for a NUL. So a read that leaves no byte to spare
// beside its NUL may be cut, and is made again with a buffer twice as large,
// up to kLongestModulePathBuffer. Empty when the read fails.
template <class Read>
std::string readWholeModulePath(Read read) {
    std::vector<char> buffer;
    for (std::uint32_t size = kFirstModulePathBuffer;; size = size > kLongestModulePathBuffer / 2
                                                                  ? kLongestModulePathBuffer
                                                                  : size * 2) {
        buffer.assign(size, '\0');
        const std::uint32_t length = read(buffer.data(), size);
        if (length == 0) return {};
        if (length + 1 < size || size == kLongestModulePathBuffer)
            return std::string(buffer.data(), length < size ? length : size - 1);
    }
}
