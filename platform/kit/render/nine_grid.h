#pragma once
// Nine-grid geometry: which part of a state image goes where when it is drawn
// into a control of another size. Whole-number pixels throughout.
#include <cstdint>
#include <vector>

namespace kit {

struct MaterialInfo;
struct PremultipliedImage;

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width < 1 || height < 1; }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct NineGridMargins {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct NineGridPiece {
    PixelRect source;
    PixelRect target;
    bool scaled() const { return source.width != target.width || source.height != target.height; }
    friend bool operator==(const NineGridPiece&, const NineGridPiece&) = default;
};

// One piece (the whole source stretched, or unscaled when the sizes agree) or
// up to nine: corners unscaled, edges stretched along their length, the
// centre both ways. Pieces without area are left out; an empty source or
// target, or a rectangle whose far edge does not fit in an int, gives none.
// Margins are only used when right or bottom is at least 1; negative margins
// count as 0 and margins wider than the source are cut to it.
std::vector<NineGridPiece> nineGridPieces(PixelRect source, NineGridMargins margins, PixelRect target);

// The material's source rectangle when it has one, else the whole picture,
// clipped to the picture so that no piece reads outside it.
PixelRect materialSourceRect(const MaterialInfo& info, int pictureWidth, int pictureHeight);

NineGridMargins materialMargins(const MaterialInfo& info);

// The state image as drawn at width by height (placed at the origin): every
// piece resampled with the renderer's bicubic filter from its own pixels
// only, so no piece bleeds into the next and Windows and Wine agree. The
// source is clipped to the picture; pixels no piece covers stay transparent.
// A piece lying wholly inside `skipped` is not made and stays transparent,
// for a caller that covers that part anyway.
PremultipliedImage composeNineGrid(const PremultipliedImage& picture, PixelRect source, NineGridMargins margins,
                                   int width, int height, PixelRect skipped = {});

}  // namespace kit
