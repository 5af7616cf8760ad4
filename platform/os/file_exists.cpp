#include "platform/os/file_exists.h"

#include <windows.h>

bool fileExists(const char* path) {
    if (!path) return false;
    // A search rather than a look at attributes or an open: it finds entries
    // the caller may not read or that another process holds exclusively.
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(path, &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    FindClose(search);
    return true;
}
