/*
 * Does the kit's own pixel work on premultiplied images. resampleBicubic builds one fixed-point
 * AxisFilter per axis from the Keys kernel. It runs a horizontal pass into a signed buffer that
 * keeps 8 extra bits, then a vertical pass that rounds and clamps to valid premultiplied pixels;
 * blurByScaling runs it down and back up. averageColour, over and bandColour feed
 * blendedBackground, and blendOver composites an image onto a raw surface within a clip.
 */
#include "platform/kit/render/premultiplied_image.h"

#include <algorithm>
#include <cmath>

namespace kit {
namespace {

// Weights are 16-bit fixed point: kWeightOne, 65536, stands for a weight of 1.0.
constexpr int kWeightBits = 16;
constexpr std::int64_t kWeightOne = std::int64_t{1} << kWeightBits;
// The first pass keeps 8 extra bits per channel for the second.
constexpr int kIntermediateBits = 8;

// The kernel is 1 at distance 0 and 0 at distances 1 and 2. It is negative between 1 and 2
// (-0.0625 at 1.5) and 0 from 2 on.
double keysCubic(double x) {
    constexpr double a = -0.5;
    x = std::fabs(x);
    if (x <= 1.0) return ((a + 2.0) * x - (a + 3.0)) * x * x + 1.0;
    if (x < 2.0) return ((a * x - 5.0 * a) * x + 8.0 * a) * x - 4.0 * a;
    return 0.0;
}

struct Tap {
    int index;
    std::int64_t weight;
};

// For each destination position along one axis: the source positions it reads
// and their fixed-point weights, which sum to exactly kWeightOne.
struct AxisFilter {
    // The taps of destination i run from first[i] up to first[i + 1]; the last entry is the total
    // tap count.
    std::vector<std::size_t> first;  // size + 1 offsets into taps
    std::vector<Tap> taps;
};

AxisFilter makeAxisFilter(int sourceLength, int targetLength) {
    AxisFilter filter;
    filter.first.reserve(static_cast<std::size_t>(targetLength) + 1);
    // When shrinking, widen equals the ratio and stretches the kernel so every source pixel
    // contributes; 100 to 25 gives ratio 4 and a radius of 8 source pixels.
    const double ratio = static_cast<double>(sourceLength) / targetLength;
    const double widen = std::max(1.0, ratio);
    const double radius = 2.0 * widen;
    std::vector<double> weights;
    std::vector<int> indices;
    for (int i = 0; i < targetLength; ++i) {
        filter.first.push_back(filter.taps.size());
        // Maps the destination pixel's centre into source coordinates. Enlarging 10 to 20,
        // destination 0 gets centre -0.25, lo -2 and hi 1; j from -2 to 0 all clamp to index 0 and
        // merge, so the taps are indices 0 and 1.
        const double centre = (i + 0.5) * ratio - 0.5;
        const long long lo = static_cast<long long>(std::floor(centre - radius)) + 1;
        const long long hi = static_cast<long long>(std::floor(centre + radius));
        weights.clear();
        indices.clear();
        double total = 0.0;
        for (long long j = lo; j <= hi; ++j) {
            const double w = keysCubic((static_cast<double>(j) - centre) / widen);
            // Exact zero weights, as at integer distances of 1 or 2, add no tap.
            if (w == 0.0) continue;
            // Clamping makes samples beyond the edges repeat the edge pixel; such repeats are
            // consecutive, so comparing with the last index is enough to merge them.
            const int clamped = static_cast<int>(std::clamp<long long>(j, 0, sourceLength - 1));
            if (!indices.empty() && indices.back() == clamped) {
                weights.back() += w;  // repeated edge pixel: one tap
            } else {
                indices.push_back(clamped);
                weights.push_back(w);
            }
            total += w;
        }
        std::int64_t sum = 0;
        std::size_t largest = 0;
        const std::size_t start = filter.taps.size();
        for (std::size_t k = 0; k < weights.size(); ++k) {
            // Rounding each normalised weight can miss kWeightOne by a few units; the shortfall
            // goes to the largest tap below, so the weights sum to exactly 1.0 and a flat area
            // keeps its exact value.
            const std::int64_t fixed = std::llround(weights[k] / total * static_cast<double>(kWeightOne));
            filter.taps.push_back({indices[k], fixed});
            sum += fixed;
            if (fixed > filter.taps[start + largest].weight) largest = k;
        }
        // If no tap has a nonzero weight, the nearest source pixel takes the whole weight, so
        // every destination reads at least one pixel.
        if (weights.empty()) {
            filter.taps.push_back({static_cast<int>(std::clamp<double>(std::round(centre), 0, sourceLength - 1)), kWeightOne});
        } else {
            filter.taps[start + largest].weight += kWeightOne - sum;
        }
    }
    filter.first.push_back(filter.taps.size());
    return filter;
}

// With 0xAARRGGBB pixels, channel 0 is blue, 1 green, 2 red and 3 alpha.
std::uint32_t channel(std::uint32_t p, int c) { return (p >> (8 * c)) & 0xFF; }

}  // namespace

// The pixel count is multiplied in size_t so that large sizes do not overflow an int.
PremultipliedImage::PremultipliedImage(int w, int h, std::uint32_t fill)
    : width(std::max(w, 0)), height(std::max(h, 0)),
      pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

bool isOpaque(const PremultipliedImage& image) {
    return !image.empty() &&
           std::all_of(image.pixels.begin(), image.pixels.end(), [](std::uint32_t p) { return pixelAlpha(p) == 255; });
}

// (c * a + 127) / 255 rounds to nearest; red 255 at alpha 128 gives 128.
std::uint32_t premultiply(std::uint32_t argb) {
    const std::uint32_t a = pixelAlpha(argb);
    auto scale = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return a << 24 | scale(pixelRed(argb)) << 16 | scale(pixelGreen(argb)) << 8 | scale(pixelBlue(argb));
}

PremultipliedImage resampleBicubic(const PremultipliedImage& source, int width, int height) {
    // Returns a default image with no pixels.
    if (source.empty() || width < 1 || height < 1) return {};
    const AxisFilter across = makeAxisFilter(source.width, width);
    const AxisFilter down = makeAxisFilter(source.height, height);

    // Horizontal pass: source rows to target columns, 4 channels each.
    std::vector<std::int32_t> rows(static_cast<std::size_t>(width) * source.height * 4);
    // Each intermediate value is a weighted sum scaled by 2^16, shifted down by 8, so 8 fractional
    // bits survive. Values are signed, so negative overshoot from the kernel's lobes reaches the
    // vertical pass intact.
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::int64_t acc[4] = {};
            for (std::size_t k = across.first[x]; k < across.first[x + 1]; ++k) {
                const std::uint32_t p = source.at(across.taps[k].index, y);
                for (int c = 0; c < 4; ++c) acc[c] += across.taps[k].weight * channel(p, c);
            }
            std::int32_t* out = &rows[(static_cast<std::size_t>(y) * width + x) * 4];
            for (int c = 0; c < 4; ++c) {
                constexpr int shift = kWeightBits - kIntermediateBits;
                // Adding half of 2^shift before shifting rounds to nearest.
                out[c] = static_cast<std::int32_t>((acc[c] + (std::int64_t{1} << (shift - 1))) >> shift);
            }
        }
    }

    // Vertical pass, then clamp: the kernel's negative lobes can overshoot.
    PremultipliedImage result(width, height);
    // Removes the 16 weight bits of this pass together with the 8 bits kept by the first.
    constexpr int shift = kWeightBits + kIntermediateBits;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::int64_t acc[4] = {};
            for (std::size_t k = down.first[y]; k < down.first[y + 1]; ++k) {
                const std::int32_t* in = &rows[(static_cast<std::size_t>(down.taps[k].index) * width + x) * 4];
                for (int c = 0; c < 4; ++c) acc[c] += down.taps[k].weight * in[c];
            }
            std::int64_t v[4];
            for (int c = 0; c < 4; ++c) v[c] = (acc[c] + (std::int64_t{1} << (shift - 1))) >> shift;
            // Alpha is clamped to 0..255 and each colour to 0..alpha. A blue of 270 at alpha 250
            // becomes 250, so no channel ends above its alpha.
            const std::int64_t a = std::clamp<std::int64_t>(v[3], 0, 255);
            std::uint32_t p = static_cast<std::uint32_t>(a) << 24;
            for (int c = 0; c < 3; ++c) p |= static_cast<std::uint32_t>(std::clamp<std::int64_t>(v[c], 0, a)) << (8 * c);
            result.at(x, y) = p;
        }
    }
    return result;
}

