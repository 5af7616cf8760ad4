#pragma once
// Where a kind's own properties start in the shell's numbering. Indices 0 to
// 7 are common to every kind (left, top, width, height, tag, visible,
// disabled, mouse cursor); a kind's property k is the shell's
// kFirstKindProperty + k. Windows-free, so that the stored layout's
// description can name it too.
constexpr int kFirstKindProperty = 8;
