#include <windows.h>

#include "platform/shell/program.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { runProgram(); }
