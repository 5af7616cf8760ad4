#pragma once
// Turning a stored layout into a live window.
#include <windows.h>

#include <cstdint>

#include "platform/shell/layout_table.h"

// Builds the window of the layout with that id and shows it; does not return
// when it cannot be built ("载入启动窗口失败").
void loadStartupWindow(std::uint32_t windowId);

// Creates the window hidden and its controls from the last record to the
// first, parents and stacks them in stored order, raises the created event
// while the window is still hidden, then moved and resized once each, and
// shows it. False when the build fails.
bool buildWindow(LiveLayout& layout, HWND owner);
