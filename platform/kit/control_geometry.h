#pragma once
// Where the kit's controls put their parts: a caption inside its state
// image's insets, and the frame's background, title, icon, control buttons
// and rounded corners. The numbers come from stored blocks and may be
// anything a block holds, so every sum is taken in 64 bits and clamped to
// int: no value makes an edge wrap round. No Windows calls, so the geometry
// is built and tested natively, under the sanitizers.
#include <cstdint>
#include <vector>

#include "platform/kit/render/nine_grid.h"

namespace kit {

struct MaterialInfo;

// A rectangle by its edges, right and bottom exclusive; never inverted.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const Box&, const Box&) = default;
};

struct Insets {
    int left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const Insets&, const Insets&) = default;
};

struct Size {
    int width = 0, height = 0;
};

// The box shrunk by the insets (negative ones widen it); a box too small
// for them collapses at its left and top edges.
Box insetBox(const Box& box, const Insets& insets);

// The same area as x, y, width, height; a width or height beyond int is cut.
PixelRect pixelRectOf(const Box& box);

// The caption area of a control at `bounds` inside a state image's content
// insets.
PixelRect contentArea(PixelRect bounds, const MaterialInfo& info);

// The frame's layout, read from the border skin's layout numbers (index:
// meaning):
//  0: control buttons' right edge, from the window's right edge
//  1, 2, 4, 5: background insets left, top, right, bottom (inside the border)
//  3: control buttons' top edge, from the window's top edge
//  6, 7: resize zones, edge and corner (used only by a resizable frame)
//  13: title bar height, from the background's top
//  the last: corner value of the rounded region
// The rest are reserved. Missing numbers keep the defaults below; negative
// ones count as 0.
struct FrameGeometry {
    int buttonsRight = 10, buttonsTop = 10;
    Insets backgroundInsets{7, 7, 7, 7};
    int titleBarHeight = 30;
    int cornerValue = 6;
};

// Border types other than the skinned one have no layout numbers: their
// lines (or none) set the insets and the corner.
FrameGeometry frameGeometry(const std::vector<std::int32_t>& layoutNumbers, int borderType);

// The area inside the border that the background fills, in a window of
// width by height.
Box backgroundArea(const FrameGeometry& geometry, int width, int height);

// The control buttons, each at its own size (a negative one counts as 0),
// the close button rightmost and the minimize button left of it.
struct ControlButtonBoxes {
    Box minimize, close;
};
ControlButtonBoxes controlButtonBoxes(const FrameGeometry& geometry, int windowWidth, Size minimize, Size close);

// The title bar at the top of the background: the icon (16 by 16, centred
// vertically) 5 pixels in, and the title's text box after it (after the
// icon when one is shown) up to `textRight`.
struct TitleLayout {
    PixelRect icon, text;
};
TitleLayout titleLayout(const Box& background, int titleBarHeight, bool withIcon, int textRight);

// The width and height of the ellipses that round the window region's
// corners: one more than the corner value.
int roundedCornerEllipse(int cornerValue);

}  // namespace kit
