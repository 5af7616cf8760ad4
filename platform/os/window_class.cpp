/*
 * Registers a class of this executable's module with the given procedure, cursor, brush and style.
 * A failure because the name is already registered counts as success.
 */
#include "platform/os/window_class.h"

bool registerWindowClass(const char* name, WNDPROC procedure, HCURSOR cursor, HBRUSH background, UINT style) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = style;
    wc.lpfnWndProc = procedure;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    return RegisterClassExA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}
