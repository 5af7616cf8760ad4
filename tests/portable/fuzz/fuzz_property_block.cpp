// Property blocks of the kit's three kinds: any bytes read without leaving
// the block, and what was read writes back to a block that reads the same.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz_check.h"
#include "platform/kit/format/control_values.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> block(data, size);

    const kit::ButtonExValues button = kit::readButtonExValues(block);
    QV_FUZZ_CHECK(kit::readButtonExValues(kit::writeButtonExValues(button)) == button);

    const kit::LabelExValues label = kit::readLabelExValues(block);
    QV_FUZZ_CHECK(kit::readLabelExValues(kit::writeLabelExValues(label)) == label);

    // The writer always stores version 65340, whose title counts as stored.
    kit::WindowExValues frame = kit::readWindowExValues(block);
    frame.titleWasStored = true;
    QV_FUZZ_CHECK(kit::readWindowExValues(kit::writeWindowExValues(frame)) == frame);
    return 0;
}
