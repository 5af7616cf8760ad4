// What the kit does with values that the program's own layout leaves at their
// defaults: skins that give no image for a state, the frame's hold on its
// window (system frame, visibility, title, icon, control-button sizes), and a
// window whose surface cannot be made for a while. Each case is a small
// layout of its own, with pictures made in code.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/kit/format/control_values.h"
#include "platform/kit/format/image_hash.h"
#include "platform/kit/format/skin.h"
#include "platform/shell/control_properties.h"
#include "tests/kit/border_corner_cases.h"
#include "tests/kit/look/look_test_support.h"
#include "tests/kit/render/render_test_support.h"

namespace {

using namespace looktest;
using kit::Bytes;
using kit::PremultipliedImage;
using kit::SkinMaterial;

// Pixels are compared as packed 32-bit values within a distance of 2 per channel (see isRed),
// never exactly, except for kPlainWindow and alpha 0.
constexpr std::uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF;
constexpr std::uint32_t kPlainWindow = 0xFFF0F0F0;  // a window without frame is cleared to this

// Encodes a uniform one-colour image of the given size as PNG bytes, used for skins, icons and
// control-button pictures alike.
Bytes png(std::uint32_t colour, int width, int height) {
    return kit::test::encodeImage(PremultipliedImage(width, height, colour), L"image/png");
}

// Shared base for the three builders below: each one sets a single source and fills only the field
// that source reads.
SkinMaterial material(SkinMaterial::Source source) {
    SkinMaterial m;
    m.source = source;
    m.tag = kit::MaterialTag::InfoHeader;  // no margins: stretched over the control
    return m;
}
SkinMaterial imageMaterial(Bytes image) {
    SkinMaterial m = material(SkinMaterial::Source::Image);
    m.image = std::move(image);
    return m;
}
SkinMaterial hashMaterial(std::uint32_t hash) {
    SkinMaterial m = material(SkinMaterial::Source::HashReference);
    m.hashReference = hash;
    return m;
}
SkinMaterial fileMaterial(std::string name) {
    SkinMaterial m = material(SkinMaterial::Source::File);
    m.fileName = std::move(name);
    return m;
}

// Each material in the container stands for one state: the first for rest (state 1), the second
// for under the mouse (state 2), as the skin cases rely on.
Bytes container(std::vector<SkinMaterial> materials) {
    kit::Skin skin;
    skin.materials = std::move(materials);
    return kit::writeSkinContainer(skin);
}

// Visible and fully opaque, so that only the caption and skin differ from case to case.
Bytes buttonBlock(const char* caption, Bytes skin) {
    kit::ButtonExValues v;
    v.caption = caption;
    v.skin = std::move(skin);
    v.visible = true;
    v.opacity = 255;
    return kit::writeButtonExValues(v);
}

// A frame without border or background: what it draws lies on transparency.
kit::WindowExValues bareFrame() {
    kit::WindowExValues v;
    v.borderType = 2;
    v.showTitle = v.titleBar = true;
    v.layered = true;
    v.windowOpacity = v.frameOpacity = 255;
    v.windowVisible = true;
    // A block carrying its own title; the version test expects "Qv" from blocks new enough to hold
    // one.
    v.title = "Qv";
    return v;
}

// Each show() closes the previous window before opening a new one, so a test can loop over cases
// in one fixture. TearDown closes whichever window is left.
class ValueRules : public ::testing::Test {
protected:
    void TearDown() override { closeWindow(window_); }
    void show(std::vector<layout::StoredRecord> controls, int width = 380, int height = 200) {
        closeWindow(window_);
        window_ = showControls(std::move(controls), width, height);
        ASSERT_TRUE(window_);
    }
    // The frame tests read positions against show's default 380 by 200 window, not the 60 by 60
    // record. For example, the close button sits at x = 380 - 3 - 40 = 337.
    void showFrame(const Bytes& block) { show({record(1, "WindowEx", 0, 0, 60, 60, block)}); }
    // Crops the surface as it is now, so it must be called after any input meant to change the
    // picture.
    PremultipliedImage area(int x, int y, int w, int h) const { return crop(surfaceOf(window_), x, y, w, h); }
    HWND window_ = nullptr;
};

bool isRed(std::uint32_t p) { return channelDistance(p, kRed) <= 2; }

// ---- skins: which state draws an image --------------------------------------

TEST_F(ValueRules, AStateWithoutAUsableMaterialDrawsNoImage) {
    const Bytes red = png(kRed, 12, 6);
    // The container is built by hand: the magic, then two 32-bit values written low byte first (5,
    // and the payload's size), then a payload packing two elements. The first element is a packed
    // array holding the red material; the second is empty.
    Bytes twoElements(std::begin(kit::kContainerMagic), std::end(kit::kContainerMagic));
    const Bytes payload = kit::writePackedArray({kit::writePackedArray({kit::writeSkinMaterial(imageMaterial(red))}), {}});
    for (std::int32_t v : {5, static_cast<std::int32_t>(payload.size())})
        for (int shift : {0, 8, 16, 24}) twoElements.push_back(static_cast<std::uint8_t>(v >> shift));
    twoElements.insert(twoElements.end(), payload.begin(), payload.end());

    struct Case {
        const char* what;
        Bytes skin;
        bool hover;       // looked at under the mouse (state 2), else at rest (state 1)
        bool drawsImage;
    };
    // Every case except the last two expects the whole 60 by 24 face to stay the plain window
    // colour. A state without a usable image therefore gets no fallback face either.
    const Case cases[] = {
        {"empty skin value", {}, false, false},
        {"container of two elements", twoElements, false, false},
        {"material that does not decode", container({imageMaterial(red), imageMaterial({'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'})}), true, false},
        {"empty material", container({imageMaterial(red), material(SkinMaterial::Source::Empty)}), true, false},
        {"state beyond the last material", container({imageMaterial(red)}), true, false},
        {"hash that names no loaded picture", container({imageMaterial(red), hashMaterial(0x12345678)}), true, false},
        {"file that cannot be read", container({imageMaterial(red), fileMaterial("\\no-such-picture.png")}), true, false},
        // Where the value itself gives an image for the state, it is drawn.
        {"hash of a loaded picture", container({imageMaterial(red), hashMaterial(kit::imageHash(red))}), true, true},
        {"plain image without container: every state", red, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        show({record(1, "ButtonEx", 20, 20, 60, 24, buttonBlock("", c.skin))});
        // (50, 32) lies inside the button's 20..80 by 20..44 rectangle, so this move puts the
        // button in state 2 before the face is read.
        if (c.hover) mouse(window_, WM_MOUSEMOVE, 50, 32);
        const PremultipliedImage face = area(20, 20, 60, 24);
        if (c.drawsImage) {
            EXPECT_EQ(countPixels(face, isRed), 60 * 24);
        } else {
            EXPECT_EQ(countPixels(face, [](std::uint32_t p) { return p == kPlainWindow; }), 60 * 24)
                << "neither an image nor the kit's own face";
        }
    }
}

// Even with an empty skin, the caption is drawn (at least 10 dark pixels). At least half of the
// 104 by 26 face stays the plain window colour, so no face is painted behind the text.
TEST_F(ValueRules, ButtonWithoutImageStillDrawsItsCaption) {
    show({record(1, "ButtonEx", 20, 20, 104, 26, buttonBlock("WWW", {}))});
    const PremultipliedImage face = area(20, 20, 104, 26);
    EXPECT_GE(countPixels(face, isDark), 10);
    EXPECT_GE(countPixels(face, [](std::uint32_t p) { return p == kPlainWindow; }), 104 * 26 / 2);
}

// ---- the frame and its window --------------------------------------------

TEST_F(ValueRules, FrameTakesTheSystemCaptionAndBorderAwayLayeredOrNot) {
    // Whether layered or not, the window keeps none of the system caption or border style bits,
    // and its client rectangle equals the whole window rectangle, so there is no system non-client
    // area. WS_EX_LAYERED follows the layered value.
    for (bool layered : {true, false}) {
        SCOPED_TRACE(layered ? "layered" : "not layered");
        kit::WindowExValues v = bareFrame();
        v.layered = layered;
        showFrame(kit::writeWindowExValues(v));
        const LONG style = GetWindowLongA(window_, GWL_STYLE);
        EXPECT_EQ(style & (WS_CAPTION | WS_BORDER | WS_DLGFRAME | WS_THICKFRAME), 0);
        RECT client, outer;
        GetClientRect(window_, &client);
        GetWindowRect(window_, &outer);
        EXPECT_EQ(client.right, outer.right - outer.left);
        EXPECT_EQ(client.bottom, outer.bottom - outer.top);
        EXPECT_EQ((GetWindowLongA(window_, GWL_EXSTYLE) & WS_EX_LAYERED) != 0, layered);
    }
}

// A hidden frame stays hidden even after an explicit ShowWindow(SW_SHOW); a visible one is shown
// both times.
TEST_F(ValueRules, FrameNotVisibleKeepsItsWindowHidden) {
    for (bool visible : {true, false}) {
        SCOPED_TRACE(visible ? "visible" : "hidden");
        kit::WindowExValues v = bareFrame();
        v.windowVisible = visible;
        showFrame(kit::writeWindowExValues(v));
        EXPECT_EQ(IsWindowVisible(window_) != FALSE, visible);
        ShowWindow(window_, SW_SHOW);
        EXPECT_EQ(IsWindowVisible(window_) != FALSE, visible) << "asked to show";
    }
}

// The block's first four bytes are overwritten, low byte first, with a version. A 65340 block
// keeps its own title, while 65339 and 65337 blocks get the default title. The test checks both
// the control's property and the window text.
TEST_F(ValueRules, BlockOfAVersionWithoutTitleTakesTheDefaultTitle) {
    struct Case { std::uint32_t version; const char* title; };
    for (const Case& c : {Case{65340, "Qv"}, Case{65339, "\xB4\xB0\xBF\xDA"}, Case{65337, "\xB4\xB0\xBF\xDA"}}) {  // 窗口
        SCOPED_TRACE(c.version);
        Bytes block = kit::writeWindowExValues(bareFrame());
        for (int i = 0; i < 4; ++i) block[i] = static_cast<std::uint8_t>(c.version >> (8 * i));
        showFrame(block);
        // The property's text may be null; it is then compared as empty, and it is released with
        // freeText after the check.
        const OwnedPropertyValue title = readControlProperty(kTestWindowId, 1, 33, 0);
        EXPECT_STREQ(title.text ? title.text : "", c.title);
        freeText(title.text);
        char shown[64] = {};
        GetWindowTextA(window_, shown, sizeof shown);
        EXPECT_STREQ(shown, c.title);
    }
}

// The title is cropped from x 5 without an icon. With an icon, the 8 by 8 picture is drawn at 16
// by 16 at (5, 7), and the crop taken at x 21 = 5 + 16 must match the earlier one pixel for pixel
// within 2, so the title moved exactly 16 pixels.
TEST_F(ValueRules, TitleFollowsTheIconAt21Pixels) {
    kit::WindowExValues plain = bareFrame();
    showFrame(kit::writeWindowExValues(plain));
    const PremultipliedImage without = area(5, 0, 80, 30);
    // Without drawn title pixels, the two crops would match trivially, and the shift check would
    // prove nothing.
    ASSERT_GT(countPixels(without, [](std::uint32_t p) { return kit::pixelAlpha(p) > 0; }), 10) << "title drawn";

    kit::WindowExValues withIcon = plain;
    withIcon.showIcon = true;
    withIcon.iconPicture = png(kBlue, 8, 8);
    showFrame(kit::writeWindowExValues(withIcon));
    EXPECT_EQ(countPixels(area(5, 7, 16, 16), [](std::uint32_t p) { return channelDistance(p, kBlue) <= 2; }), 16 * 16)
        << "the icon at 16 by 16, 5 pixels in";
    const PremultipliedImage shifted = area(21, 0, 80, 30);
    int differing = 0;
    for (std::size_t i = 0; i < without.pixels.size(); ++i)
        if (channelDistance(without.pixels[i], shifted.pixels[i]) > 2) ++differing;
    EXPECT_EQ(differing, 0) << "the same title, 16 pixels further right";
}

// The two containers are concatenated into controlButtonSkins: minimize first, then close. Each
// button takes its picture's size: close at x 337 (380 - 3 - 40), and minimize directly to its
// left at 337 - 20 = 317. (320, 20) lies below minimize's 3..17 rows and must be transparent.
TEST_F(ValueRules, ControlButtonsTakeTheSizeOfTheirNormalImage) {
    kit::WindowExValues v = bareFrame();
    // Minimize 20 by 14, close 40 by 30; without a border both sit 3 pixels in.
    const Bytes minimize = container({imageMaterial(png(kBlue, 20, 14))});
    const Bytes close = container({imageMaterial(png(kRed, 40, 30))});
    v.controlButtonSkins = minimize;
    v.controlButtonSkins.insert(v.controlButtonSkins.end(), close.begin(), close.end());
    showFrame(kit::writeWindowExValues(v));

    const PremultipliedImage surface = surfaceOf(window_);
    EXPECT_EQ(countPixels(crop(surface, 337, 3, 40, 30), isRed), 40 * 30);
    EXPECT_EQ(countPixels(crop(surface, 317, 3, 20, 14), [](std::uint32_t p) { return channelDistance(p, kBlue) <= 2; }),
              20 * 14);
    EXPECT_EQ(kit::pixelAlpha(surface.at(320, 20)), 0) << "below the minimize button";

    // The close button's whole picture takes the click.
    mouse(window_, WM_MOUSEMOVE, 339, 31);
    mouse(window_, WM_LBUTTONDOWN, 339, 31);
    mouse(window_, WM_LBUTTONUP, 339, 31);
    EXPECT_TRUE(pumpUntil([&] { return !IsWindow(window_); }));
}

// The region's rounded corners, from the border skin's last layout number
// whatever the count of numbers: exactly the pixels outside a round
// rectangle with corner ellipses of that number + 1 are cut from the surface.
TEST_F(ValueRules, RegionCornerIsTheBorderSkinsLastLayoutNumber) {
    // Only the four 30 by 30 corner squares are checked: a pixel is skipped if its x or its y
    // falls in the middle band.
    constexpr int kWidth = 380, kHeight = 200, kReach = 30;
    for (const kit::test::BorderCornerCase& c : kit::test::borderCornerCases()) {
        SCOPED_TRACE(c.name);
        kit::Skin border;
        border.materials = {imageMaterial(png(kRed, 8, 8))};  // no margins: stretched over the window
        border.parameters = c.numbers;
        kit::WindowExValues v = bareFrame();
        v.borderType = kit::kSkinnedBorder;
        v.borderSkin = kit::writeSkinContainer(border);
        showFrame(kit::writeWindowExValues(v));

        HRGN expected = CreateRoundRectRgn(0, 0, kWidth + 1, kHeight + 1, c.corner + 1, c.corner + 1);
        ASSERT_TRUE(expected);
        const PremultipliedImage surface = surfaceOf(window_);
        ASSERT_EQ(surface.width, kWidth);
        int cut = 0, wrong = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                if ((x >= kReach && x < kWidth - kReach) || (y >= kReach && y < kHeight - kReach)) continue;
                const bool isCut = kit::pixelAlpha(surface.at(x, y)) == 0;
                cut += isCut;
                // A pixel counts as wrong when its cut state equals its region membership, that
                // is, when it is cut yet inside the round rectangle, or kept yet outside it.
                wrong += isCut == (PtInRegion(expected, x, y) != FALSE);
            }
        DeleteObject(expected);
        EXPECT_EQ(wrong, 0) << cut << " pixels cut";
        // Requiring at least 4 cut pixels keeps a case from passing by cutting nothing at all.
        EXPECT_GE(cut, 4) << "every corner loses pixels";
    }
}

// The control buttons are part of the frame's drawing: its opacity blends
// them too (over the bare frame's transparency, premultiplied).
TEST_F(ValueRules, FrameOpacityAppliesToTheControlButtons) {
    struct Case {
        std::int32_t frameOpacity;
        std::uint32_t closeButton;
    };
    // 300 acts as full opacity. 128 and 40 scale both alpha and red, premultiplied: 128 gives 0x80
    // for each, and 40 gives 0x28. At 0, the button leaves the pixels fully transparent.
    const Case cases[] = {{255, kRed}, {300, kRed}, {128, 0x80800000}, {40, 0x28280000}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameOpacity);
        kit::WindowExValues v = bareFrame();
        // Two materials, so that the state under the mouse draws its own image, red as well.
        const Bytes close = container({imageMaterial(png(kRed, 40, 30)), imageMaterial(png(kRed, 40, 30))});
        v.controlButtonSkins = container({imageMaterial(png(kBlue, 20, 14))});
        v.controlButtonSkins.insert(v.controlButtonSkins.end(), close.begin(), close.end());
        v.frameOpacity = c.frameOpacity;
        showFrame(kit::writeWindowExValues(v));
        // At rest and under the mouse (its second image, red too).
        for (const char* look : {"at rest", "under the mouse"}) {
            const PremultipliedImage button = area(337, 3, 40, 30);
            EXPECT_EQ(countPixels(button, [&](std::uint32_t p) { return channelDistance(p, c.closeButton) <= 2; }),
                      40 * 30)
                << look << ": " << std::hex << button.at(20, 15);
            // The move comes last in the loop body, so the first pass checks the button at rest
            // and the second checks it under the mouse, at (350, 15) inside 337..377 by 3..33.
            mouse(window_, WM_MOUSEMOVE, 350, 15);
        }
    }
}

