/*
 * Hands the test's table out as the program's handlers; only the span is kept, so the table must
 * outlive it.
 */
#include "tests/support/test_program.h"

namespace {
std::span<const NamedEventHandler> handlers;
}

void setTestEventHandlers(std::span<const NamedEventHandler> table) { handlers = table; }

std::span<const NamedEventHandler> programEventHandlers() { return handlers; }

int programMain() { return 0; }
