/*
 * Rolls each byte in as hash * 31 + byte, wrapping at 2^32, so empty input gives 0.
 */
#include "platform/kit/format/image_hash.h"

namespace kit {

std::uint32_t imageHash(std::span<const std::uint8_t> bytes) {
    std::uint32_t hash = 0;
    for (std::uint8_t b : bytes) hash = hash * 31u + b;
    return hash;
}

}  // namespace kit