// With no control-button skins, the top-right 80 by 40 of the bare frame keeps alpha 0 throughout.
TEST_F(ValueRules, EmptyControlButtonSkinsGiveNoControlButtons) {
    showFrame(kit::writeWindowExValues(bareFrame()));
    EXPECT_EQ(countPixels(area(300, 0, 80, 40), [](std::uint32_t p) { return kit::pixelAlpha(p) > 0; }), 0);
}

// ---- the window's surface ----------------------------------------------------

TEST_F(ValueRules, WindowWithoutSurfaceStaysUsableAndDrawsOnceItHasOne) {
    show({record(1, "ButtonEx", 20, 20, 60, 24, buttonBlock("", png(kRed, 12, 6)))}, 300, 150);
    ASSERT_FALSE(surfaceOf(window_).empty());

    // No GDI object can be made while these hold every handle left.
    std::vector<HRGN> taken;
    // Regions are taken until CreateRectRgn fails. The 200000 cap ends the loop if creation never
    // fails, and the later expectation then reports how many were taken.
    while (taken.size() < 200000)
        if (HRGN r = CreateRectRgn(0, 0, 1, 1)) taken.push_back(r);
        else break;
    // The resize and mouse moves happen while no GDI object can be made; the window must survive
    // them with no surface at all.
    SetWindowPos(window_, nullptr, 0, 0, 320, 160, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    mouse(window_, WM_MOUSEMOVE, 50, 32);
    mouse(window_, WM_MOUSEMOVE, 200, 100);
    const bool hadNoSurface = surfaceOf(window_).empty();
    // The regions are freed before any expectation is checked, so the redraw below can succeed
    // whatever the earlier result.
    for (HRGN r : taken) DeleteObject(r);
    EXPECT_TRUE(hadNoSurface) << "the test must run out of GDI handles (" << taken.size() << " taken)";
    EXPECT_TRUE(IsWindow(window_));

    mouse(window_, WM_MOUSEMOVE, 50, 32);
    RECT client;
    GetClientRect(window_, &client);
    const PremultipliedImage surface = surfaceOf(window_);
    // The surface width equals the resized client width, so it was made anew at the new size
    // rather than kept from before the resize.
    ASSERT_EQ(surface.width, client.right);
    EXPECT_EQ(countPixels(crop(surface, 20, 20, 60, 24), isRed), 60 * 24) << "drawn again, all of it";
}

}  // namespace
