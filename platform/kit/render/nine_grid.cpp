/*
 * Cuts a source rectangle into up to nine source and target pieces so that a state image can be
 * drawn at another size, derives a material's clipped source rectangle and its margins, and
 * composes the pieces into one image. composeNineGrid clips the source to the picture and asks
 * nineGridPieces for pieces over a target at the origin. It then copies each piece's pixels out by
 * themselves, resamples the ones whose size changes, and writes them into a transparent result.
 */
#include "platform/kit/render/nine_grid.h"

#include <algorithm>
#include <climits>

#include "platform/kit/format/skin.h"
#include "platform/kit/render/premultiplied_image.h"

namespace kit {
namespace {

// The sums are done in 64 bits so that testing the far edge against INT_MAX cannot itself
// overflow; x = INT_MAX - 5 with width 10 gives false.
bool fitsInInt(const PixelRect& r) {
    return std::int64_t{r.x} + r.width <= INT_MAX && std::int64_t{r.y} + r.height <= INT_MAX;
}

void addPiece(std::vector<NineGridPiece>& out, PixelRect source, PixelRect target) {
    // Columns or rows of zero size come from a margin of 0, or from margins that take up the whole
    // span, and are dropped here.
    if (source.empty() || target.empty()) return;
    out.push_back({source, target});
}

}  // namespace

std::vector<NineGridPiece> nineGridPieces(PixelRect source, NineGridMargins m, PixelRect target) {
    std::vector<NineGridPiece> pieces;
    // Once both far edges are known to fit in an int, the int sums in the cut positions below
    // cannot overflow.
    if (source.empty() || target.empty() || !fitsInInt(source) || !fitsInInt(target)) return pieces;

    // Only the right and bottom margins decide this; left or top margins on their own still give
    // the whole source as one piece.
    const bool marginsUsed = m.right >= 1 || m.bottom >= 1;
    const bool sameSize = target.width == source.width && target.height == source.height;
    if (!marginsUsed || sameSize) {
        pieces.push_back({source, target});
        return pieces;
    }

    // Nonsense margins from a skin must not produce pieces outside the source.
    const int l = std::clamp(m.left, 0, source.width);
    // The right margin is limited to what the left leaves, so l + r never exceeds the width; width
    // 10, left 8, right 5 gives l = 8, r = 2.
    const int r = std::clamp(m.right, 0, source.width - l);
    const int t = std::clamp(m.top, 0, source.height);
    const int b = std::clamp(m.bottom, 0, source.height - t);

    const bool smaller = target.width < source.width || target.height < source.height;
    // When the target cannot hold both margins along an axis, splitting would give negative middle
    // spans, so the whole source is stretched as one piece instead.
    const bool cannotHold = std::int64_t{target.width} - (l + r) < 0 || std::int64_t{target.height} - (t + b) < 0;
    if (smaller && cannotHold) {
        pieces.push_back({source, target});
        return pieces;
    }

    // Four cut positions per axis: outer edge, inner edge of the left margin, inner edge of the
    // right margin, far edge. For source x 0, width 30, l 4, r 6 they are 0, 4, 24, 30; for a
    // target 100 wide they are 0, 4, 94, 100, so the corners keep 4 and 6 pixels and the middle
    // stretches from 20 to 90.
    const int srcX[4] = {source.x, source.x + l, source.x + source.width - r, source.x + source.width};
    const int srcY[4] = {source.y, source.y + t, source.y + source.height - b, source.y + source.height};
    const int dstX[4] = {target.x, target.x + l, target.x + target.width - r, target.x + target.width};
    const int dstY[4] = {target.y, target.y + t, target.y + target.height - b, target.y + target.height};
    // Pieces are added row by row, top-left first and bottom-right last.
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            addPiece(pieces,
                     {srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]},
                     {dstX[col], dstY[row], dstX[col + 1] - dstX[col], dstY[row + 1] - dstY[row]});
        }
    }
    return pieces;
}

// Negative picture sizes count as 0. The edges are clamped in 64 bits because sourceX +
// sourceWidth may overflow an int; picture 40 wide with sourceX -5 and width 20 gives left 0,
// right 15.
PixelRect materialSourceRect(const MaterialInfo& info, int pictureWidth, int pictureHeight) {
    const PixelRect whole{0, 0, std::max(pictureWidth, 0), std::max(pictureHeight, 0)};
    if (!info.usesSourceRect()) return whole;
    const std::int64_t left = std::max<std::int64_t>(info.sourceX, 0);
    const std::int64_t top = std::max<std::int64_t>(info.sourceY, 0);
    const std::int64_t right = std::min<std::int64_t>(std::int64_t{info.sourceX} + info.sourceWidth, whole.width);
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{info.sourceY} + info.sourceHeight, whole.height);
    // No overlap with the picture gives an empty rectangle, for which nineGridPieces returns no
    // pieces.
    if (right <= left || bottom <= top) return {};
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
            static_cast<int>(bottom - top)};
}

NineGridMargins materialMargins(const MaterialInfo& info) {
    return {info.marginLeft, info.marginTop, info.marginRight, info.marginBottom};
}

PremultipliedImage composeNineGrid(const PremultipliedImage& picture, PixelRect source, NineGridMargins margins,
                                   int width, int height, PixelRect skipped) {
    // The result is sized first, so every early return still gives a transparent image of the
    // requested size.
    PremultipliedImage result(width, height);
    // Clip the source to the picture (64-bit: the rectangle may be anything).
    const std::int64_t left = std::max<std::int64_t>(source.x, 0);
    const std::int64_t top = std::max<std::int64_t>(source.y, 0);
    const std::int64_t right = std::min<std::int64_t>(std::int64_t{source.x} + source.width, picture.width);
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{source.y} + source.height, picture.height);
    if (result.empty() || right <= left || bottom <= top) return result;
    const PixelRect clipped{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                            static_cast<int>(bottom - top)};

    // A default-constructed `skipped` is empty, so no piece counts as inside it.
    auto inside = [](const PixelRect& r, const PixelRect& outer) {
        return !outer.empty() && r.x >= outer.x && r.y >= outer.y &&
               std::int64_t{r.x} + r.width <= std::int64_t{outer.x} + outer.width &&
               std::int64_t{r.y} + r.height <= std::int64_t{outer.y} + outer.height;
    };
    // Because the pieces come from the clipped source and a target at the origin, every read stays
    // within the picture and every write within the result.
    for (const NineGridPiece& piece : nineGridPieces(clipped, margins, {0, 0, width, height})) {
        if (inside(piece.target, skipped)) continue;
        // Copying the piece out first means the resampler's edge repeat sees only this piece's
        // pixels, never those of its neighbours.
        PremultipliedImage part(piece.source.width, piece.source.height);
        for (int y = 0; y < part.height; ++y)
            for (int x = 0; x < part.width; ++x) part.at(x, y) = picture.at(piece.source.x + x, piece.source.y + y);
        const PremultipliedImage scaled =
            piece.scaled() ? resampleBicubic(part, piece.target.width, piece.target.height) : part;
        for (int y = 0; y < scaled.height; ++y)
            for (int x = 0; x < scaled.width; ++x) result.at(piece.target.x + x, piece.target.y + y) = scaled.at(x, y);
    }
    return result;
}

}  // namespace kit
