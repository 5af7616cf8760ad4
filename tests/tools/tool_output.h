// Shared output conventions of the test helper programs: one item per line,
// fields separated by tabs (a tab never occurs in a class name or a number),
// texts as hex of their bytes so any code page survives the trip to Python.
#pragma once

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace qvtool {

// Plain \n line ends, whatever the C runtime would add, so shell tools and
// Python read the same bytes.
inline void binaryStdout() { _setmode(_fileno(stdout), _O_BINARY); }

inline std::string hexBytes(const char* data, size_t n) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(n * 2);
  for (size_t i = 0; i < n; ++i) {
    unsigned char b = static_cast<unsigned char>(data[i]);
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

// GetWindowTextA on another process's window reads the stored text without
// sending a message, so a hung target cannot hang the helper.
inline std::string windowTextHex(HWND hwnd) {
  static char buffer[65536];
  int n = GetWindowTextA(hwnd, buffer, sizeof buffer);
  return hexBytes(buffer, n > 0 ? static_cast<size_t>(n) : 0);
}

inline std::string className(HWND hwnd) {
  char buffer[256];
  int n = GetClassNameA(hwnd, buffer, sizeof buffer);
  return std::string(buffer, n > 0 ? static_cast<size_t>(n) : 0);
}

inline unsigned long long handleValue(HWND hwnd) {
  return static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(hwnd));
}

inline bool parseHandle(const char* text, HWND* out) {
  char* end = nullptr;
  unsigned long long v = std::strtoull(text, &end, 0);
  if (end == text || *end != '\0') return false;
  *out = reinterpret_cast<HWND>(static_cast<uintptr_t>(v));
  return true;
}

}  // namespace qvtool
