#pragma once
// The application shell's start and end: run directory, exit routines,
// message loop and the process exit code.
#include "platform/os/text.h"

using ExitRoutine = void (*)();

// Fixes the run directory and makes it current, starts the os layer and then
// the kit, handing each the shell's services, and reads the stored layouts.
// Does not return when the layouts cannot be read.
void initRuntime();

// A new copy of the run directory (no trailing backslash), absent if empty.
Text getRunDirectory();

// Appends the routine unless it is already listed.
void registerExitCallback(ExitRoutine routine);

// Runs until the quit request; returns at once when no window of the program exists.
void runMessageLoop();

// Runs the exit routines and the clean-up, then ExitProcess(code).
[[noreturn]] void endProgram(int code);

// True once runMessageLoop has started.
bool messageLoopEntered();

// Test seam: called with the exit code just before the process ends,
// after the exit routines and the libraries' release.
void observeProgramEndForTesting(void (*observer)(int code));

// Called by the window kind once one of the program's windows is gone: posts
// the quit request with 0 when none remains and the loop has been entered.
void noteProgramWindowDestroyed();
