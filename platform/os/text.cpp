#include "platform/os/text.h"

#include <windows.h>

#include <atomic>
#include <cstring>

#include "platform/os/bounded_text.h"
#include "platform/os/os_layer.h"

namespace {

std::atomic<std::size_t> liveBlocks{0};
HANDLE testHeap = nullptr;

HANDLE textHeap() { return testHeap ? testHeap : GetProcessHeap(); }

// Literals live in the executable's image; blocks never do.
bool isInProgramImage(const void* p) {
    static const auto* base = reinterpret_cast<const unsigned char*>(GetModuleHandleA(nullptr));
    static const std::size_t size = [] {
        auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
        auto nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
        return static_cast<std::size_t>(nt->OptionalHeader.SizeOfImage);
    }();
    auto q = static_cast<const unsigned char*>(p);
    return q >= base && q < base + size;
}

constexpr const char* kAllocating = "\xB7\xD6\xC5\xE4 ";                                     // "分配 "
constexpr const char* kBytesFailed = " \xD7\xD6\xBD\xDA\xC4\xDA\xB4\xE6\xCA\xA7\xB0\xDC!";  // " 字节内存失败!"

[[noreturn]] void reportOutOfMemory(std::size_t bytes) {
    // The heap has just failed: the message is made without one, the count
    // written as a signed int, as it always has been.
    char buffer[64];
    BoundedText message(buffer, sizeof buffer);
    message.append(kAllocating).appendDecimal(static_cast<int>(bytes)).append(kBytesFailed);
    if (auto report = osServices().reportFatalError) report(message.text(), 0);
    // Nothing handed down yet (or a report that came back): no caller may see
    // a failed allocation, so the process ends as the fatal road would.
    ExitProcess(static_cast<UINT>(-1));
}

}  // namespace

Text allocText(std::size_t bytes) {
    void* block = HeapAlloc(textHeap(), 0, bytes);
    if (!block) reportOutOfMemory(bytes);
    ++liveBlocks;
    return static_cast<Text>(block);
}

void freeText(const char* text) {
    if (!text || isInProgramImage(text)) return;
    HeapFree(textHeap(), 0, const_cast<char*>(text));
    --liveBlocks;
}

Text concatTexts(std::initializer_list<const char*> parts) {
    std::size_t total = 0;
    for (const char* part : parts) total += part ? std::strlen(part) : 0;
    Text joined = allocText(total + 1);
    char* out = joined;
    for (const char* part : parts) {
        if (!part) continue;
        std::size_t n = std::strlen(part);
        std::memcpy(out, part, n);
        out += n;
    }
    *out = '\0';
    return joined;
}

Text copyToNewText(const char* text) {
    if (!text || !*text) return nullptr;
    std::size_t n = std::strlen(text) + 1;
    Text copy = allocText(n);
    std::memcpy(copy, text, n);
    return copy;
}

std::size_t liveTextBlocks() { return liveBlocks.load(); }

void useTextHeapForTesting(void* heap) { testHeap = static_cast<HANDLE>(heap); }
