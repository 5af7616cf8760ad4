#include "platform/os/clipboard.h"

#include <cstring>

#include "platform/os/clipboard_calls.h"

namespace {

// Another program (a clipboard manager, or Wine's own bridge to X right after
// a change) may hold the clipboard open for a few milliseconds; a quick
// second click would lose its copy if the first refusal were final.
constexpr DWORD kOpenRetryMs = 100;
constexpr DWORD kOpenRetryStepMs = 10;

const ClipboardCalls kSystemCalls = {
    OpenClipboard, EmptyClipboard, GlobalAlloc,    GlobalLock, GlobalUnlock,
    SetClipboardData, CloseClipboard, GlobalFree, Sleep,
};

const ClipboardCalls* activeCalls = &kSystemCalls;

bool openClipboardWithRetry(const ClipboardCalls& calls) {
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        if (calls.openClipboard(nullptr)) return true;
        if (GetTickCount64() - start >= kOpenRetryMs) return false;
        calls.sleep(kOpenRetryStepMs);
    }
}

// Closes the clipboard on every road out once it is open.
class OpenClipboardGuard {
public:
    explicit OpenClipboardGuard(const ClipboardCalls& calls) : calls_(calls) {}
    ~OpenClipboardGuard() { calls_.closeClipboard(); }
    OpenClipboardGuard(const OpenClipboardGuard&) = delete;
    OpenClipboardGuard& operator=(const OpenClipboardGuard&) = delete;
private:
    const ClipboardCalls& calls_;
};

// Frees the block unless the clipboard has taken it over.
class GlobalBlock {
public:
    GlobalBlock(const ClipboardCalls& calls, HGLOBAL block) : calls_(calls), block_(block) {}
    ~GlobalBlock() { if (block_) calls_.globalFree(block_); }
    GlobalBlock(const GlobalBlock&) = delete;
    GlobalBlock& operator=(const GlobalBlock&) = delete;
    HGLOBAL get() const { return block_; }
    void handOver() { block_ = nullptr; }
private:
    const ClipboardCalls& calls_;
    HGLOBAL block_;
};

}  // namespace

const ClipboardCalls& systemClipboardCalls() { return kSystemCalls; }

void useClipboardCallsForTesting(const ClipboardCalls* calls) {
    activeCalls = calls ? calls : &kSystemCalls;
}

bool setClipboardText(const char* text) {
    const ClipboardCalls& calls = *activeCalls;
    if (!text) text = "";

    if (!openClipboardWithRetry(calls)) return false;
    OpenClipboardGuard open(calls);

    // From here the former contents are gone, whatever follows.
    calls.emptyClipboard();

    const std::size_t length = std::strlen(text);
    GlobalBlock block(calls, calls.globalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, length + 1));
    if (!block.get()) return false;

    void* bytes = calls.globalLock(block.get());
    if (!bytes) return false;
    std::memcpy(bytes, text, length + 1);
    calls.globalUnlock(block.get());

    // A refused block stays ours to free; reporting success would have the
    // panel confirm a copy that the clipboard does not hold.
    if (!calls.setClipboardData(CF_TEXT, block.get())) return false;
    block.handOver();
    return true;
}
