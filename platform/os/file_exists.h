#pragma once

// True when the directory named by the path holds an entry of that name,
// whatever it is: a file (empty, hidden, unreadable or in use) or a directory.
// The entry is not opened. Every failure of the search, whatever its cause,
// reads as absent. The path's bytes go to Windows unchanged (code page 936).
bool fileExists(const char* path);
