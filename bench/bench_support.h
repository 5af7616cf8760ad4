#pragma once
// Shared by the benchmark programs: a microsecond clock, the median/min/max
// of a series, the result lines that scripts/bench.sh turns into
// docs/performance.md, and the 50-key configuration file they read.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "panel/main_window_layout.h"

namespace bench {

inline double nowMs() {
    static const double perMs = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart) / 1000.0;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / perMs;
}

struct Series {
    std::vector<double> ms;
    void add(double v) { ms.push_back(v); }
    double median() const {
        if (ms.empty()) return 0;
        std::vector<double> s = ms;
        std::sort(s.begin(), s.end());
        std::size_t n = s.size();
        return n % 2 ? s[n / 2] : (s[n / 2 - 1] + s[n / 2]) / 2;
    }
    double min() const { return ms.empty() ? 0 : *std::min_element(ms.begin(), ms.end()); }
    double max() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
};

inline std::string describe(const Series& s) {
    if (s.ms.empty()) return "no runs";
    char buf[96];
    std::snprintf(buf, sizeof buf, "%.2f ms (%.2f to %.2f)", s.median(), s.min(), s.max());
    return buf;
}

// One row of the figures table: figure, its floor, the ratio of the medians
// and whether it is within the goal (goal <= 0: no goal, shown for context).
// A figure or floor without runs has no ratio: the row says it failed.
inline void row(const char* figure, const Series& value, const char* floorName, const Series& floor, double goal) {
    const bool measured = !value.ms.empty() && !floor.ms.empty() && floor.median() > 0;
    char ratioText[32] = "-";
    if (measured) std::snprintf(ratioText, sizeof ratioText, "%.2fx", value.median() / floor.median());
    char goalText[32] = "(none)";
    const char* verdict = measured ? "" : "failed";
    if (goal > 0) {
        std::snprintf(goalText, sizeof goalText, "<= %.1fx", goal);
        if (measured) verdict = value.median() / floor.median() <= goal ? "met" : "missed";
    }
    std::printf("ROW | %s | %s | %s: %s | %s | %s | %s | %zu |\n", figure, describe(value).c_str(), floorName,
                describe(floor).c_str(), ratioText, goalText, verdict, value.ms.size());
    std::fflush(stdout);
}

inline void note(const std::string& text) {
    std::printf("NOTE %s\n", text.c_str());
    std::fflush(stdout);
}

inline const char* kSectionName = "\xC5\xE4\xD6\xC3";  // 配置

// A distinct value per caption, in the shape of a real signature: GBK text
// and hex bytes, about a hundred bytes.
inline std::string valueFor(int index) {
    char hex[64];
    std::snprintf(hex, sizeof hex, "%02X 8B 45 08 %02X 4D 0C E8 ?? ?? ?? ?? 85 C0 74 %02X", index, index * 3 & 255,
                  index * 7 & 255);
    return std::string("\xCC\xD8\xD5\xF7 ") + std::to_string(index) + " \xA3\xBA " + hex;  // 特征 n ：
}

// The configuration file with the fifty captions as keys, in layout order.
inline void writeFiftyKeyIni(const std::string& path) {
    std::string body = std::string("[") + kSectionName + "]\r\n";
    int index = 0;
    for (const ControlPlacement& c : mainWindowControls())
        if (c.clickBound) body += std::string(c.text) + "=" + valueFor(++index) + "\r\n";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << body;
}

inline std::string directoryOf(const std::string& path) {
    std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

inline std::string iniBeside(const std::string& exePath) {
    return directoryOf(exePath) + "\\\xCC\xD8\xD5\xF7\xC2\xEB.ini";  // 特征码.ini
}

}  // namespace bench
