#pragma once
// A skin's state images as decoded pictures with their drawing data, and the
// kit's own looks for controls whose values leave them out.
#include <windows.h>

#include <vector>

#include "platform/kit/format/skin.h"
#include "platform/kit/render/nine_grid.h"

namespace Gdiplus { class Graphics; }

namespace kit {

struct Picture;
class StateFade;

struct StateImage {
    const Picture* picture = nullptr;  // null: nothing to draw
    MaterialInfo info;
};

// The skin's materials in order, each with its picture (shared by hash; a
// hash reference finds a picture decoded before it; a file is read from the
// run directory). Materials whose picture cannot be had keep a null picture.
// A plain image (a value without the container magic) is every state's image.
std::vector<StateImage> stateImagesOf(const Skin& skin);

// Material `number` (1-based) of the list; an empty StateImage (nothing to
// draw) for a number beyond the list.
StateImage stateImage(const std::vector<StateImage>& images, int number);

// Draws the image of the fade's state (the disabled one when `disabled`)
// into `target`; while a cross-fade runs, over the old state's image at the
// fade's alphas. Returns the image of the current state, whose insets place
// a caption.
StateImage drawStateImage(Gdiplus::Graphics& g, const std::vector<StateImage>& images, const StateFade& fade,
                          bool disabled, PixelRect target);

// The size a state image is drawn at: its source rectangle's when it has
// one, else its picture's; 0 by 0 without a picture.
SIZE drawingSize(const StateImage& image);

// The kit's own button look: normal, under the mouse, pressed, disabled;
// any size through 4-pixel nine-grid margins, content insets 5.
const std::vector<StateImage>& builtInButtonLook();

// The kit's default background picture (value 100 of a frame's background).
const Picture* defaultBackgroundPicture();

// Frees the built-in pictures; for the kit's stop, before GDI+ shuts down.
void releaseBuiltInLook();

}  // namespace kit
