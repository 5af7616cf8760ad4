#pragma once
// Files of the kit's own compiled into the program (see embed_bytes.cmake).
#include <cstdint>
#include <span>

namespace kit {

// The kit's default background picture (JPEG), selected by the frame's
// 4-byte background value 100.
std::span<const std::uint8_t> defaultBackgroundJpeg();

}  // namespace kit
