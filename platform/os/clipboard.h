#pragma once

// Replaces the clipboard's contents with one CF_TEXT item: the text's bytes
// unchanged (code page 936, no conversion) and its NUL. True only when the
// clipboard took the block. False when the clipboard could not be opened
// (its contents stay as they were) or when the block could not be allocated,
// locked or handed over (the clipboard is left empty). The clipboard is
// never left open. An absent text is placed as the empty text.
bool setClipboardText(const char* text);
