/*
 * Turns the stored layouts into one little-endian byte block and back. Writer appends fields to a
 * growing byte vector. Reader walks a span with a position and a sticky ok flag: once any read
 * would pass the end, every later read gives zero or empty and the decode fails. Decoding reads
 * the fields in exactly the order encoding writes them, so the two functions must change together.
 */
#include "platform/shell/layout_block.h"

#include <cstring>

namespace layout {
namespace {

constexpr char kMagic[8] = {'Q', 'V', 'L', 'A', 'Y', 'O', 'U', 'T'};
constexpr std::uint32_t kFormat = 1;

class Writer {
public:
    void u32(std::uint32_t v) {
        // Least significant byte first: 0x01020304 is written as 04 03 02 01.
        for (int i = 0; i < 4; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    // A negative value keeps its two's-complement bits and is read back the same through i32.
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void raw(const void* p, std::size_t n) {
        auto b = static_cast<const std::uint8_t*>(p);
        out_.insert(out_.end(), b, b + n);
    }
    // A length prefix cut to 32 bits, then the bytes themselves.
    void str(const std::string& s) { u32(static_cast<std::uint32_t>(s.size())); raw(s.data(), s.size()); }
    void bytes(const Bytes& b) { u32(static_cast<std::uint32_t>(b.size())); raw(b.data(), b.size()); }
    Bytes take() { return std::move(out_); }
private:
    Bytes out_;
};

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> in) : in_(in) {}
    bool ok() const { return ok_; }
    bool atEnd() const { return pos_ == in_.size(); }
    std::uint32_t u32() {
        // On short input the reader fails and 0 is returned, so callers check ok() later instead
        // of after each field.
        if (!has(4)) return 0;
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= std::uint32_t(in_[pos_ + i]) << (8 * i);
        pos_ += 4;
        return v;
    }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    bool magic() {
        if (!has(sizeof kMagic) || std::memcmp(in_.data() + pos_, kMagic, sizeof kMagic) != 0) return ok_ = false;
        pos_ += sizeof kMagic;
        return true;
    }
    std::string str() {
        std::uint32_t n = u32();
        if (!has(n)) return {};
        std::string s(reinterpret_cast<const char*>(in_.data() + pos_), n);
        pos_ += n;
        return s;
    }
    Bytes bytes() {
        std::uint32_t n = u32();
        if (!has(n)) return {};
        Bytes b(in_.begin() + pos_, in_.begin() + pos_ + n);
        pos_ += n;
        return b;
    }
    // A count can never exceed the bytes that could hold its items.
    std::uint32_t count(std::size_t minItemSize) {
        std::uint32_t n = u32();
        // Stops a corrupt count from sizing a huge vector. Each item needs at least minItemSize
        // bytes, so with 100 bytes left and a minItemSize of 8 the count may be at most 12.
        if (ok_ && n > (in_.size() - pos_) / minItemSize) ok_ = false;
        return ok_ ? n : 0;
    }
private:
    bool has(std::size_t n) {
        // Compares against the bytes remaining rather than adding to pos_, so a huge length cannot
        // overflow. A failure sticks for every later read.
        if (!ok_ || in_.size() - pos_ < n) return ok_ = false;
        return true;
    }
    std::span<const std::uint8_t> in_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

}  // namespace

Bytes encodeLayoutBlock(const std::vector<StoredLayout>& layouts) {
    Writer w;
    w.raw(kMagic, sizeof kMagic);
    w.u32(kFormat);
    w.u32(static_cast<std::uint32_t>(layouts.size()));
    for (const StoredLayout& layout : layouts) {
        w.u32(layout.windowId);
        w.u32(static_cast<std::uint32_t>(layout.records.size()));
        for (const StoredRecord& r : layout.records) {
            w.u32(r.id);
            w.str(r.kind);
            w.str(r.name);
            w.i32(r.left); w.i32(r.top); w.i32(r.width); w.i32(r.height);
            w.u32(r.parent);
            w.bytes(r.cursor);
            w.str(r.tag);
            w.u32(r.flags);
            w.u32(static_cast<std::uint32_t>(r.bindings.size()));
            for (const StoredBinding& b : r.bindings) { w.i32(b.event); w.str(b.handler); }
            w.bytes(r.kindData);
        }
    }
    return w.take();
}

std::optional<std::vector<StoredLayout>> decodeLayoutBlock(std::span<const std::uint8_t> block) {
    Reader r(block);
    if (!r.magic() || r.u32() != kFormat) return std::nullopt;
    // 8 is the smallest layout: its window id and its record count.
    std::vector<StoredLayout> layouts(r.count(8));
    for (StoredLayout& layout : layouts) {
        layout.windowId = r.u32();
        // 52 is the smallest record: all its fixed-width fields plus the length prefixes, with
        // every string and byte list empty.
        layout.records.resize(r.count(52));
        for (StoredRecord& rec : layout.records) {
            rec.id = r.u32();
            rec.kind = r.str();
            rec.name = r.str();
            rec.left = r.i32(); rec.top = r.i32(); rec.width = r.i32(); rec.height = r.i32();
            rec.parent = r.u32();
            rec.cursor = r.bytes();
            rec.tag = r.str();
            rec.flags = r.u32();
            // 8 is the smallest binding: an event and an empty handler name.
            rec.bindings.resize(r.count(8));
            for (StoredBinding& b : rec.bindings) { b.event = r.i32(); b.handler = r.str(); }
            rec.kindData = r.bytes();
            // Stops at the first bad record instead of filling the remaining records with zeros.
            if (!r.ok()) return std::nullopt;
        }
    }
    // Trailing bytes after the last layout also make the block invalid.
    if (!r.ok() || !r.atEnd()) return std::nullopt;
    return layouts;
}

}  // namespace layout
