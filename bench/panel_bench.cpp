// In-process figures of the real panel on its real layout: a click, the
// repaints, and memory over many clicks, each beside its floor measured in
// the same process on a layered window of the same size.
//   panel_bench <repetitions> <memory-clicks>
// Exit code 1 when a click did not behave (no confirmation, texts left).
#include <windows.h>
#include <psapi.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "panel/globals.h"
#include "panel/handlers.h"
#include "panel/main_window_layout.h"
#include "panel/program.h"
#include "platform/kit/kit_host.h"
#include "platform/kit/render/gdi_handles.h"
#include "platform/os/clipboard.h"
#include "platform/os/ini_lookup.h"
#include "platform/os/text.h"
#include "platform/shell/control_properties.h"
#include "platform/shell/layout_table.h"
#include "platform/shell/runtime.h"
#include "platform/shell/window_builder.h"
#include "tests/support/panel_driver.h"

namespace {

using panel_driver::kCopied;
using panel_driver::mainWindow;
using panel_driver::statusText;
constexpr auto pump = panel_driver::pumpMessages;

constexpr int kWidth = 380, kHeight = 747;

struct Button { std::uint32_t id; POINT centre; const char* caption; };

// Between measured steps: the queue emptied and Wine's clipboard bridge,
// which opens the clipboard briefly after each change, given time to finish.
void settle() {
    pump();
    Sleep(3);
    pump();
}

bool confirmed() { return statusText().rfind(kCopied, 0) == 0; }

// Private bytes as Windows counts them (PrivateUsage), and the committed
// private memory found by walking the address space. Wine reports
// PrivateUsage from the swap it finds in /proc (usually 0), so the walk is
// the figure here; on Windows the two agree closely.
std::uint64_t privateUsage() {
    PROCESS_MEMORY_COUNTERS_EX pmc{};
    pmc.cb = sizeof pmc;
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&pmc), sizeof pmc);
    return pmc.PrivateUsage;
}

std::uint64_t privateBytes() {
    std::uint64_t total = 0;
    MEMORY_BASIC_INFORMATION m;
    for (const char* p = nullptr; VirtualQuery(p, &m, sizeof m) == sizeof m; p = static_cast<const char*>(m.BaseAddress) + m.RegionSize) {
        if (m.State == MEM_COMMIT && m.Type == MEM_PRIVATE) total += m.RegionSize;
        if (m.RegionSize == 0) break;
    }
    return total;
}

// The floor's surface: a layered popup of the main window's size whose
// 32-bit premultiplied image is prepared once; a push is one
// UpdateLayeredWindow of it, as the kit presents its own surface.
class FloorSurface {
public:
    FloorSurface() {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "QvBenchFloor";
        RegisterClassA(&wc);
        window_ = CreateWindowExA(WS_EX_LAYERED | WS_EX_TOOLWINDOW, wc.lpszClassName, "floor", WS_POPUP, 900, 100,
                                  kWidth, kHeight, nullptr, nullptr, wc.hInstance, nullptr);
        std::uint32_t* px = nullptr;
        bitmap_ = kit::createSurfaceDib(kWidth, kHeight, &px);
        selection_.emplace(dc_.get(), bitmap_.get());
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) px[y * kWidth + x] = 0xFF000000u | (x & 255) << 16 | (y & 255) << 8 | 0x40;
        ShowWindow(window_, SW_SHOWNOACTIVATE);
        push();
    }
    void push() {
        SIZE size{kWidth, kHeight};
        POINT origin{0, 0};
        BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        UpdateLayeredWindow(window_, nullptr, nullptr, &size, dc_.get(), &origin, 0, &blend, ULW_ALPHA);
    }
    // The same image, only `dirty` of it sent on.
    void pushPart(const RECT& dirty) {
        SIZE size{kWidth, kHeight};
        POINT origin{0, 0};
        BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        UPDATELAYEREDWINDOWINFO info{};
        info.cbSize = sizeof info;
        info.hdcSrc = dc_.get();
        info.pptSrc = &origin;
        info.psize = &size;
        info.pblend = &blend;
        info.dwFlags = ULW_ALPHA;
        info.prcDirty = &dirty;
        UpdateLayeredWindowIndirect(window_, &info);
    }
private:
    HWND window_ = nullptr;
    kit::MemoryDc dc_;
    kit::BitmapHandle bitmap_;
    std::optional<kit::DcSelection> selection_;
};

std::vector<Button> buttons() {
    std::vector<Button> result;
    auto controls = mainWindowControls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlPlacement& c = controls[i];
        if (c.clickBound)
            result.push_back({static_cast<std::uint32_t>(i + 1), {c.left + c.width / 2, c.top + c.height / 2}, c.text});
    }
    return result;
}

