// qv_msgbox.exe <pid>: the message box (dialog class #32770) a process shows.
// Lines: hwnd <hex>, visible <0|1>, title <hex>, text <hex>, then
// button <id> <hex> for each push button. A dialog shows itself only after it
// has set its texts, so a reader waits for visible 1. Exit code 0 when a box
// was found, 1 when none, 2 on bad use.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tool_output.h"

namespace {

struct Search {
  DWORD pid;
  HWND box;
};

BOOL CALLBACK findBox(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(hwnd, &owner);
  if (owner != search->pid || qvtool::className(hwnd) != "#32770") return TRUE;
  search->box = hwnd;
  return FALSE;
}

// The message text is the static with id 0xFFFF on both Windows and Wine; the
// first captioned static is the fallback should a system number it otherwise.
struct Statics {
  HWND byId;
  HWND firstWithText;
};

BOOL CALLBACK findText(HWND hwnd, LPARAM param) {
  auto* statics = reinterpret_cast<Statics*>(param);
  if (qvtool::className(hwnd) != "Static") return TRUE;
  if ((GetDlgCtrlID(hwnd) & 0xFFFF) == 0xFFFF && !statics->byId) statics->byId = hwnd;
  if (!statics->firstWithText && !qvtool::windowTextHex(hwnd).empty()) statics->firstWithText = hwnd;
  return TRUE;
}

BOOL CALLBACK printButton(HWND hwnd, LPARAM) {
  if (qvtool::className(hwnd) == "Button")
    std::printf("button %d %s\n", GetDlgCtrlID(hwnd), qvtool::windowTextHex(hwnd).c_str());
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  qvtool::binaryStdout();
  if (argc != 2) {
    std::fprintf(stderr, "usage: qv_msgbox <pid>\n");
    return 2;
  }
  Search search{static_cast<DWORD>(std::strtoul(argv[1], nullptr, 0)), nullptr};
  EnumWindows(findBox, reinterpret_cast<LPARAM>(&search));
  if (!search.box) return 1;
  Statics statics{};
  EnumChildWindows(search.box, findText, reinterpret_cast<LPARAM>(&statics));
  HWND text = statics.byId ? statics.byId : statics.firstWithText;
  std::printf("hwnd 0x%llx\n", qvtool::handleValue(search.box));
  std::printf("visible %d\n", IsWindowVisible(search.box) ? 1 : 0);
  std::printf("title %s\n", qvtool::windowTextHex(search.box).c_str());
  std::printf("text %s\n", text ? qvtool::windowTextHex(text).c_str() : "");
  EnumChildWindows(search.box, printButton, 0);
  return 0;
}
