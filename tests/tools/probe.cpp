// qv_probe.exe: stand-ins the harness checks itself against, so its own tests
// do not depend on the program under test.
//   qv_probe msgbox <title-hex> <text-hex>
//       shows a message box with those GBK bytes, then ExitProcess(-1) as a
//       fatal road does (a Windows parent sees 0xFFFFFFFF).
//   qv_probe mouse <left> <top> <width> <height>
//       a visible borderless window whose top 20 rows are a caption (drag to
//       move); elsewhere it writes the left-button events it receives into its
//       title, read from outside: "d x y" down, "u x y" up, "D x y" double
//       click, in client coordinates, oldest first. Ends on WM_CLOSE with 0.
#include <windows.h>
#include <windowsx.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kCaptionHeight = 20;
std::string events;

std::string fromHex(const char* hex) {
  std::string out;
  for (; hex[0] && hex[1]; hex += 2) {
    auto nibble = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    out += static_cast<char>(nibble(hex[0]) * 16 + nibble(hex[1]));
  }
  return out;
}

void record(HWND hwnd, const char* kind, LPARAM lParam) {
  char item[48];
  std::snprintf(item, sizeof item, "%s%s %d %d", events.empty() ? "" : " ", kind, GET_X_LPARAM(lParam),
                GET_Y_LPARAM(lParam));
  events += item;
  SetWindowTextA(hwnd, events.c_str());
}

LRESULT CALLBACK mouseProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCHITTEST: {
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ScreenToClient(hwnd, &p);
      return p.y < kCaptionHeight ? HTCAPTION : HTCLIENT;
    }
    case WM_LBUTTONDOWN:
      record(hwnd, "d", lParam);
      return 0;
    case WM_LBUTTONUP:
      record(hwnd, "u", lParam);
      return 0;
    case WM_LBUTTONDBLCLK:
      record(hwnd, "D", lParam);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      RECT r;
      GetClientRect(hwnd, &r);
      FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      r.bottom = kCaptionHeight;
      FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

int mouseWindow(int left, int top, int width, int height) {
  WNDCLASSA wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = mouseProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = "QvMouseProbe";
  if (!RegisterClassA(&wc)) return 1;
  HWND hwnd = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, left, top, width, height, nullptr,
                              nullptr, wc.hInstance, nullptr);
  if (!hwnd) return 1;
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "msgbox") == 0) {
    MessageBoxA(nullptr, fromHex(argv[3]).c_str(), fromHex(argv[2]).c_str(), MB_OK | MB_ICONERROR);
    ExitProcess(static_cast<UINT>(-1));
  }
  if (argc == 6 && std::strcmp(argv[1], "mouse") == 0)
    return mouseWindow(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
  std::fprintf(stderr, "usage: qv_probe msgbox <title-hex> <text-hex> | mouse <left> <top> <width> <height>\n");
  return 2;
}
