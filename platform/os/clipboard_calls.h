#pragma once
// The Windows calls setClipboardText makes, gathered so that a test can make
// one of them fail: allocation, locking and SetClipboardData do not fail on
// demand on a real system. Production code never replaces them.
#include <windows.h>

struct ClipboardCalls {
    BOOL(WINAPI* openClipboard)(HWND owner);
    BOOL(WINAPI* emptyClipboard)();
    HGLOBAL(WINAPI* globalAlloc)(UINT flags, SIZE_T bytes);
    LPVOID(WINAPI* globalLock)(HGLOBAL block);
    BOOL(WINAPI* globalUnlock)(HGLOBAL block);
    HANDLE(WINAPI* setClipboardData)(UINT format, HANDLE block);
    BOOL(WINAPI* closeClipboard)();
    HGLOBAL(WINAPI* globalFree)(HGLOBAL block);
    void(WINAPI* sleep)(DWORD milliseconds);
};

// The real functions.
const ClipboardCalls& systemClipboardCalls();

// Replaces the calls until restored with null.
void useClipboardCallsForTesting(const ClipboardCalls* calls);
