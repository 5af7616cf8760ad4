// One material with its record found from the end: what was read writes back
// to a material that reads the same.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz_check.h"
#include "platform/kit/format/skin.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const kit::SkinMaterial m = kit::readSkinMaterial(std::span(data, size));
    QV_FUZZ_CHECK(m.image.size() + m.fileName.size() <= size);
    QV_FUZZ_CHECK(m.info.mode != 1);
    QV_FUZZ_CHECK(kit::readSkinMaterial(kit::writeSkinMaterial(m)) == m);
    return 0;
}
