/*
 * Holds the program's live layout table: one LiveLayout per stored layout, with each record paired
 * with its control kind, its resolved event handlers and, once built, its control object.
 * loadLayoutTable fills the table from the test block when one is set, and otherwise from the
 * executable's resource. It must run after useEventHandlers, because handler names are resolved
 * only at load. Lookups, the alive check and both releases all work on this one table.
 */
#include "platform/shell/layout_table.h"

#include <cstring>
#include <optional>

#include "platform/shell/control_kinds.h"

namespace {

std::vector<LiveLayout>& table() {
    static std::vector<LiveLayout> layouts;
    return layouts;
}

// Read only while the table loads; handing over a new list later leaves loaded bindings as they
// are.
std::span<const NamedEventHandler> handedHandlers;

std::optional<std::vector<std::uint8_t>>& testBlock() {
    static std::optional<std::vector<std::uint8_t>> block;
    return block;
}

std::span<const std::uint8_t> resourceBlock() {
    HRSRC res = FindResourceA(nullptr, MAKEINTRESOURCEA(kLayoutResourceId), RT_RCDATA);
    if (!res) return {};
    HGLOBAL loaded = LoadResource(nullptr, res);
    DWORD size = SizeofResource(nullptr, res);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    // Any failure gives an empty span, which the decoder rejects because the magic is missing.
    if (!data) return {};
    return {static_cast<const std::uint8_t*>(data), size};
}

EventHandler resolveHandler(const std::string& name) {
    // An empty name and a name not in the handed list both bind to null.
    if (name.empty()) return nullptr;
    for (const NamedEventHandler& entry : handedHandlers)
        if (name == entry.name) return entry.handler;
    return nullptr;
}

}  // namespace

HWND LiveRecord::liveWindow() const {
    HWND hwnd = object ? object->nativeWindow() : nullptr;
    // IsWindow keeps an object that still holds the handle of a destroyed window from counting as
    // live.
    return hwnd && IsWindow(hwnd) ? hwnd : nullptr;
}

void useEventHandlers(std::span<const NamedEventHandler> handlers) { handedHandlers = handlers; }

void useLayoutBlockForTesting(std::span<const std::uint8_t> block) {
    testBlock() = std::vector<std::uint8_t>(block.begin(), block.end());
}

bool loadLayoutTable() {
    std::span<const std::uint8_t> block = testBlock() ? std::span<const std::uint8_t>(*testBlock()) : resourceBlock();
    auto decoded = layout::decodeLayoutBlock(block);
    if (!decoded) return false;
    auto& layouts = table();
    // Reached only after a successful decode, so an unreadable block leaves the old table
    // untouched.
    layouts.clear();
    for (layout::StoredLayout& stored : *decoded) {
        LiveLayout& live = layouts.emplace_back();
        live.windowId = stored.windowId;
        for (layout::StoredRecord& rec : stored.records) {
            LiveRecord& record = live.records.emplace_back();
            record.kind = findControlKind(rec.kind);
            for (const layout::StoredBinding& b : rec.bindings)
                record.bindings.push_back({b.event, resolveHandler(b.handler)});
            // Moved last, after its kind name and bindings have been read.
            record.stored = std::move(rec);
        }
    }
    return true;
}

void releaseLayoutTable() {
    // Windows still standing (the end from within the created event) go first,
    // so that no control outlives the record it belongs to.
    for (LiveLayout& layout : table())
        if (!layout.records.empty())
            if (HWND hwnd = layout.records.front().liveWindow()) DestroyWindow(hwnd);
    table().clear();
}

LiveLayout* findLayout(std::uint32_t windowId) {
    for (LiveLayout& layout : table())
        if (layout.windowId == windowId) return &layout;
    return nullptr;
}

LiveRecord* findRecord(LiveLayout& layout, std::uint32_t controlId) {
    if (layout.records.empty()) return nullptr;
    // Id 0 always names record 0. Other ids are searched from record 1 on, so record 0 is never
    // matched by its stored id.
    if (controlId == 0) return &layout.records.front();
    for (std::size_t i = 1; i < layout.records.size(); ++i)
        if (layout.records[i].stored.id == controlId) return &layout.records[i];
    return nullptr;
}

bool anyProgramWindowAlive() {
    for (LiveLayout& layout : table())
        if (!layout.records.empty() && layout.records.front().liveWindow()) return true;
    return false;
}

void releaseBuiltWindow(std::uint32_t windowId) {
    LiveLayout* layout = findLayout(windowId);
    if (!layout) return;
    // Controls first (they sit in the window), the window's own object last.
    for (std::size_t i = layout->records.size(); i-- > 0;) layout->records[i].object.reset();
}
