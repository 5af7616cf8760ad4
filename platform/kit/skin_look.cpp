/*
 * Turns a skin's materials into state images, draws the image for a button's state with its
 * cross-fade, and provides the kit's own button look and default background. stateImagesOf
 * resolves pictures in material order; drawStateImage maps the fade's current and old states to
 * material numbers through materialForState and draws them through the nine-grid. The built-in
 * look is drawn in code on first request, kept in one static, and freed by releaseBuiltInLook.
 */
#include "platform/kit/skin_look.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/kit/kit.h"
#include "platform/kit/render/drawing.h"
#include "platform/kit/render/pictures.h"
#include "platform/kit/resources/embedded.h"
#include "platform/kit/state_fade.h"
#include "platform/os/text.h"

namespace kit {
namespace {

// A missing service or a null result gives an empty directory.
std::string runDirectory() {
    auto handedDirectory = kitServices().getRunDirectory;
    OwnedText directory(handedDirectory ? handedDirectory() : nullptr);
    return directory.get() ? directory.get() : "";
}

// A small light button face drawn in code: a vertical gradient inside a
// one-pixel border with its corner pixels cut.
struct FaceColours {
    std::uint32_t top, bottom, border;
};

// Pixels start fully transparent, so the four skipped corners stay clear. Rows 1 to 14 carry the
// gradient with t = y - 1 over 13 steps: row 1 is the top colour, row 14 the bottom colour.
std::unique_ptr<Picture> drawnFace(FaceColours c) {
    constexpr int kSize = 16;
    PremultipliedImage image(kSize, kSize, 0);
    // Linear mix of each colour channel with integer division; alpha is always 255.
    auto mix = [](std::uint32_t a, std::uint32_t b, int t, int n) {
        std::uint32_t out = 0xFF000000;
        for (int shift : {16, 8, 0}) {
            const int ca = static_cast<int>((a >> shift) & 0xFF), cb = static_cast<int>((b >> shift) & 0xFF);
            out |= static_cast<std::uint32_t>(ca + (cb - ca) * t / n) << shift;
        }
        return out;
    };
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const bool edgeX = x == 0 || x == kSize - 1, edgeY = y == 0 || y == kSize - 1;
            if (edgeX && edgeY) continue;  // rounded by one pixel
            image.at(x, y) = edgeX || edgeY ? (0xFF000000 | c.border) : mix(c.top, c.bottom, y - 1, kSize - 3);
        }
    }
    auto picture = std::make_unique<Picture>();
    picture->bitmap = bitmapFromImage(image);
    // On failure the look still gets an entry, with a null picture that draws nothing.
    if (!picture->bitmap) return nullptr;
    picture->width = picture->height = kSize;
    picture->average = averageColour(image);
    picture->pixels = std::move(image);
    return picture;
}

// buttonLook points into pictures, so both live and die together.
struct BuiltIn {
    std::vector<std::unique_ptr<Picture>> pictures;
    std::vector<StateImage> buttonLook;
};

std::unique_ptr<BuiltIn>& builtIn() {
    static std::unique_ptr<BuiltIn> look;
    return look;
}

}  // namespace

std::vector<StateImage> stateImagesOf(const Skin& skin) {
    std::vector<StateImage> images;
    if (skin.materials.empty()) return images;
    const std::string directory = runDirectory();
    images.reserve(skin.materials.size());
    // In order: a hash reference names a picture of an earlier material.
    for (const SkinMaterial& material : skin.materials)
        images.push_back({pictureForMaterial(material, directory), material.info});
    // A plain image fills all four states: one material becomes four copies of it, and more than
    // four are cut to four.
    constexpr std::size_t kStatesOfAGroup = 4;
    if (!skin.isContainer) images.resize(kStatesOfAGroup, images.front());
    return images;
}

// Numbers 0 or below, or past the end, give the empty image.
StateImage stateImage(const std::vector<StateImage>& images, int number) {
    if (number < 1 || static_cast<std::size_t>(number) > images.size()) return {};
    return images[number - 1];
}

StateImage drawStateImage(Gdiplus::Graphics& g, const std::vector<StateImage>& images, const StateFade& fade,
                          bool disabled, PixelRect target) {
    const StateImage now = stateImage(images, materialForState(fade.state(), 0, disabled));
    // While fading, the old image is drawn first at its alpha and the new one over it.
    if (fade.running()) {
        const StateImage before = stateImage(images, materialForState(fade.oldState(), 0, disabled));
        drawNineGrid(g, before.picture, before.info, target, fade.oldAlpha());
        drawNineGrid(g, now.picture, now.info, target, fade.newAlpha());
    } else {
        drawNineGrid(g, now.picture, now.info, target);
    }
    return now;
}

SIZE drawingSize(const StateImage& image) {
    if (!image.picture) return {0, 0};
    if (image.info.usesSourceRect()) return {image.info.sourceWidth, image.info.sourceHeight};
    return {image.picture->width, image.picture->height};
}

const std::vector<StateImage>& builtInButtonLook() {
    auto& look = builtIn();
    if (!look) {
        look = std::make_unique<BuiltIn>();
        // In the order of the state numbers: normal 1, hover 2, pressed 3, disabled 4.
        const FaceColours faces[] = {
            {0xFDFDFD, 0xE2E7EE, 0x8E99A8},  // normal
            {0xF5FAFF, 0xD3E4F7, 0x5B8FCF},  // under the mouse
            {0xCDD5DF, 0xEEF1F5, 0x6B7A8E},  // pressed
            {0xF2F2F2, 0xF2F2F2, 0xC0C0C0},  // disabled
        };
        MaterialInfo info;
        // Four-pixel margins of the 16-pixel face leave an 8-pixel middle that stretches to any
        // size.
        info.marginLeft = info.marginTop = info.marginRight = info.marginBottom = 4;
        info.insetLeft = info.insetTop = info.insetRight = info.insetBottom = 5;
        for (const FaceColours& face : faces) {
            look->pictures.push_back(drawnFace(face));
            look->buttonLook.push_back({look->pictures.back().get(), info});
        }
    }
    return look->buttonLook;
}

const Picture* defaultBackgroundPicture() { return pictureFromBytes(defaultBackgroundJpeg()); }

// A later builtInButtonLook call builds the look again.
void releaseBuiltInLook() { builtIn().reset(); }

}  // namespace kit