// A point of the window's own background: opaque, under no control.
POINT backgroundPoint(kit::KitHost* host) {
    for (int y = 100; y < kHeight - 20; y += 3)
        for (int x = 20; x < kWidth - 20; x += 3) {
            bool free = true;
            for (const ControlPlacement& c : mainWindowControls())
                if (c.text && x >= c.left - 2 && x < c.left + c.width + 2 && y >= c.top - 2 && y < c.top + c.height + 2)
                    free = false;
            if (free && host->surfaceAlphaAt({x, y}) == 255) return {x, y};
        }
    return {kWidth / 2, 5};
}

LPARAM at(POINT p) { return MAKELPARAM(p.x, p.y); }

// Times one step into `series`, then lets the queue and the clipboard settle.
template <class Step>
void timeStep(bench::Series& series, Step step) {
    const double t0 = bench::nowMs();
    step();
    series.add(bench::nowMs() - t0);
    settle();
}

// What every figure works on: the real main window, its host, the floor's
// window, the buttons and a point of background.
struct Bench {
    int reps = 0;
    std::string ini;
    HWND main = nullptr;
    kit::KitHost* host = nullptr;
    std::optional<FloorSurface> floor;
    std::vector<Button> all;
    POINT background{};
    RECT labelBounds{};
    bench::Series clickFloor;  // shared by the click rows
};

// Builds and shows the panel in process, timing the steps once.
bool openPanel(Bench& b) {
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    b.ini = bench::iniBeside(exe);
    bench::writeFiftyKeyIni(b.ini);
    double t0 = bench::nowMs();
    useEventHandlers(panelEventHandlers());
    initRuntime();
    const double runtimeMs = bench::nowMs() - t0;
    t0 = bench::nowMs();
    loadStartupWindow(kMainWindowId);
    const double windowMs = bench::nowMs() - t0;
    pump();
    char startText[160];
    std::snprintf(startText, sizeof startText,
                  "in process, once: initRuntime %.1f ms, loadStartupWindow (build, show, first paint) %.1f ms",
                  runtimeMs, windowMs);
    bench::note(startText);
    b.main = mainWindow();
    if (!b.main || !IsWindowVisible(b.main)) {
        std::fprintf(stderr, "the main window did not open\n");
        return false;
    }
    b.host = kit::KitHost::forWindow(b.main);
    b.floor.emplace();
    b.all = buttons();
    b.background = backgroundPoint(b.host);
    const ControlPlacement& label = mainWindowControls()[kStatusLabelId - 1];
    b.labelBounds = {label.left, label.top, label.left + label.width, label.top + label.height};
    // The real pointer rests on the window's background, so that no
    // mouse-leave tracking undoes the hover the messages below set.
    RECT wr;
    GetWindowRect(b.main, &wr);
    SetCursorPos(wr.left + b.background.x, wr.top + b.background.y);
    settle();
    return true;
}

