// Linked into a test executable, this gives every C++ allocation pages of its
// own that become inaccessible when it is freed and are never handed out
// again: a read of freed memory faults at once, where a normal heap would
// quietly return stale bytes. The fault ends the process with a message.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

constexpr std::size_t kPage = 4096;
constexpr std::size_t kHeader = 16;  // the block's committed size, kept before it

void* guardedAllocate(std::size_t size) {
    const std::size_t committed = (size + kHeader + kPage - 1) / kPage * kPage;
    auto* base = static_cast<unsigned char*>(VirtualAlloc(nullptr, committed, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    if (!base) return nullptr;
    *reinterpret_cast<std::size_t*>(base) = committed;
    return base + kHeader;
}

void guardedFree(void* p) {
    if (!p) return;
    unsigned char* base = static_cast<unsigned char*>(p) - kHeader;
    // Decommitted but still reserved: the addresses are never reused.
    VirtualFree(base, *reinterpret_cast<std::size_t*>(base), MEM_DECOMMIT);
}

LONG CALLBACK onAccessViolation(EXCEPTION_POINTERS* e) {
    if (e->ExceptionRecord->ExceptionCode != EXCEPTION_ACCESS_VIOLATION) return EXCEPTION_CONTINUE_SEARCH;
    std::fprintf(stderr, "access violation at %p: a read or write of freed memory\n",
                 reinterpret_cast<void*>(e->ExceptionRecord->ExceptionInformation[1]));
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), 3);
    return EXCEPTION_CONTINUE_SEARCH;
}

// Before any window procedure can swallow the fault.
[[maybe_unused]] const PVOID handler = AddVectoredExceptionHandler(1, onAccessViolation);

}  // namespace

void* operator new(std::size_t size) {
    if (void* p = guardedAllocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return guardedAllocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return guardedAllocate(size); }
void operator delete(void* p) noexcept { guardedFree(p); }
void operator delete[](void* p) noexcept { guardedFree(p); }
void operator delete(void* p, std::size_t) noexcept { guardedFree(p); }
void operator delete[](void* p, std::size_t) noexcept { guardedFree(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { guardedFree(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { guardedFree(p); }
