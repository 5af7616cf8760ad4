#pragma once
// The operating-system layer's start and end. What it needs of the shell
// above it is handed down at start, so the layer never calls up by name.

struct OsServices {
    // Shows the run-time error box and ends the program; null until handed.
    void (*reportFatalError)(const char* message, int errorNumber) = nullptr;
};

void startOsLayer(const OsServices& services);
// The program ends: the layer forgets what it was handed.
void stopOsLayer();

const OsServices& osServices();
