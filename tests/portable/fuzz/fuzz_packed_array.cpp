// packedArray: the elements never take more bytes than the input holds, and
// they write back to a value that reads the same.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz_check.h"
#include "platform/kit/format/skin.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<kit::Bytes> elements = kit::readPackedArray(std::span(data, size));
    std::size_t used = elements.empty() ? 0 : 4;
    for (const kit::Bytes& e : elements) used += 4 + e.size();
    QV_FUZZ_CHECK(used <= size);
    QV_FUZZ_CHECK(kit::readPackedArray(kit::writePackedArray(elements)) == elements);
    return 0;
}
