// qv_windows.exe: what a person would see of a process's windows, read from
// outside the process.
//   qv_windows <pid>              top-level windows of the process
//   qv_windows --window <hwnd>    one window, same columns as above
//   qv_windows --children <hwnd>  every descendant, hidden ones too
//   qv_windows --restore <hwnd>   restores a minimized window (SW_RESTORE), as
//                                 a taskbar would; prints nothing
// Top-level columns: hwnd visible enabled minimized left top width height
//   exstyle style class title-hex
// Child columns: hwnd control-id visible text-hex class left top width height
// Exit code 0, or 2 on bad arguments / an unknown window.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tool_output.h"

namespace {

void printTopLevel(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  std::printf("0x%llx\t%d\t%d\t%d\t%ld\t%ld\t%ld\t%ld\t0x%08lx\t0x%08lx\t%s\t%s\n",
              qvtool::handleValue(hwnd), IsWindowVisible(hwnd) ? 1 : 0, IsWindowEnabled(hwnd) ? 1 : 0,
              IsIconic(hwnd) ? 1 : 0, r.left, r.top, r.right - r.left, r.bottom - r.top,
              static_cast<unsigned long>(GetWindowLongPtrA(hwnd, GWL_EXSTYLE)),
              static_cast<unsigned long>(GetWindowLongPtrA(hwnd, GWL_STYLE)), qvtool::className(hwnd).c_str(),
              qvtool::windowTextHex(hwnd).c_str());
}

BOOL CALLBACK topLevelOfProcess(HWND hwnd, LPARAM pid) {
  DWORD owner = 0;
  GetWindowThreadProcessId(hwnd, &owner);
  if (owner == static_cast<DWORD>(pid)) printTopLevel(hwnd);
  return TRUE;
}

BOOL CALLBACK printChild(HWND hwnd, LPARAM) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  std::printf("0x%llx\t%d\t%d\t%s\t%s\t%ld\t%ld\t%ld\t%ld\n", qvtool::handleValue(hwnd), GetDlgCtrlID(hwnd),
              IsWindowVisible(hwnd) ? 1 : 0, qvtool::windowTextHex(hwnd).c_str(), qvtool::className(hwnd).c_str(),
              r.left, r.top, r.right - r.left, r.bottom - r.top);
  return TRUE;
}

int usage() {
  std::fprintf(stderr, "usage: qv_windows <pid> | --window <hwnd> | --children <hwnd> | --restore <hwnd>\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  qvtool::binaryStdout();
  if (argc == 3 && (std::strcmp(argv[1], "--children") == 0 || std::strcmp(argv[1], "--window") == 0 ||
                    std::strcmp(argv[1], "--restore") == 0)) {
    HWND hwnd{};
    if (!qvtool::parseHandle(argv[2], &hwnd) || !IsWindow(hwnd)) return usage();
    if (argv[1][2] == 'c')
      EnumChildWindows(hwnd, printChild, 0);
    else if (argv[1][2] == 'r')
      ShowWindow(hwnd, SW_RESTORE);
    else
      printTopLevel(hwnd);
    return 0;
  }
  if (argc != 2) return usage();
  char* end = nullptr;
  unsigned long pid = std::strtoul(argv[1], &end, 0);
  if (end == argv[1] || *end != '\0') return usage();
  EnumWindows(topLevelOfProcess, static_cast<LPARAM>(pid));
  return 0;
}
