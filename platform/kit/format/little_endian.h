#pragma once
// Little-endian 32-bit fields shared by the kit's value readers and writers.
#include <cstdint>
#include <vector>

namespace kit::le {

inline std::uint32_t readU32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

inline std::int32_t readI32(const std::uint8_t* p) { return static_cast<std::int32_t>(readU32(p)); }

inline void appendU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

inline void appendI32(std::vector<std::uint8_t>& out, std::int32_t v) { appendU32(out, static_cast<std::uint32_t>(v)); }

}  // namespace kit::le
