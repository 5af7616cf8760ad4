// Runs one of the program's ends in a process of its own, printing what it
// sees; shell_ends_test starts it and reads the exit code and the output.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "platform/shell/control_events.h"
#include "platform/shell/control_properties.h"
#include "platform/shell/layout_table.h"
#include "platform/shell/runtime.h"
#include "platform/shell/window_builder.h"
#include "tests/shell/test_layouts.h"

namespace {
// Once set, every C++ allocation of the process fails, as it does when the
// heap is exhausted for real.
bool heapExhausted = false;
}  // namespace

void* operator new(std::size_t size) {
    if (!heapExhausted)
        if (void* p = HeapAlloc(GetProcessHeap(), 0, size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    if (p) HeapFree(GetProcessHeap(), 0, p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

using namespace testlayouts;

void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// The text heap runs out; with `everything`, every other allocation of the
// process fails as well.
void allocateWithTheHeapExhausted(bool everything) {
    useTextHeapForTesting(HeapCreate(0, 0x10000, 0x10000));
    heapExhausted = everything;
    allocText(100000);
    heapExhausted = false;
    say("not reached");
}

void exitA() { say("exit A windows=" + std::to_string(anyProgramWindowAlive() ? 1 : 0)); }
void exitB() { say("exit B"); }
void exitRaisesClick() {
    bool ran = raiseControlEvent(kWindowId, kButtonA, 0);
    say(std::string("event after end ran=") + (ran ? "1" : "0"));
}

int run(const std::string& scenario) {
    if (scenario == "alloc-fail-before-start") {
        useTextHeapForTesting(HeapCreate(0, 0x10000, 0x10000));
        allocText(100000);
        say("not reached");
        return 0;
    }
    if (scenario == "bad-layout") {
        static const std::uint8_t garbage[] = {'Q', 'V', 'L', 'A', 'Y', 'O', 'U', 'T', 1, 0, 0, 0, 9};
        useLayoutBlockForTesting(garbage);
        initRuntime();
        say("not reached");
        return 0;
    }
    layout::StoredLayout sample = sampleLayout();
    if (scenario == "unknown-kind") sample.records[1].kind = "no.SuchKind";
    if (scenario == "created-ends") sample.records[0].bindings = {{0, "end"}};
    installLayouts({sample});
    initRuntime();
    registerExitCallback(exitA);
    registerExitCallback(exitB);
    registerExitCallback(exitA);  // listed once only

    if (scenario == "empty-loop") {
        runMessageLoop();
        say("loop returned");
        endProgram(0);
    }
    if (scenario == "fatal-after-register") {
        readControlProperty(999, 1, 8, -1);
        say("not reached");
    }
    if (scenario == "alloc-fail" || scenario == "heap-exhausted")
        allocateWithTheHeapExhausted(scenario == "heap-exhausted");
    if (scenario == "event-after-end") registerExitCallback(exitRaisesClick);

    loadStartupWindow(kWindowId);
    say("shown");
    // The end then also takes down a built window and the kit.
    if (scenario == "heap-exhausted-shown") {
        // The pointer moves over a button while the box is up: the box's loop
        // hands the window a hover, whose drawing finds no memory either.
        HWND window = findLayout(kWindowId)->records.front().liveWindow();
        for (int x : {kButtonALeft + 5, kButtonBLeft + 5})
            PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(x, kButtonTop + 5));
        allocateWithTheHeapExhausted(true);
    }
    if (scenario == "close") {
        PostMessageA(findLayout(kWindowId)->records.front().liveWindow(), WM_CLOSE, 0, 0);
        runMessageLoop();
        say("loop returned");
    }
    endProgram(0);
}

}  // namespace

int main(int argc, char** argv) { return run(argc > 1 ? argv[1] : ""); }
