#include "panel/program.h"

#include "panel/globals.h"
#include "panel/handler_names.h"
#include "panel/handlers.h"
#include "panel/main_window_layout.h"
#include "platform/shell/runtime.h"
#include "platform/shell/window_builder.h"

int programMain() {
    initRuntime();
    initGlobals();
    // Registered before the window is built, so that it also runs when the
    // start-up check ends the program from within the created event.
    registerExitCallback(releaseGlobals);
    loadStartupWindow(kMainWindowId);
    runMessageLoop();
    return 0;
}

std::span<const NamedEventHandler> panelEventHandlers() {
    static const NamedEventHandler handlers[] = {
        {kCreatedHandlerName, onMainWindowCreated},
        {kClickHandlerName, onSignatureButtonClick},
    };
    return handlers;
}

ProgramEntry panelProgram() { return {programMain, panelEventHandlers()}; }
