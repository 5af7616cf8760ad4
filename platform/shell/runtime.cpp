/*
 * Starts and ends the application shell. initRuntime fixes the run directory, starts the os layer
 * and then the kit, and loads the layout table. runProgram binds the program's handlers, runs its
 * main routine and ends the process with the quit code that the message loop recorded. endProgram
 * keeps a fixed order: layouts and their windows first, then the exit routines, then the
 * libraries, and the observer just before ExitProcess.
 */
#include "platform/shell/runtime.h"

#include <windows.h>

#include <string>

#include "platform/kit/kit.h"
#include "platform/os/lead_byte.h"
#include "platform/os/os_layer.h"
#include "platform/shell/control_events.h"
#include "platform/shell/exit_routines.h"
#include "platform/shell/fatal_error.h"
#include "platform/shell/layout_table.h"
#include "platform/shell/program.h"
#include "platform/shell/run_directory.h"

namespace {

constexpr const char* kLayoutsUnreadable =  // 载入窗口模板数据段出错!
    "\xD4\xD8\xC8\xEB\xB4\xB0\xBF\xDA\xC4\xA3\xB0\xE5\xCA\xFD\xBE\xDD\xB6\xCE\xB3\xF6\xB4\xED!";

std::string runDirectory;
bool loopEntered = false;
int quitCode = 0;
void (*endObserver)(int) = nullptr;

}  // namespace

void initRuntime() {
    // A folder of double-byte names can take more than 260 bytes within 260
    // characters; a cut path would name a folder higher up.
    const std::string modulePath = readWholeModulePath(
        [](char* buffer, std::uint32_t size) -> std::uint32_t { return GetModuleFileNameA(nullptr, buffer, size); });
    runDirectory = runDirectoryOf(modulePath, isAnsiLeadByte);
    SetCurrentDirectoryA(runDirectory.c_str());  // a failure changes nothing that matters
    recordUserInterfaceThread();

    // The libraries below reach the shell only through what they are handed here.
    startOsLayer({.reportFatalError = reportFatalError});
    kit::startKit({.raiseControlEvent = raiseControlEvent, .getRunDirectory = getRunDirectory});
    if (!loadLayoutTable()) reportFatalError(kLayoutsUnreadable, 0);
}

Text getRunDirectory() { return copyToNewText(runDirectory.c_str()); }

bool messageLoopEntered() { return loopEntered; }

void runMessageLoop() {
    loopEntered = true;
    // With no window alive no quit request would ever come, so the loop is skipped and quitCode
    // stays 0.
    if (!anyProgramWindowAlive()) return;
    MSG msg;
    for (;;) {
        BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            // GetMessage gives 0 for WM_QUIT, whose wParam carries the code passed to
            // PostQuitMessage; an error (-1) ends the loop with 0.
            quitCode = got == 0 ? static_cast<int>(msg.wParam) : 0;
            return;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void noteProgramWindowDestroyed() {
    // Before the loop starts, a destroyed window posts nothing, so windows closed during start-up
    // cannot end the loop at once.
    if (loopEntered && !anyProgramWindowAlive()) PostQuitMessage(0);
}

void endProgram(int code) {
    markProgramEnding();
    releaseLayoutTable();
    runExitRoutines();
    stopOsLayer();
    kit::stopKit();
    if (endObserver) endObserver(code);
    ExitProcess(static_cast<UINT>(code));
}

void observeProgramEndForTesting(void (*observer)(int code)) { endObserver = observer; }

void runProgram(const ProgramEntry& program) {
    useEventHandlers(program.handlers);
    program.main();
    // quitCode is still 0 if main never entered the loop or the loop returned because no window
    // existed.
    endProgram(quitCode);
}
