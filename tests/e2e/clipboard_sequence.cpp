// clipboard_sequence.exe: prints the clipboard's sequence number, which grows
// with every change of the clipboard, so a test counts copies that later
// copies would otherwise hide.
#include <windows.h>

#include <cstdio>

int main() {
    std::printf("%lu\n", GetClipboardSequenceNumber());
    return 0;
}
