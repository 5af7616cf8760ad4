#pragma once
// Reading and writing control properties by window id, control id and index:
// 0 to 7 are common to every kind (left, top, width, height, tag, visible,
// disabled, mouse cursor); 8 on are the kind's own (8: a caption or text).
#include <cstdint>
#include <vector>

#include "platform/shell/control_kind.h"

// A value as readControlProperty hands it out: its text is a new text that
// the caller owns and releases with freeText, absent when empty.
struct OwnedPropertyValue {
    ValueType type = ValueType::None;
    std::int64_t number = 0;
    Text text = nullptr;
    std::vector<std::uint8_t> bytes;
};

OwnedPropertyValue readControlProperty(std::uint32_t windowId, std::uint32_t controlId, int index, int element);

// A text value stays the caller's; the control keeps its own copy.
void writeControlProperty(std::uint32_t windowId, std::uint32_t controlId, int index, int element,
                          const PropertyValue& value);
