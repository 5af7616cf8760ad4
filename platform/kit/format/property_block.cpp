/*
 * Implements the property block reader and writer. The reader detects an optional 12-byte header,
 * then hands out fields in sequence from a cursor; the writer appends the header and the fields in
 * the same encoding. Once any read runs out, the reader is exhausted and every later call returns
 * 0, false or empty, so callers can read a fixed field list without checking lengths.
 */
#include "platform/kit/format/property_block.h"

#include <cstring>

namespace kit {
namespace {
std::uint32_t readU32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
}  // namespace

PropertyBlockReader::PropertyBlockReader(std::span<const std::uint8_t> block) : in_(block) {
    if (in_.size() >= 4) {
        std::uint32_t first = readU32(in_.data());
        // A first value outside 65336..65340 leaves version 0 and the cursor at 0, so those 4
        // bytes are read again as the first field.
        if (first >= kOldestBlockVersion && first <= kBlockVersion) {
            version_ = first;
            pos_ = in_.size() >= 12 ? 12 : in_.size();
            // A header that is cut short leaves no fields: every read returns 0, false or empty.
            if (in_.size() < 12) exhausted_ = true;
        }
    }
}

// Once one field runs out, every later one reads as 0 or empty too.
bool PropertyBlockReader::take(std::size_t n) {
    // pos_ never passes in_.size(), so this subtraction cannot wrap.
    if (exhausted_ || in_.size() - pos_ < n) {
        exhausted_ = true;
        return false;
    }
    return true;
}

std::string PropertyBlockReader::text() {
    if (exhausted_ || pos_ >= in_.size()) {  // no byte left, not even the NUL
        exhausted_ = true;
        return {};
    }
    const void* nul = std::memchr(in_.data() + pos_, 0, in_.size() - pos_);
    // A text with no NUL before the end is dropped whole, and it ends the block.
    if (!nul) {
        exhausted_ = true;
        return {};
    }
    std::size_t n = static_cast<const std::uint8_t*>(nul) - (in_.data() + pos_);
    std::string value(reinterpret_cast<const char*>(in_.data() + pos_), n);
    pos_ += n + 1;
    return value;
}

std::int32_t PropertyBlockReader::integer() {
    if (!take(4)) return 0;
    std::int32_t v = static_cast<std::int32_t>(readU32(in_.data() + pos_));
    pos_ += 4;
    return v;
}

bool PropertyBlockReader::flag() {
    if (!take(2)) return false;
    // Any non-zero 16-bit value counts as true; the writer writes only 1 or 0.
    bool v = (in_[pos_] | in_[pos_ + 1] << 8) != 0;
    pos_ += 2;
    return v;
}

Bytes PropertyBlockReader::bytes() {
    if (!take(4)) return {};
    // Unsigned: a count of 2^31 or more is a field that runs out, not an empty one.
    const std::size_t count = readU32(in_.data() + pos_);
    pos_ += 4;
    // A count of 0 is a present but empty field, and it does not exhaust the reader.
    if (count < 1) return {};
    if (!take(count)) return {};
    Bytes value(in_.begin() + pos_, in_.begin() + pos_ + count);
    pos_ += count;
    return value;
}

PropertyBlockWriter::PropertyBlockWriter(std::uint32_t version) {
    // Version 0 writes no header, so the fields start at byte 0.
    if (version != 0) {
        u32(version);
        u32(0);  // reserved
        u32(0);  // tab page
    }
}

void PropertyBlockWriter::u32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

PropertyBlockWriter& PropertyBlockWriter::text(const std::string& value) {
    out_.insert(out_.end(), value.begin(), value.end());
    out_.push_back(0);
    return *this;
}

PropertyBlockWriter& PropertyBlockWriter::integer(std::int32_t value) {
    u32(static_cast<std::uint32_t>(value));
    return *this;
}

PropertyBlockWriter& PropertyBlockWriter::flag(bool value) {
    out_.push_back(value ? 1 : 0);
    out_.push_back(0);
    return *this;
}

PropertyBlockWriter& PropertyBlockWriter::bytes(std::span<const std::uint8_t> value) {
    u32(static_cast<std::uint32_t>(value.size()));
    out_.insert(out_.end(), value.begin(), value.end());
    return *this;
}

}  // namespace kit
