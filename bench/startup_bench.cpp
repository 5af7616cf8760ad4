// Start-up: from CreateProcess to the program's main window visible, for
// Qorvalin and for its three floors (a plain window; one that draws one GDI+
// caption before it shows; a layered one whose one frame holds the same
// texts as Qorvalin's), interleaved so that all four see the same machine. Only the main window counts: a warning box that opens
// instead (no configuration file found) is a failed start. "Answering" adds
// the wait until the window's thread takes a message again, which covers the
// first paint that follows the show.
//   startup_bench <Qorvalin.exe> <plain_window.exe> <runs> [<variant.exe>...]
// Variants (other builds of Qorvalin, each in a folder of its own) take their
// turns in the same rounds and get rows of their own against the same floor:
// a change is kept only when it wins beyond the round-to-round spread.
#include <windows.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_support.h"

namespace {

constexpr char kMainWindowClass[] = "QorvalinWindow";
constexpr char kPlainWindowClass[] = "QvPlainWindow";

struct Search {
    DWORD pid;
    const char* windowClass;
    HWND found;
    bool otherVisible;  // a visible window of the process that is not the one awaited
};

BOOL CALLBACK awaitedOfProcess(HWND hwnd, LPARAM param) {
    auto* s = reinterpret_cast<Search*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    if (owner != s->pid || !IsWindowVisible(hwnd)) return TRUE;
    char name[64] = "";
    GetClassNameA(hwnd, name, sizeof name);
    if (std::strcmp(name, s->windowClass) != 0) {
        s->otherVisible = true;
        return TRUE;
    }
    s->found = hwnd;
    return FALSE;
}

struct Program {
    std::string exe, arguments;
    const char* windowClass;
};

struct Start { bool ok; bool otherWindow; double visible; double answering; };

Start startOnce(const Program& program) {
    std::string cmd = "\"" + program.exe + "\"" + (program.arguments.empty() ? "" : " " + program.arguments);
    std::string dir = bench::directoryOf(program.exe);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    const double t0 = bench::nowMs();
    if (!CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(), &si, &pi))
        return {false, false, 0, 0};
    Start result{false, false, 0, 0};
    Search s{pi.dwProcessId, program.windowClass, nullptr, false};
    while (bench::nowMs() - t0 < 20000) {
        EnumWindows(awaitedOfProcess, reinterpret_cast<LPARAM>(&s));
        if (s.found) break;
        if (WaitForSingleObject(pi.hProcess, 1) == WAIT_OBJECT_0) break;
    }
    result.otherWindow = s.otherVisible;
    if (s.found) {
        result.visible = bench::nowMs() - t0;
        DWORD_PTR ignored;
        if (SendMessageTimeoutA(s.found, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored)) {
            result.answering = bench::nowMs() - t0;
            result.ok = true;
        }
    }
    TerminateProcess(pi.hProcess, 0);
    WaitForSingleObject(pi.hProcess, 10000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return result;
}

struct Figures {
    bench::Series visible, answering;
    std::vector<double> visibleByRound, answeringByRound;  // NaN: no start that round
};

// A variant against Qorvalin round by round: the median of the differences
// and the quartiles they spread over, so that a change counts only when it
// wins beyond what the rounds themselves move.
std::string pairedDifference(const std::vector<double>& variant, const std::vector<double>& main) {
    std::vector<double> d;
    for (std::size_t i = 0; i < variant.size() && i < main.size(); ++i)
        if (!std::isnan(variant[i]) && !std::isnan(main[i])) d.push_back(variant[i] - main[i]);
    if (d.empty()) return "no rounds";
    std::sort(d.begin(), d.end());
    auto at = [&](double q) { return d[static_cast<std::size_t>(q * static_cast<double>(d.size() - 1) + 0.5)]; };
    char text[128];
    std::snprintf(text, sizeof text, "%+.1f ms (quartiles %+.1f to %+.1f, %zu rounds)", at(0.5), at(0.25), at(0.75),
                  d.size());
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: startup_bench <Qorvalin.exe> <plain_window.exe> <runs> [<variant.exe>...]\n");
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[3]));
    std::vector<Program> programs = {
        {argv[1], "", kMainWindowClass},
        {argv[2], "", kPlainWindowClass},
        {argv[2], "caption", kPlainWindowClass},
        {argv[2], "text", kPlainWindowClass},
    };
    constexpr int kFloors = 4;
    for (int i = 4; i < argc; ++i) programs.push_back({argv[i], "", kMainWindowClass});
    const int count = static_cast<int>(programs.size());
    for (const Program& p : programs)
        if (p.windowClass == kMainWindowClass) bench::writeFiftyKeyIni(bench::iniBeside(p.exe));

    // One start of each first: the first start of an exe also loads it from disk.
    for (const Program& p : programs) startOnce(p);
    std::vector<Figures> figures(programs.size());
    int failures = 0, otherWindows = 0;
    for (int i = 0; i < runs; ++i) {
        for (int k = 0; k < count; ++k) {
            const int which = (i + k) % count;  // each takes every place in turn
            Start s = startOnce(programs[which]);
            if (s.otherWindow) ++otherWindows;
            Figures& f = figures[which];
            f.visibleByRound.push_back(s.ok ? s.visible : std::nan(""));
            f.answeringByRound.push_back(s.ok ? s.answering : std::nan(""));
            if (!s.ok) {
                ++failures;
                continue;
            }
            f.visible.add(s.visible);
            f.answering.add(s.answering);
        }
    }
    const char* plain = "plain 380x747 window";
    const char* caption = "plain window + GDI+ start, one font family, one caption";
    const char* sameText = "layered window, the same texts with their glow, one push";
    bench::row("Start-up to the window visible", figures[0].visible, sameText, figures[3].visible, 1.3);
    bench::row("Start-up to the window visible and answering", figures[0].answering, sameText,
               figures[3].answering, 1.3);
    bench::row("Start-up to the window visible (against one caption)", figures[0].visible, caption,
               figures[2].visible, 0);
    bench::row("Start-up to the window visible and answering (against one caption)", figures[0].answering, caption,
               figures[2].answering, 0);
    bench::row("Start-up to the window visible (against the plain window)", figures[0].visible, plain,
               figures[1].visible, 0);
    bench::row("Start-up to the window visible and answering (against the plain window)", figures[0].answering,
               plain, figures[1].answering, 0);
    for (int k = kFloors; k < count; ++k) {
        const std::string visible = "Variant " + programs[k].exe + ": start-up to the window visible";
        const std::string answering = "Variant " + programs[k].exe + ": start-up to visible and answering";
        bench::row(visible.c_str(), figures[k].visible, sameText, figures[3].visible, 1.3);
        bench::row(answering.c_str(), figures[k].answering, sameText, figures[3].answering, 1.3);
        bench::note("variant " + programs[k].exe + " minus Qorvalin, round by round: to visible " +
                    pairedDifference(figures[k].visibleByRound, figures[0].visibleByRound) + ", to answering " +
                    pairedDifference(figures[k].answeringByRound, figures[0].answeringByRound));
    }
    if (failures) bench::note(std::to_string(failures) + " start(s) showed no main window answering within 20 s");
    if (otherWindows)
        bench::note(std::to_string(otherWindows) + " start(s) showed another window (a warning box?) of the program");
    return failures ? 1 : 0;
}
