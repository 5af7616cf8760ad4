/*
 * Holds the panel's config path and counts how often its release runs.
 */
#include "panel/globals.h"

Text configFilePath = nullptr;

namespace {
int releaseRuns = 0;
}

void initGlobals() {}

void releaseGlobals() {
    ++releaseRuns;
    freeText(configFilePath);
    configFilePath = nullptr;
}

int releaseGlobalsRuns() { return releaseRuns; }
