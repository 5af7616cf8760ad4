#pragma once
// Text blocks: NUL-terminated byte strings in code page 936, each in a block
// of its own on the process heap. A null pointer is the absent text, and an
// absent text reads as the empty text everywhere except where noted.
#include <cstddef>
#include <initializer_list>

using Text = char*;

// Never returns null: when the heap has no block, the program ends through
// the fatal-error report handed to the os layer, with "分配 N 字节内存失败!",
// or with exit code -1 when none was handed yet. The block is not zero-filled.
Text allocText(std::size_t bytes);

// Does nothing for an absent text or for one of the program's literals.
void freeText(const char* text);

// Joins the parts in order (an absent part counts as empty) into one new text
// of the summed lengths + 1 bytes. Never absent.
Text concatTexts(std::initializer_list<const char*> parts);

// A new copy, NUL included; absent for an absent or empty text.
Text copyToNewText(const char* text);

// Number of text blocks allocated and not yet freed, for leak tests.
std::size_t liveTextBlocks();

// Test seam: the heap that text blocks come from (null restores the process
// heap). A size-limited heap makes allocText fail for real.
void useTextHeapForTesting(void* heap);

// Owns one text block; for code that is not bound to the explicit release
// order of the panel's handlers.
class OwnedText {
public:
    explicit OwnedText(Text text = nullptr) : text_(text) {}
    ~OwnedText() { freeText(text_); }
    OwnedText(OwnedText&& other) noexcept : text_(other.release()) {}
    OwnedText& operator=(OwnedText&& other) noexcept {
        if (this != &other) { freeText(text_); text_ = other.release(); }
        return *this;
    }
    OwnedText(const OwnedText&) = delete;
    OwnedText& operator=(const OwnedText&) = delete;
    const char* get() const { return text_; }
    const char* orEmpty() const { return text_ ? text_ : ""; }
    Text release() { Text t = text_; text_ = nullptr; return t; }
private:
    Text text_;
};
