#pragma once
#include "platform/shell/runtime.h"

// Runs the listed routines once each, first registered first, and empties the list.
void runExitRoutines();

// Empties the list without running it (the fatal road).
void discardExitRoutines();
