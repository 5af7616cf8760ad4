// qv_keepalive.exe [event-name]: a Wine GUI process that does nothing. Wine
// drops the clipboard's contents about a second after its last GUI process
// ends; while this runs, what a program under test copied stays readable after
// that program has exited. Ends on WM_CLOSE or when the named event (default
// "QorvalinKeepAliveStop") is signalled. Prints "hwnd <hex>" once it is up.
// qv_keepalive.exe --stop [event-name] signals that event and exits (1 when no
// keepalive of that name runs).
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "tool_output.h"

namespace {

LRESULT CALLBACK keepAliveProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    DestroyWindow(hwnd);
    return 0;
  }
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv) {
  qvtool::binaryStdout();
  const char* defaultName = "QorvalinKeepAliveStop";
  if (argc > 1 && std::strcmp(argv[1], "--stop") == 0) {
    HANDLE running = OpenEventA(EVENT_MODIFY_STATE, FALSE, argc > 2 ? argv[2] : defaultName);
    if (!running) return 1;
    SetEvent(running);
    CloseHandle(running);
    return 0;
  }
  const char* eventName = argc > 1 ? argv[1] : defaultName;
  HANDLE stop = CreateEventA(nullptr, TRUE, FALSE, eventName);
  if (!stop) return 1;

  WNDCLASSA wc{};
  wc.lpfnWndProc = keepAliveProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "QvKeepAlive";
  if (!RegisterClassA(&wc)) return 1;
  HWND hwnd = CreateWindowExA(WS_EX_TOOLWINDOW, wc.lpszClassName, "qv_keepalive", WS_POPUP, 0, 0, 1, 1, nullptr,
                              nullptr, wc.hInstance, nullptr);
  if (!hwnd) return 1;
  std::printf("hwnd 0x%llx\n", qvtool::handleValue(hwnd));
  std::fflush(stdout);

  for (;;) {
    DWORD woke = MsgWaitForMultipleObjects(1, &stop, FALSE, INFINITE, QS_ALLINPUT);
    if (woke == WAIT_OBJECT_0) {
      DestroyWindow(hwnd);
      break;
    }
    MSG msg;
    bool quit = false;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) quit = true;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if (quit) break;
  }
  CloseHandle(stop);
  return 0;
}
