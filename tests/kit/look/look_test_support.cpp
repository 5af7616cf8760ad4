/*
 * Drives the shell from a test. showLayout encodes one stored layout into a block, hands it and
 * the test's named event handlers to the runtime, builds the window through loadStartupWindow and
 * returns the native window of the first record. Both handlers log to the function-local vector
 * behind clicks(), which each showLayout clears, so clicks from one test never reach the next.
 * mouse() delivers input synchronously through SendMessage, while pump and pumpUntil drain posted
 * messages. The pixel helpers read the kit host's surface as premultiplied ARGB and compare it
 * channel by channel.
 */
#include "tests/kit/look/look_test_support.h"

#include <gdiplus.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/kit/kit_host.h"
#include "platform/kit/render/drawing.h"
#include "platform/kit/render/pictures.h"
#include "platform/shell/layout_table.h"
#include "platform/shell/runtime.h"
#include "platform/shell/window_builder.h"

namespace looktest {
namespace {

void onClick(const EventSource& s) { clicks().push_back("click " + std::to_string(s.controlId)); }
void onClickDestroyWindow(const EventSource& s) {
    onClick(s);
    // The first record of a live layout is the window itself, so this destroys the whole window
    // from inside its own click handler. When no layout has the id, the click is still logged and
    // nothing is destroyed.
    if (LiveLayout* live = findLayout(s.windowId)) DestroyWindow(live->records.front().liveWindow());
}
const NamedEventHandler kHandlers[] = {{"click", onClick}, {"destroy window", onClickDestroyWindow}};

}  // namespace

std::vector<std::string>& clicks() {
    static std::vector<std::string> log;
    return log;
}

layout::StoredRecord record(std::uint32_t id, const char* kind, int left, int top, int width, int height,
                            layout::Bytes kindData) {
    layout::StoredRecord r;
    r.id = id;
    r.kind = kind;
    r.left = left;
    r.top = top;
    r.width = width;
    r.height = height;
    r.kindData = std::move(kindData);
    return r;
}

layout::StoredRecord windowRecord(int width, int height) { return record(0, "core.Window", 50, 50, width, height); }

HWND showLayout(const layout::StoredLayout& stored) {
    // Static so the bytes handed to useLayoutBlockForTesting stay alive after this call returns;
    // each call replaces the previous block.
    static layout::Bytes block;
    block = layout::encodeLayoutBlock({stored});
    useLayoutBlockForTesting(block);
    useEventHandlers(kHandlers);
    clicks().clear();
    initRuntime();
    // Per its declaration this does not return when the build fails. The pump that follows
    // delivers the messages posted while the window was shown.
    loadStartupWindow(stored.windowId);
    pump();
    LiveLayout* live = findLayout(stored.windowId);
    return live ? live->records.front().liveWindow() : nullptr;
}

HWND showControls(std::vector<layout::StoredRecord> controls, int width, int height) {
    layout::StoredLayout l;
    l.windowId = kTestWindowId;
    // The window record goes first, because showLayout and the tests take records.front() as the
    // window; the controls keep their own ids after it.
    l.records.push_back(windowRecord(width, height));
    for (auto& c : controls) l.records.push_back(std::move(c));
    return showLayout(l);
}

void closeWindow(HWND window) {
    // Accepts a null handle or a window a test has already destroyed. The pump still runs so that
    // the destruction messages are delivered.
    if (window && IsWindow(window)) DestroyWindow(window);
    pump();
}

void pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

bool pumpUntil(const std::function<bool()>& done, int boundMs) {
    const DWORD start = GetTickCount();
    while (!done()) {
        // Elapsed time comes from an unsigned subtraction, so a GetTickCount wrap does no harm: a
        // start of 0xFFFFFFF0 and a current tick of 0x10 give 32 ms.
        if (static_cast<int>(GetTickCount() - start) > boundMs) return false;
        // Sleeps up to 5 ms or until input arrives, so a timer-driven fade gets to run without
        // this loop spinning.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        pump();
    }
    return true;
}

void mouse(HWND window, UINT message, int x, int y) {
    // SendMessage returns only after the window has handled the message, so a test can read the
    // surface right after this call.
    SendMessageA(window, message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(x, y));
}

kit::PremultipliedImage surfaceOf(HWND window) {
    // forWindow's result is used without a check, so the window must have a kit host; an absent
    // surface gives an empty image.
    const Gdiplus::Bitmap* surface = kit::KitHost::forWindow(window)->surfaceForTesting();
    if (!surface) return {};
    return kit::imageFromBitmap(*const_cast<Gdiplus::Bitmap*>(surface));
}

kit::PremultipliedImage crop(const kit::PremultipliedImage& image, int x, int y, int w, int h) {
    // The rectangle must lie inside image: crop(img, 10, 20, 104, 26) copies columns 10 to 113 of
    // rows 20 to 45.
    kit::PremultipliedImage out(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) out.at(i, j) = image.at(x + i, y + j);
    return out;
}

kit::PremultipliedImage pictureFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const kit::Picture* picture = kit::pictureFromBytes(bytes);
    return picture ? picture->pixels : kit::PremultipliedImage{};
}

int channelDistance(std::uint32_t a, std::uint32_t b) {
    int most = 0;
    // Example: 0xFFBFC6D0 against 0xFF9FBEE4 differ by 32, 8 and 20 in red, green and blue, so the
    // result is 32.
    for (int shift : {24, 16, 8, 0})
        most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return most;
}

int countPixels(const kit::PremultipliedImage& image, const std::function<bool(std::uint32_t)>& test) {
    return static_cast<int>(std::count_if(image.pixels.begin(), image.pixels.end(), test));
}

bool isDark(std::uint32_t p) {
    return kit::pixelAlpha(p) == 255 && kit::pixelRed(p) < 90 && kit::pixelGreen(p) < 90 && kit::pixelBlue(p) < 90;
}

}  // namespace looktest
