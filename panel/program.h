#pragma once
// The panel's entry as the shell runs it.
#include <span>

#include "platform/shell/program.h"

// Starts the shell, registers the exit routine, builds and runs the window.
int programMain();

// The handlers that the stored layout binds by name.
std::span<const NamedEventHandler> panelEventHandlers();

// programMain with the handlers, as WinMain hands them to the shell.
ProgramEntry panelProgram();
