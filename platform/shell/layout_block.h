#pragma once
// The stored window layouts as one block of bytes: written at build time by
// the layout encoder, embedded in the executable, read at start. Windows-free.
//
// Block:  "QVLAYOUT", u32 format 1, u32 layout count, layouts.
// Layout: u32 window id, u32 record count, records (record 0 is the window).
// Record: u32 id, str kind, str name, i32 left, top, width, height,
//         u32 parent, bytes cursor, str tag, u32 flags,
//         u32 binding count, (i32 event, str handler name) each, bytes kind data.
// str and bytes are a u32 length and that many bytes; all numbers little-endian.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace layout {

using Bytes = std::vector<std::uint8_t>;

enum RecordFlags : std::uint32_t { kVisible = 1u << 0, kDisabled = 1u << 1, kTabStop = 1u << 2 };

struct StoredBinding {
    std::int32_t event = 0;
    std::string handler;  // empty: bound to no handler
};

struct StoredRecord {
    std::uint32_t id = 0;
    std::string kind;  // "core.Window", "ButtonEx", "LabelEx", "WindowEx"
    std::string name;  // code page 936
    std::int32_t left = 0, top = 0, width = 0, height = 0;
    std::uint32_t parent = 0;
    Bytes cursor;
    std::string tag;
    std::uint32_t flags = kVisible;
    std::vector<StoredBinding> bindings;
    Bytes kindData;
};

struct StoredLayout {
    std::uint32_t windowId = 0;
    std::vector<StoredRecord> records;
};

Bytes encodeLayoutBlock(const std::vector<StoredLayout>& layouts);

// Empty when the block is malformed in any way (nothing is read past its end).
std::optional<std::vector<StoredLayout>> decodeLayoutBlock(std::span<const std::uint8_t> block);

}  // namespace layout
