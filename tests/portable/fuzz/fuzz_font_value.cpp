// fontValue: the clamps hold for any bytes, and a read style always writes
// back (no field of it can hold the separator) to a value that reads the same.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz_check.h"
#include "platform/kit/format/font_value.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const kit::FontValue f = kit::readFontValue(std::span(data, size));
    QV_FUZZ_CHECK(f.size >= 1);
    QV_FUZZ_CHECK(f.alpha >= 0 && f.alpha <= 254);
    QV_FUZZ_CHECK(f.face.size() <= size);
    QV_FUZZ_CHECK(kit::readFontValue(kit::writeFontValue(f)) == f);
    return 0;
}
