/*
 * Builds the shared test layout and installs it as the shell's stored block. That layout is window
 * 77 with a label, two buttons and a raiser control, and each bound handler appends one line to a
 * process-wide log. installLayouts has to run before initRuntime and loadStartupWindow, and every
 * binding's name must match an entry in kHandlers for its handler to run.
 */
#include "tests/shell/test_layouts.h"

#include <windows.h>

#include "platform/kit/format/control_values.h"
#include "platform/shell/control_events.h"
#include "platform/shell/control_kinds.h"
#include "platform/shell/layout_table.h"
#include "platform/shell/runtime.h"

namespace testlayouts {
namespace {

// Record 0 of a layout is the window record. The result is null when that window is not loaded.
HWND windowOf(const EventSource& source) {
    LiveLayout* layout = findLayout(source.windowId);
    return layout ? layout->records.front().liveWindow() : nullptr;
}

void onCreated(const EventSource& s) {
    eventLog().push_back("created visible=" + std::to_string(IsWindowVisible(windowOf(s)) ? 1 : 0));
}
void onMoved(const EventSource&) { eventLog().push_back("moved"); }
void onResized(const EventSource&) { eventLog().push_back("resized"); }
void onClick(const EventSource& s) { eventLog().push_back("click " + std::to_string(s.controlId)); }
void onRaised(const EventSource& s) { eventLog().push_back("raised " + std::to_string(s.controlId)); }
// Ends the program from inside the created event; the probe binds it for its created-ends
// scenario.
void onCreatedEnd(const EventSource&) { endProgram(0); }

// Bindings find their handlers by matching these strings exactly.
const NamedEventHandler kHandlers[] = {
    {"created", onCreated}, {"moved", onMoved}, {"resized", onResized}, {"click", onClick}, {"raised", onRaised}, {"end", onCreatedEnd},
};

// A control that raises its event 0 from inside its own creation, and keeps
// a hidden native child like the kit's controls.
class Raiser final : public ControlObject {
public:
    // Raises event 0 while the window is still being built and logs whether it ran; ShellWindow
    // expects ran=0.
    explicit Raiser(const KindCreateArgs& a) {
        hwnd_ = CreateWindowExA(0, "STATIC", "", WS_CHILD, a.left, a.top, a.width, a.height, a.parent, nullptr,
                                nullptr, nullptr);
        bool ran = raiseControlEvent(a.windowId, a.recordId, 0);
        eventLog().push_back(std::string("raise during build ran=") + (ran ? "1" : "0"));
    }
    // The parent's destruction may already have taken this child down, which is why IsWindow is
    // checked before DestroyWindow.
    ~Raiser() override {
        if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
    }
    HWND nativeWindow() const override { return hwnd_; }
private:
    HWND hwnd_ = nullptr;
};

const ControlKind kRaiserKind{"test.Raiser", false, true,
                              [](const KindCreateArgs& a) -> std::unique_ptr<ControlObject> {
                                  return std::make_unique<Raiser>(a);
                              }};

layout::StoredRecord control(std::uint32_t id, const char* kind, int left, int top, int w, int h) {
    layout::StoredRecord r;
    r.id = id;
    r.kind = kind;
    r.left = left;
    r.top = top;
    r.width = w;
    r.height = h;
    return r;
}

kit::Bytes buttonData(const char* caption) {
    kit::ButtonExValues v;
    v.caption = caption;
    v.visible = true;
    v.opacity = 255;
    return kit::writeButtonExValues(v);
}

}  // namespace

// A function-local static, so every layout and test shares one log; callers clear it themselves.
std::vector<std::string>& eventLog() {
    static std::vector<std::string> log;
    return log;
}

layout::StoredLayout sampleLayout() {
    layout::StoredLayout l;
    l.windowId = kWindowId;
    // The stored position 50,50 does not carry over: ShellWindow expects the window centred on the
    // screen at 380x747.
    layout::StoredRecord window = control(0, "core.Window", 50, 50, 380, 747);
    window.bindings = {{0, "created"}, {3, "moved"}, {4, "resized"}};
    l.records.push_back(window);

    layout::StoredRecord label = control(kLabel, "LabelEx", 10, 10, 200, 30);
    kit::LabelExValues lv;
    lv.text = "status";
    lv.visible = true;
    lv.opacity = 255;
    label.kindData = kit::writeLabelExValues(lv);
    l.records.push_back(label);

    // Both buttons share one click binding, and onClick logs the control id, so A logs "click 2"
    // and B logs "click 3".
    for (auto [id, left, caption] : {std::tuple{kButtonA, kButtonALeft, "A"}, std::tuple{kButtonB, kButtonBLeft, "B"}}) {
        layout::StoredRecord b = control(id, "ButtonEx", left, kButtonTop, kButtonWidth, kButtonHeight);
        b.kindData = buttonData(caption);
        b.bindings = {{0, "click"}};
        l.records.push_back(b);
    }
    layout::StoredRecord raiser = control(kRaiser, "test.Raiser", 10, 200, 20, 20);
    raiser.bindings = {{0, "raised"}};
    l.records.push_back(raiser);
    return l;
}

void installLayouts(const std::vector<layout::StoredLayout>& layouts) {
    // Kept in a static so the encoded bytes stay alive after this returns; each call overwrites
    // the block left by the previous one.
    static layout::Bytes block;
    block = layout::encodeLayoutBlock(layouts);
    useLayoutBlockForTesting(block);
    useEventHandlers(kHandlers);
    addControlKindForTesting(&kRaiserKind);
}

}  // namespace testlayouts