// The reduced size is length / factor rounded to nearest, at least 1: width 10 with factor 4 gives
// 3, width 1 gives 1. The result has the source's size.
PremultipliedImage blurByScaling(const PremultipliedImage& source, int factor) {
    if (factor < 2 || source.empty()) return source;
    auto reduced = [factor](int length) {
        return static_cast<int>(std::max<std::int64_t>(1, (std::int64_t{length} + factor / 2) / factor));
    };
    const PremultipliedImage small = resampleBicubic(source, reduced(source.width), reduced(source.height));
    return resampleBicubic(small, source.width, source.height);
}

std::uint32_t averageColour(const PremultipliedImage& image) {
    if (image.empty()) return 0;
    // 64-bit sums cannot overflow for any pixel count a vector can hold; adding n / 2 rounds each
    // channel's mean to nearest.
    std::uint64_t sum[4] = {};
    for (const std::uint32_t p : image.pixels)
        for (int c = 0; c < 4; ++c) sum[c] += channel(p, c);
    const std::uint64_t n = image.pixels.size();
    std::uint32_t result = 0;
    for (int c = 0; c < 4; ++c) result |= static_cast<std::uint32_t>((sum[c] + n / 2) / n) << (8 * c);
    return result;
}

namespace {

// Source-over of a premultiplied colour onto a premultiplied pixel.
std::uint32_t over(std::uint32_t top, std::uint32_t bottom) {
    // Each channel is top + bottom * (255 - top alpha) / 255, rounded and capped at 255; a top
    // with alpha 0 leaves the bottom unchanged.
    const std::uint32_t keep = 255 - pixelAlpha(top);
    std::uint32_t result = 0;
    for (int c = 0; c < 4; ++c) {
        const std::uint32_t v = channel(top, c) + (channel(bottom, c) * keep + 127) / 255;
        result |= std::min<std::uint32_t>(v, 255) << (8 * c);
    }
    return result;
}

// The average colour, un-premultiplied, at the band's alpha for step i of n.
std::uint32_t bandColour(std::uint32_t average, int i, int n) {
    // Alpha is 20 plus 230 * (i + 0.5) / n rounded; with n = 50, step 0 gives 22 and step 49 gives
    // 248.
    const std::uint32_t alpha = 20 + static_cast<std::uint32_t>((230 * (2 * std::int64_t{i} + 1) + n) / (2 * std::int64_t{n}));
    const std::uint32_t a = pixelAlpha(average);
    // Undoes the average's premultiplication, capped at 255; an average with alpha 0 gives black.
    auto straight = [a](std::uint32_t c) { return a ? std::min<std::uint32_t>(255, (c * 255 + a / 2) / a) : 0; };
    return premultiply(alpha << 24 | straight(pixelRed(average)) << 16 | straight(pixelGreen(average)) << 8 |
                       straight(pixelBlue(average)));
}

}  // namespace

