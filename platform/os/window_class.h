#pragma once
// Window classes of this executable, registered once by name.
#include <windows.h>

// By default a class that accepts double clicks, so that a quick second press
// arrives as one. True once the class is registered, also when it already was.
bool registerWindowClass(const char* name, WNDPROC procedure, HCURSOR cursor = nullptr,
                         HBRUSH background = nullptr, UINT style = CS_DBLCLKS);
