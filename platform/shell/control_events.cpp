#include "platform/shell/control_events.h"

#include <windows.h>

#include "platform/shell/fatal_error.h"
#include "platform/shell/layout_table.h"

namespace {

// The fatal messages of an event that cannot be delivered.
constexpr const char* kNoSuchWindow =  // 未找到引发事件的窗口
    "\xCE\xB4\xD5\xD2\xB5\xBD\xD2\xFD\xB7\xA2\xCA\xC2\xBC\xFE\xB5\xC4\xB4\xB0\xBF\xDA";
constexpr const char* kNoSuchControl =  // 未找到引发事件的窗口组件
    "\xCE\xB4\xD5\xD2\xB5\xBD\xD2\xFD\xB7\xA2\xCA\xC2\xBC\xFE\xB5\xC4\xB4\xB0\xBF\xDA\xD7\xE9\xBC\xFE";
constexpr const char* kControlCannotRaise =  // 引发事件的窗口组件无效
    "\xD2\xFD\xB7\xA2\xCA\xC2\xBC\xFE\xB5\xC4\xB4\xB0\xBF\xDA\xD7\xE9\xBC\xFE\xCE\xDE\xD0\xA7";

int holdCount = 0;
bool ending = false;
DWORD userInterfaceThread = 0;  // 0 until recorded: any thread

bool raisedOffTheUserInterfaceThread() {
    return userInterfaceThread != 0 && GetCurrentThreadId() != userInterfaceThread;
}

// Dispatches what already waits in the queue. A quit request stops it and
// stays queued for the message loop.
void dispatchWaitingMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

}  // namespace

void holdControlEvents() {
    dispatchWaitingMessages();
    ++holdCount;
}

void releaseControlEvents() {
    dispatchWaitingMessages();
    if (holdCount > 0 && !ending) --holdCount;
}

void markProgramEnding() {
    ending = true;
    ++holdCount;
}

bool programIsEnding() { return ending; }

void recordUserInterfaceThread() { userInterfaceThread = GetCurrentThreadId(); }

bool raiseControlEvent(std::uint32_t windowId, std::uint32_t controlId, std::int32_t event) {
    // The panel's handlers and globals are the user-interface thread's alone.
    if (holdCount > 0 || raisedOffTheUserInterfaceThread()) return false;
    LiveLayout* layout = findLayout(windowId);
    if (!layout) reportFatalError(kNoSuchWindow, 0);
    LiveRecord* record = findRecord(*layout, controlId);
    if (!record) reportFatalError(kNoSuchControl, 0);
    if (!record->kind || !record->kind->raisesEvents) reportFatalError(kControlCannotRaise, 0);
    for (const LiveRecord::Binding& binding : record->bindings) {
        if (binding.event != event) continue;
        if (!binding.handler) return false;
        binding.handler(EventSource{windowId, controlId});
        return true;
    }
    return false;
}
