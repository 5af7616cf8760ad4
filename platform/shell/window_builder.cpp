/*
 * Builds a window and its controls from a live layout. buildWindow holds control events while
 * buildSteps creates the window, then the controls, and afterwards reparents, orders and shows
 * them; if any step fails, the half-built window is destroyed. After a successful build it raises
 * the created, moved and resized events on the window in turn, stopping once a handler has
 * destroyed the window, and only then shows it.
 */
#include "platform/shell/window_builder.h"

#include "platform/shell/control_events.h"
#include "platform/shell/fatal_error.h"

namespace {

constexpr std::int32_t kCreatedEvent = 0;
constexpr std::int32_t kMovedEvent = 3;
constexpr std::int32_t kResizedEvent = 4;

constexpr const char* kStartupWindowFailed = "\xD4\xD8\xC8\xEB\xC6\xF4\xB6\xAF\xB4\xB0\xBF\xDA\xCA\xA7\xB0\xDC";  // 载入启动窗口失败

bool createRecord(LiveLayout& layout, LiveRecord& record, HWND parent) {
    // An unknown kind, or one with no create function, fails the whole build.
    if (!record.kind || !record.kind->create) return false;
    const layout::StoredRecord& s = record.stored;
    KindCreateArgs args{s.kindData, parent, s.left, s.top, s.width, s.height,
                        layout.windowId, &record == &layout.records.front() ? 0u : s.id};
    record.object = record.kind->create(args);
    return record.object != nullptr;
}

HWND parentWindowOf(LiveLayout& layout, const LiveRecord& record) {
    // Falls back to the window when the stored parent is 0, has no record or has no live window.
    if (record.stored.parent != 0)
        if (LiveRecord* parent = findRecord(layout, record.stored.parent))
            if (HWND hwnd = parent->liveWindow()) return hwnd;
    return layout.records.front().liveWindow();
}

bool buildSteps(LiveLayout& layout, HWND owner) {
    auto& records = layout.records;
    LiveRecord& windowRecord = records.front();
    if (!createRecord(layout, windowRecord, owner) || !windowRecord.liveWindow()) return false;
    HWND window = windowRecord.liveWindow();

    // Controls are created in reverse record order, all first under the window; stored parents are
    // applied in the next pass, once every control exists.
    for (std::size_t i = records.size(); i-- > 1;)
        if (!createRecord(layout, records[i], window)) return false;

    for (std::size_t i = 1; i < records.size(); ++i)
        if (HWND hwnd = records[i].liveWindow()) SetParent(hwnd, parentWindowOf(layout, records[i]));

    // Each control goes directly below the nearest earlier sibling, so the
    // first stored record ends on top.
    for (std::size_t i = 1; i < records.size(); ++i) {
        HWND hwnd = records[i].liveWindow();
        if (!hwnd) continue;
        HWND above = HWND_TOP;
        for (std::size_t j = i; j-- > 1;) {
            if (records[j].stored.parent == records[i].stored.parent && records[j].liveWindow()) {
                above = records[j].liveWindow();
                break;
            }
        }
        // For records 1, 2 and 3 with one parent: 1 goes to the top, 2 goes below 1, and 3 goes
        // below 2.
        SetWindowPos(hwnd, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }

    // Controls that present themselves stay hidden natively; their library draws them.
    for (std::size_t i = records.size(); i-- > 1;) {
        HWND hwnd = records[i].liveWindow();
        if (!hwnd || records[i].kind->presentsItself) continue;
        ShowWindow(hwnd, (records[i].stored.flags & layout::kVisible) ? SW_SHOWNA : SW_HIDE);
    }
    return true;
}

}  // namespace

bool buildWindow(LiveLayout& layout, HWND owner) {
    if (layout.records.empty() || (owner && !IsWindow(owner))) return false;

    // The release runs whether or not building succeeds, before any failure is cleaned up.
    holdControlEvents();
    bool built = buildSteps(layout, owner);
    releaseControlEvents();
    if (!built) {
        if (HWND hwnd = layout.records.front().liveWindow()) DestroyWindow(hwnd);
        return false;
    }

    LiveRecord& windowRecord = layout.records.front();
    raiseControlEvent(layout.windowId, 0, kCreatedEvent);
    // A handler may destroy the window; each later step is then skipped, and the build still
    // counts as done.
    if (!windowRecord.liveWindow()) return true;
    raiseControlEvent(layout.windowId, 0, kMovedEvent);
    if (!windowRecord.liveWindow()) return true;
    raiseControlEvent(layout.windowId, 0, kResizedEvent);
    HWND window = windowRecord.liveWindow();
    if (!window) return true;

    // Showing the window may move the focus; the earlier focus is put back if it changed and its
    // window still exists.
    HWND focus = GetFocus();
    ShowWindow(window, SW_SHOW);
    if (focus && GetFocus() != focus && IsWindow(focus)) SetFocus(focus);
    return true;
}

void loadStartupWindow(std::uint32_t windowId) {
    LiveLayout* layout = findLayout(windowId);
    // A missing layout or a failed build ends the program with an error box.
    if (!layout || !buildWindow(*layout, nullptr)) reportFatalError(kStartupWindowFailed, 0);
}
