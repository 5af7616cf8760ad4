#pragma once
// Reading and writing control properties by window id, control id and index:
// 0 to 7 are common to every kind (left, top, width, height, tag, visible,
// disabled, mouse cursor); 8 on are the kind's own (8: a caption or text).
#include <cstdint>

#include "platform/shell/control_kind.h"

// A text result is a new text that the caller releases, absent when empty.
PropertyValue readControlProperty(std::uint32_t windowId, std::uint32_t controlId, int index, int element);

// A text value stays the caller's; the control keeps its own copy.
void writeControlProperty(std::uint32_t windowId, std::uint32_t controlId, int index, int element,
                          const PropertyValue& value);
