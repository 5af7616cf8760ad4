#include "platform/shell/fatal_error.h"

#include <windows.h>

#include "platform/os/bounded_text.h"
#include "platform/shell/control_events.h"
#include "platform/shell/exit_routines.h"
#include "platform/shell/runtime.h"

namespace {

constexpr const char* kBoxTitle = "\xB4\xED\xCE\xF3";                               // 错误
constexpr const char* kRunTimeError = "\xD4\xCB\xD0\xD0\xCA\xB1\xB3\xF6\xB4\xED!";   // 运行时出错!
constexpr const char* kErrorNumber = "\xB4\xED\xCE\xF3\xB4\xFA\xC2\xEB\xA3\xBA";     // 错误代码：
constexpr const char* kErrorMessage = "\xB4\xED\xCE\xF3\xD0\xC5\xCF\xA2\xA3\xBA";    // 错误信息：
constexpr const char* kLineBreak = "\r\n";
constexpr const char* kTwoLineBreaks = "\r\n\r\n";

// Far more than any message of the program needs; a longer one is cut.
constexpr std::size_t kBoxTextCapacity = 2048;

}  // namespace

void reportFatalError(const char* message, int errorNumber) {
    markProgramEnding();

    // Composed on the stack: this road is also the one taken when a heap has
    // run out, so nothing on it may ask a heap for memory.
    char buffer[kBoxTextCapacity];
    BoundedText text(buffer, sizeof buffer, isAnsiLeadByte);
    text.append(kRunTimeError).append(kTwoLineBreaks);
    if (errorNumber != 0) text.append(kErrorNumber).appendDecimal(errorNumber).append(kTwoLineBreaks);
    if (message && *message) text.append(kErrorMessage).append(message).append(kLineBreak);
    MessageBoxA(nullptr, text.text(), kBoxTitle, MB_OK | MB_ICONERROR);

    discardExitRoutines();
    endProgram(-1);
}
