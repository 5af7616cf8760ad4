#pragma once
#include <cstdint>
#include <span>

namespace kit {

// Pictures are shared between controls by this hash of their bytes, and a
// skin may refer to an earlier picture by it.
std::uint32_t imageHash(std::span<const std::uint8_t> bytes);

}  // namespace kit