void blendOver(const PremultipliedImage& image, int x, int y, std::uint32_t* target, int targetWidth,
               int targetHeight, const PixelRect& clip) {
    if (image.empty() || !target) return;
    // In 64 bits: positions near INT_MAX must not wrap.
    const std::int64_t left = std::max<std::int64_t>({x, clip.x, 0});
    const std::int64_t top = std::max<std::int64_t>({y, clip.y, 0});
    const std::int64_t right = std::min<std::int64_t>(
        {std::int64_t{x} + image.width, std::int64_t{clip.x} + clip.width, targetWidth});
    const std::int64_t bottom = std::min<std::int64_t>(
        {std::int64_t{y} + image.height, std::int64_t{clip.y} + clip.height, targetHeight});
    for (std::int64_t row = top; row < bottom; ++row) {
        const std::uint32_t* source =
            image.pixels.data() + static_cast<std::size_t>(row - y) * image.width + static_cast<std::size_t>(left - x);
        std::uint32_t* out = target + static_cast<std::size_t>(row) * targetWidth + static_cast<std::size_t>(left);
        for (std::int64_t i = 0; i < right - left; ++i) {
            const std::uint32_t a = pixelAlpha(source[i]);
            // Opaque pixels are copied, transparent ones leave the surface as it was, and all
            // others go through over.
            if (a == 255) out[i] = source[i];
            else if (a != 0) out[i] = over(source[i], out[i]);
        }
    }
}

PremultipliedImage blendedBackground(const PremultipliedImage& picture, int width, int height) {
    const std::uint32_t average = averageColour(picture);
    // Every pixel starts as the average colour, so the area beyond the picture shows the fill.
    PremultipliedImage result(width, height, average);
    if (picture.empty() || result.empty()) return result;

    const int w = std::min(picture.width, result.width);
    const int h = std::min(picture.height, result.height);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) result.at(x, y) = over(picture.at(x, y), result.at(x, y));

    // The band width comes from the picture's width for both bands: width 400 gives 80, width 100
    // gives 50 starting at column 50.
    const int band = std::max(50, picture.width / 5);
    for (int i = 0; i < band; ++i) {
        const int x = picture.width - band + i;
        // Columns left of the picture, when it is narrower than the band, are skipped, and so are
        // columns past the result's width.
        if (x < 0 || x >= w) continue;
        const std::uint32_t colour = bandColour(average, i, band);
        for (int y = 0; y < h; ++y) result.at(x, y) = over(colour, result.at(x, y));
    }
    // The bottom band is laid over the columns the right band has already faded, so the
    // bottom-right corner is faded twice.
    for (int i = 0; i < band; ++i) {
        const int y = picture.height - band + i;
        if (y < 0 || y >= h) continue;
        const std::uint32_t colour = bandColour(average, i, band);
        for (int x = 0; x < w; ++x) result.at(x, y) = over(colour, result.at(x, y));
    }
    return result;
}

}  // namespace kit
