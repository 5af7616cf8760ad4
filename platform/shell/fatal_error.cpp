#include "platform/shell/fatal_error.h"

#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/shell/control_events.h"
#include "platform/shell/exit_routines.h"
#include "platform/shell/runtime.h"

void reportFatalError(const char* message, int errorNumber) {
    markProgramEnding();

    static const char kCrLf2[] = "\r\n\r\n";
    std::string text = "\xD4\xCB\xD0\xD0\xCA\xB1\xB3\xF6\xB4\xED!";  // 运行时出错!
    text += kCrLf2;
    if (errorNumber != 0) {
        char number[16];
        std::snprintf(number, sizeof number, "%d", errorNumber);
        text += "\xB4\xED\xCE\xF3\xB4\xFA\xC2\xEB\xA3\xBA";  // 错误代码：
        text += number;
        text += kCrLf2;
    }
    if (message && *message) {
        text += "\xB4\xED\xCE\xF3\xD0\xC5\xCF\xA2\xA3\xBA";  // 错误信息：
        text += message;
        text += "\r\n";
    }
    MessageBoxA(nullptr, text.c_str(), "\xB4\xED\xCE\xF3" /* 错误 */, MB_OK | MB_ICONERROR);

    discardExitRoutines();
    endProgram(-1);
}
