#pragma once

// Shows the run-time error box ("错误", error icon, one OK button), empties
// the exit-routine list without running it and ends the program with -1.
[[noreturn]] void reportFatalError(const char* message, int errorNumber);
