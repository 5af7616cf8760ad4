#pragma once
// Delivery of control events to the handlers that the stored layouts bind.
#include <cstdint>

#include "platform/shell/program.h"

// Raises the hold count: the thread's waiting messages are dispatched first
// (their events still arrive), then no event reaches a handler.
void holdControlEvents();
// Dispatches the waiting messages (their events are dropped), then lowers the count.
void releaseControlEvents();

// The thread that runs initRuntime; handlers run on it alone.
void recordUserInterfaceThread();

// The ending mark: holds events for good.
void markProgramEnding();
bool programIsEnding();

// Calls the bound handler on the spot. Returns whether a handler ran; held
// events, and events raised on another thread than the user-interface
// thread, are dropped. controlId 0 names the window itself.
bool raiseControlEvent(std::uint32_t windowId, std::uint32_t controlId, std::int32_t event);
