#pragma once
// The kit's property block: the kind data of a skinned control's record.
// Header (format version 65336..65340, reserved, tab page), then one field per
// property in the kind's order: a text is its bytes and a NUL; an integer or
// colour 4 bytes; a flag 2 bytes; a byte string a u32 count and the bytes.
// A first value outside 65336..65340 means a block without header (version 0).
// A field that runs out is not read and keeps 0 or empty, as do all after it.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kit {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kOldestBlockVersion = 65336;
constexpr std::uint32_t kBlockVersion = 65340;

class PropertyBlockReader {
public:
    explicit PropertyBlockReader(std::span<const std::uint8_t> block);
    std::uint32_t version() const { return version_; }
    std::string text();
    std::int32_t integer();
    bool flag();
    Bytes bytes();
private:
    bool take(std::size_t n);
    std::span<const std::uint8_t> in_;
    std::size_t pos_ = 0;
    bool exhausted_ = false;
    std::uint32_t version_ = 0;
};

class PropertyBlockWriter {
public:
    explicit PropertyBlockWriter(std::uint32_t version = kBlockVersion);
    PropertyBlockWriter& text(const std::string& value);
    PropertyBlockWriter& integer(std::int32_t value);
    PropertyBlockWriter& flag(bool value);
    PropertyBlockWriter& bytes(std::span<const std::uint8_t> value);
    const Bytes& block() const { return out_; }
private:
    void u32(std::uint32_t v);
    Bytes out_;
};

}  // namespace kit
