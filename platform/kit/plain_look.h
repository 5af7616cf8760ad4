#pragma once
// Plain drawing used until a control has a skin and a text style of its own.
#include <windows.h>
#include <gdiplus.h>

#include <string>

namespace kit {

std::wstring wideFromAnsi(const std::string& text);

// Text in code page 936 inside a rectangle; alignment 0..8 as the labels use it.
void drawPlainText(Gdiplus::Graphics& g, const std::string& text, const RECT& box, Gdiplus::Color colour,
                   float pixelSize, int alignment, bool wrap);

}  // namespace kit
