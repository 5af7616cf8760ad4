// qorvalin_probe.exe: the real panel with an entry of its own that notes how
// the program ended. Just before the process goes, after the exit routines,
// it writes one line to probe-end.txt beside the exe:
//   code=<c> releaseGlobals=<runs> configFilePath=<absent|set> liveTextBlocks=<n>
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "panel/globals.h"
#include "panel/program.h"
#include "platform/os/text.h"
#include "platform/shell/runtime.h"

namespace {

char reportPath[MAX_PATH + 32];

void noteEnd(int code) {
    FILE* out = std::fopen(reportPath, "wb");
    if (!out) return;
    std::fprintf(out, "code=%d releaseGlobals=%d configFilePath=%s liveTextBlocks=%zu\n", code, releaseGlobalsRuns(),
                 configFilePath ? "set" : "absent", liveTextBlocks());
    std::fclose(out);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // Taken from the module, not the current directory, before the shell
    // starts, so the report lands beside the exe whatever happens later.
    DWORD n = GetModuleFileNameA(nullptr, reportPath, MAX_PATH);
    char* slash = std::strrchr(reportPath, '\\');
    if (n == 0 || n >= MAX_PATH || !slash) return 3;
    std::strcpy(slash + 1, "probe-end.txt");
    observeProgramEndForTesting(noteEnd);
    runProgram(panelProgram());
}
