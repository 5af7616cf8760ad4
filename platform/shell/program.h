#pragma once
// What the program on top of the shell supplies, and the shell's own entry.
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

// Supplied by the program: its entry routine, the handlers its stored layouts
// bind by name, and the resource id of its layout block.
int programMain();
std::span<const NamedEventHandler> programEventHandlers();

// The shell's entry, called from WinMain: programMain, then the clean-up
// after the loop and the process end with the quit request's code.
[[noreturn]] void runProgram();
