#pragma once
// The interface a library's kinds plug into: what the shell knows of a kind
// of window or control, how to create one and how to read and write the
// kind's own properties (the shell's indices 8 on). It declares nothing that
// the shell defines, so the kit includes it without depending on the shell.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/os/text.h"
#include "platform/shell/property_index.h"

enum class ValueType { None, Text, Integer, Boolean, Int64, Bytes };

struct PropertyValue {
    ValueType type = ValueType::None;
    std::int64_t number = 0;  // integer, boolean (1 or 0) and 64-bit values
    // Borrowed, never released by whoever receives it: from a ControlObject
    // the control's own text, written the caller's text, which the control
    // copies. (What readControlProperty hands out is an OwnedPropertyValue.)
    const char* text = nullptr;
    std::vector<std::uint8_t> bytes;

    static PropertyValue ofText(const char* t) { return {ValueType::Text, 0, t, {}}; }
    static PropertyValue ofInteger(std::int64_t v) { return {ValueType::Integer, v, nullptr, {}}; }
    static PropertyValue ofBoolean(bool v) { return {ValueType::Boolean, v ? 1 : 0, nullptr, {}}; }
};

struct KindCreateArgs {
    std::span<const std::uint8_t> kindData;
    HWND parent;  // the window for a control; the owner (or null) for a window
    int left, top, width, height;
    std::uint32_t windowId;
    std::uint32_t recordId;
};

class ControlObject {
public:
    virtual ~ControlObject() = default;
    virtual HWND nativeWindow() const = 0;
    // The kind's own properties by the shell's index (kFirstKindProperty on),
    // the numbering of the stored values. Unknown indices give ValueType::None.
    virtual PropertyValue readProperty(int index) const { (void)index; return {}; }
    virtual void writeProperty(int index, const PropertyValue& value) { (void)index; (void)value; }
};

struct ControlKind {
    std::string_view name;  // as stored in a record, e.g. "ButtonEx"
    bool presentsItself;    // drawn by its library inside the window; its native window never shown
    bool raisesEvents;
    std::unique_ptr<ControlObject> (*create)(const KindCreateArgs& args);
};
