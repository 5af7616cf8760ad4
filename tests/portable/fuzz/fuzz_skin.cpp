// Skin values: a single container or plain image, and containers back to
// back. A container that read as one writes back to one that reads the same.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz_check.h"
#include "platform/kit/format/skin.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> value(data, size);

    const kit::Skin skin = kit::readSkin(value);
    QV_FUZZ_CHECK(skin.texts.empty() || skin.texts.size() == 5);
    QV_FUZZ_CHECK(skin.isContainer == kit::hasContainerMagic(value));
    if (skin.isContainer && skin.texts.size() == 5)
        QV_FUZZ_CHECK(kit::readSkin(kit::writeSkinContainer(skin, skin.headerValue)) == skin);

    std::size_t imageBytes = 0;
    for (const kit::Skin& s : kit::readSkinSequence(value))
        for (const kit::SkinMaterial& m : s.materials) imageBytes += m.image.size();
    QV_FUZZ_CHECK(imageBytes <= size);
    return 0;
}