// A click through the handler, its parts, and the same click as the mouse
// gives it, each beside its floor. False when no click confirmed.
bool measureClicks(Bench& b) {
    bench::Series click, wholeClick, pressRelease, labelRepaint, pushOnly, lookupCopy, lookupCopyFloor;
    int notCopied = 0, floorNotCopied = 0;
    std::uint64_t mostPushes = 0;
    char value[10240];
    for (int r = 0; r < b.reps; ++r) {
        const Button& button = b.all[r % b.all.size()];
        double t0 = bench::nowMs();
        onSignatureButtonClick(EventSource{kMainWindowId, button.id});
        double t1 = bench::nowMs();
        if (confirmed()) click.add(t1 - t0); else ++notCopied;
        settle();

        t0 = bench::nowMs();
        GetPrivateProfileStringA(bench::kSectionName, button.caption, "", value, sizeof value, b.ini.c_str());
        bool copied = setClipboardText(value);
        b.floor->push();
        t1 = bench::nowMs();
        if (copied) b.clickFloor.add(t1 - t0); else ++floorNotCopied;
        settle();

        // Its parts, each beside its own floor.
        timeStep(labelRepaint, [&] { b.host->repaint(b.labelBounds); });
        timeStep(pushOnly, [&] { b.floor->push(); });
        t0 = bench::nowMs();
        Text found = readIniValue(configFilePath, bench::kSectionName, button.caption);
        copied = setClipboardText(found ? found : "");
        freeText(found);
        t1 = bench::nowMs();
        if (copied) lookupCopy.add(t1 - t0);
        settle();
        t0 = bench::nowMs();
        GetPrivateProfileStringA(bench::kSectionName, button.caption, "", value, sizeof value, b.ini.c_str());
        copied = setClipboardText(value);
        t1 = bench::nowMs();
        if (copied) lookupCopyFloor.add(t1 - t0);
        settle();

        // The click as the mouse gives it: the pointer already over the
        // button (hovered), then press and release.
        const Button& other = b.all[(r + 7) % b.all.size()];
        SendMessageA(b.main, WM_MOUSEMOVE, 0, at(other.centre));
        settle();
        const std::uint64_t pushesBefore = b.host->presentsForTesting();
        t0 = bench::nowMs();
        SendMessageA(b.main, WM_LBUTTONDOWN, MK_LBUTTON, at(other.centre));
        SendMessageA(b.main, WM_LBUTTONUP, 0, at(other.centre));
        t1 = bench::nowMs();
        mostPushes = std::max(mostPushes, b.host->presentsForTesting() - pushesBefore);
        if (confirmed()) pressRelease.add(t1 - t0);
        SendMessageA(b.main, WM_MOUSEMOVE, 0, at(b.background));
        settle();

        // And with the move over it timed too.
        const Button& third = b.all[(r + 13) % b.all.size()];
        t0 = bench::nowMs();
        SendMessageA(b.main, WM_MOUSEMOVE, 0, at(third.centre));
        SendMessageA(b.main, WM_LBUTTONDOWN, MK_LBUTTON, at(third.centre));
        SendMessageA(b.main, WM_LBUTTONUP, 0, at(third.centre));
        t1 = bench::nowMs();
        if (confirmed()) wholeClick.add(t1 - t0);
        SendMessageA(b.main, WM_MOUSEMOVE, 0, at(b.background));
        settle();
    }
    const char* clickFloorName = "GetPrivateProfileStringA + setClipboardText + 1 push";
    bench::row("A click (onSignatureButtonClick, label pushed)", click, clickFloorName, b.clickFloor, 1.3);
    bench::row("  of which the label's repaint alone", labelRepaint, "1 push of a prepared surface", pushOnly, 0);
    bench::row("  of which readIniValue + setClipboardText alone", lookupCopy,
               "GetPrivateProfileStringA + setClipboardText", lookupCopyFloor, 0);
    bench::row("A click by mouse messages (press, release, handler; pointer already over the button)",
               pressRelease, clickFloorName, b.clickFloor, 2.3);
    bench::row("A click by mouse messages with the move over it (hover, press, release, handler)", wholeClick,
               clickFloorName, b.clickFloor, 0);
    bench::note("pushes of the surface for one click by press and release: at most " + std::to_string(mostPushes));
    if (notCopied || floorNotCopied)
        bench::note("clipboard busy (Wine's bridge) and left out: " + std::to_string(notCopied) + " click(s), " +
                    std::to_string(floorNotCopied) + " floor run(s)");
    return !click.ms.empty();
}

