#pragma once
// The panel's one global and its life: set by the start-up check, read by
// every click, released by the exit routine.
#include "platform/os/text.h"

// Full path of 特征码.ini; absent until the start-up check has run.
extern Text configFilePath;

// Nothing needs initialising; kept as the start-up step it is.
void initGlobals();

// The panel's exit routine: releases configFilePath when present.
void releaseGlobals();

// How often releaseGlobals has run in this process, for tests of the ends.
int releaseGlobalsRuns();
