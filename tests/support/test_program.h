#pragma once
// For test executables that link the shell: the program-supplied symbols,
// with a handler table the test sets itself.
#include <span>

#include "platform/shell/program.h"

void setTestEventHandlers(std::span<const NamedEventHandler> handlers);
