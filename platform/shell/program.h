#pragma once
// What a program hands the shell at its entry: its main routine and the
// handlers that its stored layouts bind by name. The shell declares nothing
// that a program has to define.
#include <cstdint>
#include <span>

struct EventSource {
    std::uint32_t windowId;
    std::uint32_t controlId;  // 0: the window itself
};

using EventHandler = void (*)(const EventSource& source);

struct NamedEventHandler {
    const char* name;
    EventHandler handler;
};

struct ProgramEntry {
    int (*main)();
    std::span<const NamedEventHandler> handlers;
};

// The shell's entry, called from WinMain: takes the program's handlers, runs
// its main routine, then the clean-up after the loop and the process end
// with the quit request's code.
[[noreturn]] void runProgram(const ProgramEntry& program);
