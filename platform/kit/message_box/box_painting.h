#pragma once
// The timed box's built-in look, drawn with GDI: its frame with the title and
// the close button, the message, and its captioned buttons. Each window is
// painted from its own text, so what is drawn and the window's text agree.
#include <windows.h>

#include <string>
#include <vector>

#include "platform/kit/message_box/box_layout.h"
#include "platform/kit/message_box/button_mouse.h"
#include "platform/kit/render/gdi_handles.h"

namespace kit {

// The layout's rectangles in the form GDI takes.
inline RECT gdiRect(const BoxRect& r) { return {r.left, r.top, r.right, r.bottom}; }

struct BoxFonts {
    BoxFonts();
    GdiObject<HFONT> title, message, button;
};

// The extents the layout needs, measured with the fonts the box draws with.
// The title and the captions are the ones first shown.
BoxMetrics measureBoxTexts(const BoxFonts& fonts, const std::string& title, const std::string& message,
                           const std::vector<std::string>& captions);

// In the box's WM_PAINT. `message` is code page 936.
void paintBox(HWND box, const BoxLayout& layout, const BoxFonts& fonts, const ButtonMouse& closeButton,
              const std::string& message);

// In a button's WM_PAINT: the default button is drawn in the frame's colours.
void paintBoxButton(HWND button, HFONT font, bool isDefault, bool hot);

}  // namespace kit