// A click while another thread holds the clipboard open: the copy fails at
// once and the label says so. Beside it, one OpenClipboard that fails.
// False when a click copied all the same.
bool measureContendedClicks(Bench& b) {
    HANDLE held = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    struct Hold { HANDLE held, release; } hold{held, release};
    HANDLE holder = CreateThread(nullptr, 0, [](LPVOID p) -> DWORD {
        auto* h = static_cast<Hold*>(p);
        HWND owner = CreateWindowExA(0, "STATIC", "holder", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        for (int i = 0; i < 200 && !OpenClipboard(owner); ++i) Sleep(5);
        SetEvent(h->held);
        WaitForSingleObject(h->release, 60000);
        CloseClipboard();
        DestroyWindow(owner);
        return 0;
    }, &hold, 0, nullptr);
    WaitForSingleObject(held, 10000);
    bench::Series click, openFails;
    int copiedAnyway = 0;
    for (int r = 0; r < std::max(5, b.reps / 4); ++r) {
        const Button& button = b.all[r % b.all.size()];
        double t0 = bench::nowMs();
        onSignatureButtonClick(EventSource{kMainWindowId, button.id});
        click.add(bench::nowMs() - t0);
        if (confirmed()) ++copiedAnyway;
        settle();
        timeStep(openFails, [&] { if (OpenClipboard(nullptr)) CloseClipboard(); });
    }
    SetEvent(release);
    WaitForSingleObject(holder, 10000);
    CloseHandle(holder);
    CloseHandle(held);
    CloseHandle(release);
    char text[256];
    std::snprintf(text, sizeof text,
                  "a click while another thread holds the clipboard: %s, %s the 150 ms goal "
                  "(one OpenClipboard that fails: %s)",
                  bench::describe(click).c_str(), click.max() < 150 ? "every one within" : "NOT within",
                  bench::describe(openFails).c_str());
    bench::note(text);
    if (copiedAnyway) bench::note(std::to_string(copiedAnyway) + " click(s) copied although the clipboard was held");
    return copiedAnyway == 0;
}

// The whole surface repainted, a button's hover coming and going, and a push
// of the label's area alone beside a push of the whole surface.
void measureRepaints(Bench& b) {
    bench::Series whole, hoverIn, hoverOut, push, partPush;
    for (int r = 0; r < b.reps; ++r) {
        const Button& button = b.all[r % b.all.size()];
        timeStep(whole, [&] { b.host->repaintAll(); });
        timeStep(push, [&] { b.floor->push(); });
        timeStep(partPush, [&] { b.floor->pushPart(b.labelBounds); });
        timeStep(hoverIn, [&] { SendMessageA(b.main, WM_MOUSEMOVE, 0, at(button.centre)); });
        timeStep(hoverOut, [&] { SendMessageA(b.main, WM_MOUSEMOVE, 0, at(b.background)); });
    }
    bench::row("Repaint of the whole surface (repaintAll)", whole, "1 push of a prepared surface", push, 2.0);
    bench::row("Button state change: mouse enters", hoverIn, "1 push of a prepared surface", push, 1.2);
    bench::row("Button state change: mouse leaves", hoverOut, "1 push of a prepared surface", push, 1.2);
    bench::row("A push of the label's area only (UpdateLayeredWindowIndirect, dirty rectangle)", partPush,
               "1 push of a prepared surface", push, 0);
}

// Many clicks through the handler: private bytes and text blocks left.
// False when a click left a text block behind.
bool measureMemory(long memoryClicks, const std::vector<Button>& all) {
    const std::size_t baseline = liveTextBlocks();  // configFilePath
    std::size_t worstExtra = 0;
    long dirtyClicks = 0, notCopied = 0;
    std::uint64_t after100 = 0;
    // Kept in place: the run itself allocates nothing of its own.
    struct Checkpoint { long click; std::uint64_t bytes; } checkpoints[16];
    int checkpointCount = 0;
    const double t0 = bench::nowMs();
    for (long i = 1; i <= memoryClicks; ++i) {
        onSignatureButtonClick(EventSource{kMainWindowId, all[i % all.size()].id});
        const std::size_t live = liveTextBlocks();
        if (live != baseline) {
            ++dirtyClicks;
            worstExtra = std::max(worstExtra, live - baseline);
        }
        if (i % 64 == 0) pump();
        if (i % 1000 == 0 && !confirmed()) ++notCopied;
        if (i == 100) after100 = privateBytes();
        if ((i == 1000 || i == 10000 || i % 25000 == 0) && checkpointCount < 16)
            checkpoints[checkpointCount++] = {i, privateBytes()};
    }
    const double seconds = (bench::nowMs() - t0) / 1000.0;
    pump();
    const std::uint64_t atEnd = privateBytes();
    const long long growth = static_cast<long long>(atEnd) - static_cast<long long>(after100);
    std::printf("MEM | %ld | %llu | %llu | %+lld | %s | %zu | %ld | %.1f | %.2f |\n", memoryClicks,
                static_cast<unsigned long long>(after100), static_cast<unsigned long long>(atEnd), growth,
                growth <= 64 * 1024 ? "met" : "missed", worstExtra, dirtyClicks, seconds,
                seconds * 1000.0 / static_cast<double>(memoryClicks));
    std::string text = "private bytes after";
    for (int k = 0; k < checkpointCount; ++k) {
        char item[64];
        std::snprintf(item, sizeof item, " %ld clicks: %llu;", checkpoints[k].click,
                      static_cast<unsigned long long>(checkpoints[k].bytes));
        text += item;
    }
    bench::note(text);
    bench::note("PrivateUsage as GetProcessMemoryInfo reports it at the end: " + std::to_string(privateUsage()) +
                " (the figures above are committed private memory, walked with VirtualQuery)");
    if (notCopied) bench::note(std::to_string(notCopied) + " sampled click(s) found the clipboard busy");
    return dirtyClicks == 0;
}

}  // namespace

int main(int argc, char** argv) {
    Bench b;
    b.reps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const long memoryClicks = argc > 2 ? std::max(100L, std::atol(argv[2])) : 100000L;
    if (!openPanel(b)) return 1;
    bool behaved = measureClicks(b);
    behaved = measureContendedClicks(b) && behaved;
    measureRepaints(b);
    behaved = measureMemory(memoryClicks, b.all) && behaved;
    return behaved ? 0 : 1;
}
