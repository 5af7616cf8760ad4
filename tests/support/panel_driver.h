#pragma once
// The real panel on its real layout inside a test or bench process: started as the
// program starts it, driven by mouse messages to its window, and read back
// through the shell.
#include <windows.h>

#include <cstdint>
#include <string>

#include "panel/main_window_layout.h"
#include "tests/support/signature_buttons.h"

namespace panel_driver {

using signature_buttons::buttonName;
using signature_buttons::kCopied;
using signature_buttons::kNotCopied;
using signature_buttons::kSignature;

// 特征码.ini beside the test executable, where the start-up check looks.
std::string iniPath();

// The shell started with the panel's handlers and the main window built.
void startPanel();

// Dispatches every waiting message.
void pumpMessages();

HWND mainWindow();

// The status label's text, empty when it has none.
std::string statusText();

struct ControlRef {
    std::uint32_t id;
    const ControlPlacement* place;  // null when there is no such control
};
ControlRef control(const std::string& name);

// A press and a release at a window point, then the messages they caused.
void clickAt(int x, int y);
// The same at the centre of the named control; throws std::invalid_argument
// when the layout has no such control, so that a renamed control fails the
// test instead of leaving it to pass without a click.
void clickControl(const std::string& name);

}  // namespace panel_driver
