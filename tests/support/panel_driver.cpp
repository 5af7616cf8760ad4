/*
 * Runs the real panel in the test process: startPanel builds the main window, clicks arrive as
 * sent mouse messages, and the status label is read back through the shell.
 */
#include "tests/support/panel_driver.h"

#include <stdexcept>

#include "panel/program.h"
#include "platform/os/text.h"
#include "platform/shell/control_properties.h"
#include "platform/shell/layout_table.h"
#include "platform/shell/runtime.h"
#include "platform/shell/window_builder.h"
#include "tests/support/child_process.h"

namespace panel_driver {

std::string iniPath() { return testExeDirectory() + "\\\xCC\xD8\xD5\xF7\xC2\xEB.ini"; }  // \特征码.ini

void startPanel() {
    useEventHandlers(panelEventHandlers());
    initRuntime();
    loadStartupWindow(kMainWindowId);
    pumpMessages();
}

void pumpMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

HWND mainWindow() { return findLayout(kMainWindowId)->records.front().liveWindow(); }

std::string statusText() {
    Text t = readControlProperty(kMainWindowId, kStatusLabelId, kCaptionProperty, -1).text;
    std::string s = t ? t : "";
    freeText(t);
    return s;
}

// Ids are one-based positions in the main window's control list, so the third control gets 3; no
// match gives {0, nullptr}.
ControlRef control(const std::string& name) {
    auto controls = mainWindowControls();
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (name == controls[i].name) return {static_cast<std::uint32_t>(i + 1), &controls[i]};
    return {0, nullptr};
}

void clickAt(int x, int y) {
    // A move first, as a real pointer would; sent messages run at once, and the pump handles what
    // they posted.
    SendMessageA(mainWindow(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    SendMessageA(mainWindow(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(mainWindow(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    pumpMessages();
}

void clickControl(const std::string& name) {
    const ControlPlacement* p = control(name).place;
    if (!p) throw std::invalid_argument("no control named " + name + " in the main window's layout");
    // Button 1 at left 14, top 72, 104 by 26 is clicked at (66, 85).
    clickAt(p->left + p->width / 2, p->top + p->height / 2);
}

}  // namespace panel_driver
