/*
 * Windows entry point: passes panelProgram() to runProgram and ignores all four WinMain arguments.
 */
#include <windows.h>

#include "panel/program.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { runProgram(panelProgram()); }
