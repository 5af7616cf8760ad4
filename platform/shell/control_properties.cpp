/*
 * Reads and writes a control's properties by window id, control id and index. Both entry points
 * find the live record through the layout table, and a window id with no layout ends the program
 * with an error box. Indices below kFirstKindProperty are handled here, against the stored record
 * and, while one exists, the control's native window. Higher indices need a live window and go to
 * the control's object. Values that are read are copied, so any text handed out belongs to the
 * caller.
 */
#include "platform/shell/control_properties.h"

#include "platform/shell/fatal_error.h"
#include "platform/shell/layout_table.h"

namespace {

// The order fixes each common property's index, from 0 for left to 7 for cursor; the assert keeps
// cursor just below the range of the kinds' own properties.
enum CommonProperty { kLeft, kTop, kWidth, kHeight, kTag, kVisible, kDisabled, kCursor };
static_assert(kCursor + 1 == kFirstKindProperty);

constexpr const char* kWindowNotLoaded =  // 未载入欲访问窗口组件所在的窗口
    "\xCE\xB4\xD4\xD8\xC8\xEB\xD3\xFB\xB7\xC3\xCE\xCA\xB4\xB0\xBF\xDA\xD7\xE9\xBC\xFE\xCB\xF9\xD4\xDA\xB5\xC4\xB4\xB0\xBF\xDA";
constexpr const char* kControlNotLoaded = "\xD6\xB8\xB6\xA8\xB4\xB0\xBF\xDA\xC9\xD0\xCE\xB4\xD4\xD8\xC8\xEB";  // 指定窗口尚未载入

// A missing layout is fatal and never returns, but a control id with no record gives null, which
// both callers treat as nothing to read or write.
LiveRecord* lookUp(std::uint32_t windowId, std::uint32_t controlId) {
    LiveLayout* layout = findLayout(windowId);
    if (!layout) reportFatalError(kWindowNotLoaded, 0);
    return findRecord(*layout, controlId);
}

// Kind properties live in the control's object and are reached only while its native window
// exists; otherwise the program ends here.
HWND liveWindowOrFatal(const LiveRecord& record) {
    HWND hwnd = record.liveWindow();
    if (!hwnd) reportFatalError(kControlNotLoaded, 0);
    return hwnd;
}

// Position relative to the parent's inner area (the screen for a top-level window).
RECT placeOf(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    HWND parent = GetParent(hwnd);
    // GetWindowRect gives screen coordinates. Only a child window with a parent is mapped into the
    // parent's client area, so an owned top-level window keeps screen coordinates.
    if (parent && (GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD))
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

PropertyValue readCommon(const LiveRecord& record, int index) {
    const layout::StoredRecord& s = record.stored;
    HWND hwnd = record.liveWindow();
    bool presents = record.kind && record.kind->presentsItself;
    // With no live window the stored rectangle answers: left 10 and width 100 give right 110, so
    // width reads back as 100.
    RECT r{s.left, s.top, s.left + s.width, s.top + s.height};
    if (hwnd) r = placeOf(hwnd);
    switch (index) {
        case kLeft: return PropertyValue::ofInteger(r.left);
        case kTop: return PropertyValue::ofInteger(r.top);
        case kWidth: return PropertyValue::ofInteger(r.right - r.left);
        case kHeight: return PropertyValue::ofInteger(r.bottom - r.top);
        case kTag: return PropertyValue::ofText(s.tag.c_str());
        case kVisible:
            // A kind that presents itself keeps its native window hidden, so its stored flag is
            // what counts; other kinds report the native state while a window exists.
            return PropertyValue::ofBoolean(hwnd && !presents ? IsWindowVisible(hwnd) : (s.flags & layout::kVisible));
        case kDisabled:
            return PropertyValue::ofBoolean(hwnd && !presents ? !IsWindowEnabled(hwnd) : (s.flags & layout::kDisabled));
        // The cursor is handed out as its stored bytes, with number 0 and no text.
        case kCursor: return {ValueType::Bytes, 0, nullptr, s.cursor};
        default: return {};
    }
}

// Moves or sizes the live window in the one dimension written; the others
// stay where the window is now, whatever the record says.
void applyPlace(HWND hwnd, int index, std::int32_t value) {
    RECT r = placeOf(hwnd);
    UINT keep = SWP_NOZORDER | SWP_NOACTIVATE;
    int x = r.left, y = r.top, width = r.right - r.left, height = r.bottom - r.top;
    switch (index) {
        // Moving keeps the size and sizing keeps the position. Writing width 200 to a window at
        // 50,40 of size 100x30 passes 50, 40, 200 and 30 with SWP_NOMOVE.
        case kLeft: x = value; keep |= SWP_NOSIZE; break;
        case kTop: y = value; keep |= SWP_NOSIZE; break;
        case kWidth: width = value; keep |= SWP_NOMOVE; break;
        case kHeight: height = value; keep |= SWP_NOMOVE; break;
        default: return;
    }
    SetWindowPos(hwnd, nullptr, x, y, width, height, keep);
}

void writeCommon(LiveRecord& record, int index, const PropertyValue& value) {
    layout::StoredRecord& s = record.stored;
    HWND hwnd = record.liveWindow();
    bool presents = record.kind && record.kind->presentsItself;
    auto setFlag = [&](std::uint32_t flag, bool on) { s.flags = on ? (s.flags | flag) : (s.flags & ~flag); };
    // The value is cut to 32 bits; only the four place properties use it as a number.
    const auto number = static_cast<std::int32_t>(value.number);
    switch (index) {
        case kLeft: s.left = number; break;
        case kTop: s.top = number; break;
        case kWidth: s.width = number; break;
        case kHeight: s.height = number; break;
        // A null text stores an empty tag. Tag and cursor only touch the record and return before
        // any window is moved.
        case kTag: s.tag = value.text ? value.text : ""; return;
        case kVisible:
            setFlag(layout::kVisible, value.number != 0);
            // SW_SHOWNA shows the window without activating it, so writing visible does not take
            // the focus.
            if (hwnd && !presents) ShowWindow(hwnd, value.number ? SW_SHOWNA : SW_HIDE);
            return;
        case kDisabled:
            setFlag(layout::kDisabled, value.number != 0);
            if (hwnd && !presents) EnableWindow(hwnd, value.number == 0);
            return;
        case kCursor: s.cursor = value.bytes; return;
        default: return;
    }
    // Only the place properties reach this point. The record is updated even when there is no
    // window, so a later build uses the new values.
    if (hwnd) applyPlace(hwnd, index, number);
}

// The reader gets a copy of its own of whatever text the record or the control holds.
OwnedPropertyValue ownedCopy(const PropertyValue& value) {
    // Only a Text value gets a new text; other types carry no text pointer.
    return {value.type, value.number, value.type == ValueType::Text ? copyToNewText(value.text) : nullptr, value.bytes};
}

}  // namespace

OwnedPropertyValue readControlProperty(std::uint32_t windowId, std::uint32_t controlId, int index, int element) {
    (void)element;  // no property of this program's kinds is an array
    LiveRecord* record = lookUp(windowId, controlId);
    if (!record) return {};
    // Common properties can be read with no live window; they then come from the stored record.
    if (index < kFirstKindProperty) return ownedCopy(readCommon(*record, index));
    liveWindowOrFatal(*record);
    return ownedCopy(record->object->readProperty(index));
}

void writeControlProperty(std::uint32_t windowId, std::uint32_t controlId, int index, int element,
                          const PropertyValue& value) {
    (void)element;
    LiveRecord* record = lookUp(windowId, controlId);
    if (!record) return;
    if (index < kFirstKindProperty) {
        writeCommon(*record, index, value);
        return;
    }
    liveWindowOrFatal(*record);
    PropertyValue written = value;
    // A null text is passed on as empty, so the kind's writer always gets a string.
    if (written.type == ValueType::Text && !written.text) written.text = "";
    record->object->writeProperty(index, written);
}
