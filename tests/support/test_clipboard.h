#pragma once
// The test process's own look at the clipboard, patient with Wine's bridge,
// which holds it open for a few milliseconds after every change.
#include <windows.h>

#include <cstring>
#include <string>

// The whole CF_TEXT block, NUL included; "<none>" when there is no such item.
inline std::string clipboardBlock() {
    for (int i = 0; i < 100 && !OpenClipboard(nullptr); ++i) Sleep(10);
    std::string block = "<none>";
    if (HANDLE h = GetClipboardData(CF_TEXT)) {
        if (auto* p = static_cast<const char*>(GlobalLock(h))) {
            block.assign(p, GlobalSize(h));
            GlobalUnlock(h);
        }
    }
    CloseClipboard();
    return block;
}

// The CF_TEXT item up to its NUL; "<none>" when there is no such item.
inline std::string clipboardText() {
    std::string block = clipboardBlock();
    return block == "<none>" ? block : std::string(block.c_str());
}

inline void putOnClipboard(const std::string& text) {
    for (int i = 0; i < 100 && !OpenClipboard(nullptr); ++i) Sleep(10);
    EmptyClipboard();
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(GlobalLock(h), text.c_str(), text.size() + 1);
    GlobalUnlock(h);
    SetClipboardData(CF_TEXT, h);
    CloseClipboard();
}
