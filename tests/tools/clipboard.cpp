// qv_clipboard: looks at and holds the clipboard from a process of its own,
// so that tests see what another program would see.
//   read        "formats <id> ..." in enumeration order, then, when CF_TEXT is
//               there, "text <hex of the whole block>" and "size <GlobalSize>"
//   hold <ms>   opens the clipboard (owner a hidden window), prints "held",
//               keeps it open for ms milliseconds, closes it
//   set <hex>   places one CF_TEXT item holding those bytes and a NUL
// Exit code 0 on success, 2 for bad arguments, 3 when the clipboard could not
// be opened within two seconds, 4 when an item could not be read or placed.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Wine's bridge to X opens the clipboard briefly after every change.
// Every command opens with a window of its own: a clipboard held open with no
// window lets another opener with no window in as well, so only an owner
// shows whether someone else left it open.
bool openPatiently(HWND owner) {
    for (int i = 0; i < 200; ++i) {
        if (OpenClipboard(owner)) return true;
        Sleep(10);
    }
    return false;
}

HWND hiddenWindow() {
    return CreateWindowExA(0, "STATIC", "qv_clipboard", 0, 0, 0, 1, 1, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

int readClipboard() {
    if (!openPatiently(hiddenWindow())) return 3;
    std::string line = "formats";
    for (UINT format = EnumClipboardFormats(0); format; format = EnumClipboardFormats(format))
    {
        line += ' ';
        line += std::to_string(format);
    }
    std::printf("%s\n", line.c_str());
    int status = 0;
    if (IsClipboardFormatAvailable(CF_TEXT)) {
        HANDLE block = GetClipboardData(CF_TEXT);
        SIZE_T size = block ? GlobalSize(block) : 0;
        const auto* bytes = block ? static_cast<const unsigned char*>(GlobalLock(block)) : nullptr;
        if (bytes) {
            std::printf("text ");
            for (SIZE_T i = 0; i < size; ++i) std::printf("%02x", bytes[i]);
            std::printf("\nsize %llu\n", static_cast<unsigned long long>(size));
            GlobalUnlock(block);
        } else {
            status = 4;
        }
    }
    CloseClipboard();
    return status;
}

int holdClipboard(DWORD ms) {
    HWND owner = hiddenWindow();
    if (!openPatiently(owner)) return 3;
    std::printf("held\n");
    std::fflush(stdout);
    Sleep(ms);
    CloseClipboard();
    if (owner) DestroyWindow(owner);
    return 0;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

int setClipboard(const char* hex) {
    std::string bytes;
    std::size_t n = std::strlen(hex);
    if (n % 2) return 2;
    for (std::size_t i = 0; i < n; i += 2) {
        int hi = hexValue(hex[i]), lo = hexValue(hex[i + 1]);
        if (hi < 0 || lo < 0) return 2;
        bytes.push_back(static_cast<char>(hi * 16 + lo));
    }
    if (!openPatiently(hiddenWindow())) return 3;
    EmptyClipboard();
    int status = 4;
    if (HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size() + 1)) {
        if (void* p = GlobalLock(block)) {
            std::memcpy(p, bytes.c_str(), bytes.size() + 1);
            GlobalUnlock(block);
            if (SetClipboardData(CF_TEXT, block)) status = 0;
        }
        if (status) GlobalFree(block);
    }
    CloseClipboard();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && !std::strcmp(argv[1], "read")) return readClipboard();
    if (argc == 3 && !std::strcmp(argv[1], "hold"))
        return holdClipboard(static_cast<DWORD>(std::strtoul(argv[2], nullptr, 10)));
    if (argc == 3 && !std::strcmp(argv[1], "set")) return setClipboard(argv[2]);
    if (argc == 2 && !std::strcmp(argv[1], "set")) return setClipboard("");
    std::fprintf(stderr, "usage: qv_clipboard read | hold <ms> | set <hex>\n");
    return 2;
}
