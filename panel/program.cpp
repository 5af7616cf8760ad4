#include "platform/shell/program.h"

int programMain() { return 0; }

std::span<const NamedEventHandler> programEventHandlers() { return {}; }
