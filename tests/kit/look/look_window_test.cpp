// The kit's controls drawn into their window's surface under Wine: the real
// stored look (state images, captions, labels, frame) and small layouts of
// our own for fades, defaults, disabled and translucent buttons.
#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <string>

#include "panel/main_window_layout.h"
#include "platform/kit/format/control_values.h"
#include "platform/kit/kit_host.h"
#include "platform/kit/kit_element.h"
#include "platform/kit/render/pictures.h"
#include "platform/shell/control_properties.h"
#include "platform/shell/layout_table.h"
#include "tests/kit/look/look_test_support.h"

namespace {

using namespace looktest;
using kit::PremultipliedImage;

// SKIN_DIR is a macro that is not defined in this file; mainWindowLayout is given it as the folder
// of the skin pictures.
const std::string kSkins = SKIN_DIR;
const std::string kCreditLabel = "\xB1\xEA\xC7\xA9" "EX2";  // 标签EX2
// Record id of the frame control in the real layout; the hit test expects the frame under the
// status label's transparent corner.
constexpr std::uint32_t kFrameId = 53;
constexpr POINT kFrameSpot{300, 22};  // title bar, right of the title
// Surface rectangles of the two title-bar buttons, each 27 by 22; the known pixels below are
// offsets inside these rectangles.
constexpr RECT kMinimizeRect{316, 10, 343, 32}, kCloseRect{343, 10, 370, 32};

// Ids are one past the index in mainWindowControls, so the first control is id 1. An unknown name
// fails the test and returns 0.
std::uint32_t controlId(const std::string& name) {
    auto controls = mainWindowControls();
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (name == controls[i].name) return static_cast<std::uint32_t>(i + 1);
    ADD_FAILURE() << "no control " << name;
    return 0;
}

// The inverse of controlId: id 1 is index 0, so id must be at least 1.
const ControlPlacement& placement(std::uint32_t id) { return mainWindowControls()[id - 1]; }

std::string buttonName(int n) { return "\xB0\xB4\xC5\xA5" "EX" + std::to_string(n); }  // 按钮EXn

// A point of the top band of a 104 by 26 button and the pixel of the 109 by
// 34 state image it comes from: unscaled vertically, and the image is
// uniform along the band, so the stretched pixel equals the source. Row 0 is the border line, whose colour tells the states apart.
constexpr int kBandX = 52, kBandY = 0;

// That pixel of each committed state image, read beforehand with a PNG
// decoder other than the kit's: the expectation does not pass through the
// code under test.
std::uint32_t imageBand(const std::string& file) {
    if (file == "button_normal.png") return 0xFFBFC6D0;
    if (file == "button_hover.png") return 0xFF9FBEE4;
    if (file == "button_pressed.png") return 0xFF97A2B1;
    ADD_FAILURE() << "no known band for " << file;
    return 0;
}

// Builds the real main window from the stored layout before each test and destroys it afterwards.
// window_ stays null only when SetUp's first assertion fails, and closeWindow accepts that.
class RealLook : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = showLayout(mainWindowLayout(kSkins.c_str()));
        ASSERT_TRUE(window_);
        ASSERT_TRUE(IsWindowVisible(window_));
    }
    void TearDown() override { closeWindow(window_); }

    // Looks the record up in the live main-window layout on every call, so it must be called while
    // that layout still exists.
    HWND control(std::uint32_t id) const { return findRecord(*findLayout(kMainWindowId), id)->liveWindow(); }
    // Takes a fresh surface on each call, so every read sees the latest drawing.
    PremultipliedImage region(const RECT& r) const {
        return crop(surfaceOf(window_), r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
    HWND window_ = nullptr;
};

// Each state is checked right after its synchronous message, then again after 60 ms and a pump.
// Without a fade the first image must already be final, so any later timer-driven redraw shows up
// as a difference.
TEST_F(RealLook, ButtonShowsEachStateImageAtOnceWithoutFade) {
    const ControlPlacement& b = placement(controlId(buttonName(1)));
    const RECT rect{b.left, b.top, b.left + b.width, b.top + b.height};
    const int cx = b.left + 50, cy = b.top + 13;
    struct Step { const char* what; UINT message; int x, y; const char* image; };
    // kFrameSpot lies off the button, so moving there gives the rest and leave states. A release
    // over the button goes back to hover, not to normal.
    const Step steps[] = {
        {"at rest", WM_MOUSEMOVE, kFrameSpot.x, kFrameSpot.y, "button_normal.png"},
        {"enter", WM_MOUSEMOVE, cx, cy, "button_hover.png"},
        {"press", WM_LBUTTONDOWN, cx, cy, "button_pressed.png"},
        {"release", WM_LBUTTONUP, cx, cy, "button_hover.png"},
        {"leave", WM_MOUSEMOVE, kFrameSpot.x, kFrameSpot.y, "button_normal.png"},
    };
    std::vector<PremultipliedImage> shown;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        mouse(window_, s.message, s.x, s.y);
        const PremultipliedImage now = region(rect);
        // Allows 2 per channel against the values read with the other decoder.
        EXPECT_LE(channelDistance(now.at(kBandX, kBandY), imageBand(s.image)), 2);
        Sleep(60);
        pump();
        EXPECT_EQ(region(rect).pixels, now.pixels) << "nothing changes after the state change itself";
        shown.push_back(now);
    }
    // The three states must differ from one another, and the release and leave steps must return
    // exactly the earlier images.
    EXPECT_NE(shown[0].pixels, shown[1].pixels);
    EXPECT_NE(shown[1].pixels, shown[2].pixels);
    EXPECT_NE(shown[0].pixels, shown[2].pixels);
    EXPECT_EQ(shown[3].pixels, shown[1].pixels);
    EXPECT_EQ(shown[4].pixels, shown[0].pixels);
}

TEST_F(RealLook, EveryCaptionIsDarkInsideTheInsetsOfItsButton) {
    const PremultipliedImage surface = surfaceOf(window_);
    // Buttons 1 to 50 must all be found by name. A 5-pixel inset from a 104 by 26 button leaves
    // the 94 by 16 box in which the caption must be dark.
    for (int n = 1; n <= 50; ++n) {
        const ControlPlacement& b = placement(controlId(buttonName(n)));
        SCOPED_TRACE(buttonName(n).substr(4));
        EXPECT_GE(countPixels(crop(surface, b.left + 5, b.top + 5, 94, 16), isDark), 15);
        // Centred in the insets: the top and bottom bands stay free of text.
        EXPECT_EQ(countPixels(crop(surface, b.left, b.top, b.width, 3), isDark), 0);
        EXPECT_EQ(countPixels(crop(surface, b.left, b.top + b.height - 3, b.width, 3), isDark), 0);
    }
}

// The thresholds keep the status text and reject the rest: the window grey 0xF0F0F0 fails on red <
// 110, and every isDark pixel fails on green > 150.
bool isGreen(std::uint32_t p) {
    return kit::pixelGreen(p) > 150 && kit::pixelRed(p) < 110 && kit::pixelBlue(p) > 50 && kit::pixelBlue(p) < 200;
}

TEST_F(RealLook, StatusLabelIsGreenInItsBoxAndRepaintsWithANewText) {
    // The status label's 248 by 32 box at 65,40. The 6-pixel strips directly above and below must
    // hold no green, so the text stays inside the box.
    const RECT box{65, 40, 65 + 248, 40 + 32};
    const PremultipliedImage before = region(box);
    EXPECT_GE(countPixels(before, isGreen), 40);
    const PremultipliedImage surface = surfaceOf(window_);
    EXPECT_EQ(countPixels(crop(surface, 65, 34, 248, 6), isGreen), 0);
    EXPECT_EQ(countPixels(crop(surface, 65, 72, 248, 6), isGreen), 0);

    const char* copied = "\xD2\xD1\xB8\xB4\xD6\xC6  \xBD\xE1\xCA\xF8  \xCC\xD8\xD5\xF7\xC2\xEB\xA3\xA1";  // 已复制  结束  特征码！
    // Writing the caption must repaint synchronously, because the region is read straight
    // afterwards with no pump.
    writeControlProperty(kMainWindowId, kStatusLabelId, kCaptionProperty, 0, PropertyValue::ofText(copied));
    const PremultipliedImage after = region(box);
    EXPECT_NE(after.pixels, before.pixels);
    EXPECT_GE(countPixels(after, isGreen), 40);
}

// elementAt is the kit host's hit test. A transparent pixel of the status label falls through to
// the frame behind it, and an opaque green text pixel reaches the label.
TEST_F(RealLook, StatusLabelTakesTheMouseOnlyOnItsTextAndTheCreditLabelEverywhere) {
    kit::KitHost* host = kit::KitHost::forWindow(window_);
    auto nativeAt = [&](int x, int y) {
        kit::KitElement* e = host->elementAt({x, y});
        return e ? e->nativeWindow() : nullptr;
    };
    const HWND status = control(kStatusLabelId), frame = control(kFrameId);
    EXPECT_EQ(nativeAt(67, 42), frame) << "transparent corner of the status label";

    const PremultipliedImage surface = surfaceOf(window_);
    POINT onText{-1, -1};
    // Scans rows from the box's top-left. break leaves only the inner loop, so the outer condition
    // ends the rows once a pixel is found.
    for (int y = 40; y < 72 && onText.x < 0; ++y)
        for (int x = 65; x < 313; ++x)
            if (isGreen(surface.at(x, y)) && kit::pixelAlpha(surface.at(x, y)) == 255) {
                onText = {x, y};
                break;
            }
    ASSERT_GE(onText.x, 0);
    EXPECT_EQ(nativeAt(onText.x, onText.y), status);

    const ControlPlacement& credit = placement(controlId(kCreditLabel));
    // A point just inside the credit label's top-left corner must still reach that label, unlike
    // the status label's corner.
    EXPECT_EQ(nativeAt(credit.left + 1, credit.top + 1), control(controlId(kCreditLabel)));
}

TEST_F(RealLook, FrameHasCutCornersTheBlendedDefaultBackgroundAndADarkTitle) {
    kit::KitHost* host = kit::KitHost::forWindow(window_);
    // The four outermost pixels of the 380 by 747 surface must be fully transparent where the
    // frame's corners are cut; a point in the middle must be opaque.
    for (POINT corner : {POINT{0, 0}, POINT{379, 0}, POINT{0, 746}, POINT{379, 746}})
        EXPECT_EQ(host->surfaceAlphaAt(corner), 0) << corner.x << "," << corner.y;
    EXPECT_EQ(host->surfaceAlphaAt({190, 400}), 255);

    // The background starts 7 pixels in: the 380 by 300 default picture,
    // faded into its average colour towards its lower edge, and that average
    // beyond it. Known pixels at points no control covers, worked out
    // beforehand from the committed picture with another JPEG decoder.
    struct Known { POINT at; std::uint32_t argb; const char* what; };
    const PremultipliedImage surface = surfaceOf(window_);
    for (const Known& k : {Known{{128, 100}, 0xFFE2ECF6, "the picture itself"},
                           Known{{125, 300}, 0xFFEDF3FB, "the picture under the fade at alpha 230"},
                           Known{{9, 705}, 0xFFECF2FB, "the average below the picture"},
                           Known{{372, 400}, 0xFFECF2FB, "the average right of the fade"}})
        EXPECT_LE(channelDistance(surface.at(k.at.x, k.at.y), k.argb), 2) << k.what << " at " << k.at.x << "," << k.at.y;

    // At least 40 dark pixels are required in the 290 by 30 strip starting at 12,7.
    EXPECT_GE(countPixels(crop(surface, 12, 7, 290, 30), isDark), 40) << "title in the title bar";
}

// Opaque pixels of the committed control button images (first, nearest the
// middle, last), read beforehand with a PNG decoder other than the kit's.
struct KnownPixel { const char* image; int x, y; std::uint32_t argb; };
// Each state image has exactly three entries here, and the loop below requires three matches, so a
// misspelt image name fails instead of passing with no comparison.
constexpr KnownPixel kControlButtonPixels[] = {
    {"close_normal", 9, 7, 0xFF404B5A},      {"close_normal", 13, 11, 0xFF404B5A},
    {"close_normal", 17, 15, 0xFF404B5A},    {"close_hover", 4, 1, 0xFFE0483E},
    {"close_hover", 13, 11, 0xFFFFFFFF},     {"close_hover", 22, 20, 0xFFE0483E},
    {"close_pressed", 4, 1, 0xFFA8281F},     {"close_pressed", 13, 11, 0xFFF2F2F2},
    {"close_pressed", 22, 20, 0xFFA8281F},   {"minimize_normal", 9, 14, 0xFF404B5A},
    {"minimize_normal", 13, 14, 0xFF404B5A}, {"minimize_normal", 17, 14, 0xFF404B5A},
    {"minimize_hover", 9, 14, 0xFF1C2838},   {"minimize_hover", 13, 14, 0xFF1C2838},
    {"minimize_hover", 17, 14, 0xFF1C2838},  {"minimize_pressed", 9, 14, 0xFF101820},
    {"minimize_pressed", 13, 14, 0xFF101820}, {"minimize_pressed", 17, 14, 0xFF101820},
};

TEST_F(RealLook, ControlButtonsShowTheirOwnStateImages) {
    struct Button { const char* name; RECT rect; };
    // Minimize runs first. Because the release away from it never minimizes, the close button's
    // run starts from a restored, open window.
    for (const Button& b : {Button{"minimize", kMinimizeRect}, Button{"close", kCloseRect}}) {
        const int cx = (b.rect.left + b.rect.right) / 2, cy = (b.rect.top + b.rect.bottom) / 2;
        struct Step { UINT message; int x, y; const char* state; };
        const int fx = kFrameSpot.x, fy = kFrameSpot.y;
        // Pressed, then left and come back to with the mouse button still down.
        for (const Step& s : {Step{WM_MOUSEMOVE, fx, fy, "normal"}, Step{WM_MOUSEMOVE, cx, cy, "hover"},
                              Step{WM_LBUTTONDOWN, cx, cy, "pressed"}, Step{WM_MOUSEMOVE, fx, fy, "normal"},
                              Step{WM_MOUSEMOVE, cx, cy, "pressed"}, Step{WM_MOUSEMOVE, fx, fy, "normal"}}) {
            SCOPED_TRACE(std::string(b.name) + " " + s.state);
            mouse(window_, s.message, s.x, s.y);
            const PremultipliedImage shown = region(b.rect);
            // The name is built like "close_pressed" to match the image names in the table.
            const std::string image = std::string(b.name) + "_" + s.state;
            int compared = 0;
            for (const KnownPixel& k : kControlButtonPixels)
                if (image == k.image) {
                    ++compared;
                    // An exact comparison, with no per-channel tolerance as the big button has.
                    EXPECT_EQ(shown.at(k.x, k.y), k.argb) << k.x << "," << k.y;
                }
            EXPECT_EQ(compared, 3);
        }
        // Released away from the button: nothing happens.
        mouse(window_, WM_LBUTTONUP, kFrameSpot.x, kFrameSpot.y);
        pump();
        // Neither destroyed nor minimized after that release.
        EXPECT_TRUE(IsWindow(window_));
        EXPECT_FALSE(IsIconic(window_));
    }
}

TEST_F(RealLook, MinimizeAndCloseButtonsActOnAClick) {
    auto click = [&](const RECT& r) {
        const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
        mouse(window_, WM_MOUSEMOVE, x, y);
        mouse(window_, WM_LBUTTONDOWN, x, y);
        mouse(window_, WM_LBUTTONUP, x, y);
    };
    click(kMinimizeRect);
    // Minimizing may finish after the click returns, so the test pumps until the window is iconic,
    // for at most 5 s.
    EXPECT_TRUE(pumpUntil([&] { return IsIconic(window_) != FALSE; }));
    // Restored first, so that the close click goes to a window that is no longer iconic.
    ShowWindow(window_, SW_RESTORE);
    pump();
    click(kCloseRect);
    EXPECT_TRUE(pumpUntil([&] { return !IsWindow(window_); }));
}

// ---- layouts of our own ---------------------------------------------------

layout::Bytes skinnedButton(const char* caption, auto&& adjust) {
    // records[id] is valid because the window record sits at index 0 and control n at index n. The
    // copy of button 1's stored values keeps its skin images; only the caption and what adjust
    // changes differ.
    layout::StoredLayout real = mainWindowLayout(kSkins.c_str());
    kit::ButtonExValues v = kit::readButtonExValues(real.records[controlId(buttonName(1))].kindData);
    v.caption = caption;
    adjust(v);
    return kit::writeButtonExValues(v);
}

class OwnLayout : public ::testing::Test {
protected:
    void TearDown() override { closeWindow(window_); }
    // Uses showControls' default plain window of 380 by 200.
    void show(std::vector<layout::StoredRecord> controls) {
        window_ = showControls(std::move(controls));
        ASSERT_TRUE(window_);
    }
    // The band pixel of a button placed at left, top, read from a fresh surface.
    std::uint32_t band(int left, int top) const { return surfaceOf(window_).at(left + kBandX, top + kBandY); }
    HWND window_ = nullptr;
};

TEST_F(OwnLayout, PositiveFadePeriodBlendsInStepsFromTheOldImageToTheNew) {
    auto button = record(1, "ButtonEx", 20, 20, 104, 26,
                         skinnedButton("\xBD\xE1\xCA\xF8", [](kit::ButtonExValues& v) { v.fadePeriod = 2; }));
    show({button});
    const std::uint32_t normal = imageBand("button_normal.png"), hover = imageBand("button_hover.png");
    ASSERT_GT(channelDistance(normal, hover), 20) << "the two images must differ at the band for this test";
    ASSERT_LE(channelDistance(band(20, 20), normal), 2);

    mouse(window_, WM_MOUSEMOVE, 70, 33);
    EXPECT_LE(channelDistance(band(20, 20), normal), 2) << "alpha 0: the old image still shows";
    std::set<std::uint32_t> between;
    // Every value within 2 of neither image is kept as an intermediate step; the wait ends once
    // the band matches hover.
    ASSERT_TRUE(pumpUntil([&] {
        const std::uint32_t now = band(20, 20);
        if (channelDistance(now, hover) > 2 && channelDistance(now, normal) > 2) between.insert(now);
        return channelDistance(now, hover) <= 2;
    }));
    EXPECT_GE(between.size(), 3u) << "a fade, not a jump";
    // Each step draws the old image at 255 - a over the window's grey (240),
    // then the new one at a: every value seen is one of those steps.
    auto step = [&](int a) {
        std::uint32_t out = 0xFF000000;
        for (int shift : {16, 8, 0}) {
            const int o = (normal >> shift) & 0xFF, n = (hover >> shift) & 0xFF;
            const int under = (o * (255 - a) + 240 * a) / 255;
            out |= static_cast<std::uint32_t>((n * a + under * (255 - a)) / 255) << shift;
        }
        return out;
    };
    for (std::uint32_t p : between) {
        bool known = false;
        // a takes the seven values 35, 70, …, 245, and each seen value must match one of them
        // within 3 per channel.
        for (int a = 35; a < 255; a += 35) known = known || channelDistance(p, step(a)) <= 3;
        EXPECT_TRUE(known) << std::hex << p;
    }
}

// Records with no kindData at all: the kit must supply the default captions, a hover image and an
// opaque face, and the click binding must still fire.
TEST_F(OwnLayout, EmptyBlocksTakeTheKitsOwnLookAndStillWork) {
    auto button = record(1, "ButtonEx", 20, 50, 104, 26);
    button.bindings = {{0, "click"}};
    show({button, record(2, "LabelEx", 140, 50, 104, 26), record(3, "WindowEx", 0, 0, 60, 60)});

    // readControlProperty returns text that the test must release with freeText; property 8 gives
    // the button's caption and the label's text.
    const OwnedPropertyValue caption = readControlProperty(kTestWindowId, 1, 8, 0);
    EXPECT_STREQ(caption.text, "\xB0\xB4\xC5\xA5");  // 按钮
    freeText(caption.text);
    const OwnedPropertyValue text = readControlProperty(kTestWindowId, 2, 8, 0);
    EXPECT_STREQ(text.text, "\xB1\xEA\xC7\xA9");  // 标签
    freeText(text.text);

    const PremultipliedImage surface = surfaceOf(window_);
    const PremultipliedImage face = crop(surface, 20, 50, 104, 26);
    EXPECT_GE(countPixels(crop(surface, 25, 55, 94, 16), isDark), 10) << "default caption drawn";
    EXPECT_EQ(kit::pixelAlpha(face.at(52, 2)), 255);
    mouse(window_, WM_MOUSEMOVE, 70, 63);
    // A plain move over the button must change its face, so the default look has a hover state.
    EXPECT_NE(crop(surfaceOf(window_), 20, 50, 104, 26).pixels, face.pixels) << "the built-in look has a hover state";
    mouse(window_, WM_LBUTTONDOWN, 70, 63);
    mouse(window_, WM_LBUTTONUP, 70, 63);
    // The press and release over the button reach the handler bound to event 0 under the name
    // "click".
    EXPECT_EQ(clicks(), std::vector<std::string>{"click 1"});
    const PremultipliedImage captioned = crop(surfaceOf(window_), 20, 50, 104, 26);
    // Written after the click and compared with the face captured just before, with no pump in
    // between.
    writeControlProperty(kTestWindowId, 1, 8, 0, PropertyValue::ofText("\xC8\xA1\xD5\xFB"));  // 取整
    EXPECT_NE(crop(surfaceOf(window_), 20, 50, 104, 26).pixels, captioned.pixels) << "a new caption shows at once";

    // The label, with no stored values, must still draw at least 10 mostly opaque pixels.
    EXPECT_GE(countPixels(crop(surface, 140, 50, 104, 26), [](std::uint32_t p) { return kit::pixelAlpha(p) > 200; }), 10);
    EXPECT_TRUE(GetWindowLongA(window_, GWL_EXSTYLE) & WS_EX_LAYERED);
    EXPECT_EQ(kit::pixelAlpha(surface.at(200, 150)), 255) << "the default background fills the frame";
}

TEST_F(OwnLayout, DisabledAndTranslucentButtons) {
    auto disabled = record(1, "ButtonEx", 10, 20, 104, 26,
                           skinnedButton("A", [](kit::ButtonExValues& v) { v.disabled = true; }));
    disabled.bindings = {{0, "click"}};
    // An opacity above 255 is read back as 255 (checked below) and draws as the plain normal
    // image.
    auto overOpaque = record(2, "ButtonEx", 130, 20, 104, 26,
                             skinnedButton("B", [](kit::ButtonExValues& v) { v.opacity = 300; }));
    auto half = record(3, "ButtonEx", 250, 20, 104, 26,
                       skinnedButton("C", [](kit::ButtonExValues& v) { v.opacity = 128; }));
    show({disabled, overOpaque, half});
    const std::uint32_t normal = imageBand("button_normal.png");

    const PremultipliedImage rest = crop(surfaceOf(window_), 10, 20, 104, 26);
    EXPECT_LE(channelDistance(rest.at(kBandX, kBandY), normal), 2) << "disabled image: the normal one by its hash";
    mouse(window_, WM_MOUSEMOVE, 60, 33);
    mouse(window_, WM_LBUTTONDOWN, 60, 33);
    EXPECT_EQ(crop(surfaceOf(window_), 10, 20, 104, 26).pixels, rest.pixels) << "disabled look under every state";
    mouse(window_, WM_LBUTTONUP, 60, 33);
    // The disabled button has a click binding, but the press and release over it log nothing.
    EXPECT_TRUE(clicks().empty());

    EXPECT_EQ(readControlProperty(kTestWindowId, 2, 13, 0).number, 255);
    EXPECT_LE(channelDistance(band(130, 20), normal), 2);

    // Blended with 128 over the plain window's opaque grey (240).
    std::uint32_t expected = 0xFF000000;
    for (int shift : {16, 8, 0}) {
        const int c = (normal >> shift) & 0xFF;
        // The + 127 rounds to the nearest value. For red 191: (191*128 + 240*127 + 127)/255 =
        // 55055/255 = 215.
        expected |= static_cast<std::uint32_t>((c * 128 + 240 * 127 + 127) / 255) << shift;
    }
    EXPECT_LE(channelDistance(band(250, 20), expected), 3);
}

TEST_F(OwnLayout, WritingOnePlaceValueChangesThatOneFromTheLivePlaceAndTheDrawingFollows) {
    // This button carries the click binding, so the loop below can check that it is reached at
    // each new place.
    auto button = record(1, "ButtonEx", 20, 20, 104, 26);  // the kit's own look: opaque
    button.bindings = {{0, "click"}};
    kit::LabelExValues filled;
    filled.backgroundColour = 0xFF2050A0;  // opaque, so that all of it shows
    filled.visible = true;
    filled.opacity = 255;
    show({button, record(2, "LabelEx", 20, 140, 104, 26, kit::writeLabelExValues(filled))});
    // The grey of the plain window, used to tell the background apart from drawn control pixels.
    constexpr std::uint32_t kPlainWindow = 0xFFF0F0F0;
    const auto plain = [](std::uint32_t p) { return p == kPlainWindow; };

    struct Case { int index; std::int32_t value; RECT expected; };
    struct Control { std::uint32_t id; RECT movedTo; std::vector<Case> cases; };
    // Each case writes one of properties 0 to 3 (left, top, width, height, in the order they are
    // read back) and keeps the others from the live place. For example, control 1 moved to 30,40
    // and given left 200 becomes 200,40,304,66 and keeps its width of 104.
    const Control controls[] = {
        {1, {30, 40, 134, 66}, {{0, 200, {200, 40, 304, 66}}, {1, 90, {200, 90, 304, 116}},
                                {2, 60, {200, 90, 260, 116}}, {3, 40, {200, 90, 260, 130}}}},
        {2, {20, 140, 124, 166}, {{0, 80, {80, 140, 184, 166}}, {1, 130, {80, 130, 184, 156}},
                                  {2, 60, {80, 130, 140, 156}}, {3, 40, {80, 130, 140, 170}}}},
    };
    for (const Control& control : controls) {
        // Moved natively first: from here the stored place is no longer the live one.
        RECT place = control.movedTo;
        // From here on the stored place is no longer the live one, so each write must start from
        // the live rectangle.
        SetWindowPos(findRecord(*findLayout(kTestWindowId), control.id)->liveWindow(), nullptr, place.left, place.top,
                     place.right - place.left, place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
        for (const Case& c : control.cases) {
            SCOPED_TRACE("control " + std::to_string(control.id) + ", property " + std::to_string(c.index));
            const RECT before = place;
            writeControlProperty(kTestWindowId, control.id, c.index, -1, PropertyValue::ofInteger(c.value));
            place = c.expected;
            const int width = place.right - place.left, height = place.bottom - place.top;
            const std::int32_t read[] = {place.left, place.top, width, height};
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(readControlProperty(kTestWindowId, control.id, i, -1).number, read[i]) << i;

            // Drawn whole at the new place, and nothing of it left where it was.
            const PremultipliedImage surface = surfaceOf(window_);
            // Up to 4 plain pixels inside the new place are allowed, for the cut corners.
            EXPECT_LE(countPixels(crop(surface, place.left, place.top, width, height), plain), 4) << "cut corners only";
            RECT left{};
            // When the rectangles do not overlap, SubtractRect leaves the whole old place; when
            // the new place covers it fully along one axis, only the uncovered strip remains.
            // Every pixel there must be the plain grey.
            SubtractRect(&left, &before, &place);
            if (!IsRectEmpty(&left)) {
                const int w = left.right - left.left, h = left.bottom - left.top;
                EXPECT_EQ(countPixels(crop(surface, left.left, left.top, w, h), plain), w * h);
            }
            // Only the button is bound to a click.
            if (control.id != 1) continue;
            // And reached by the mouse there.
            clicks().clear();
            const POINT centre{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
            mouse(window_, WM_LBUTTONDOWN, centre.x, centre.y);
            mouse(window_, WM_LBUTTONUP, centre.x, centre.y);
            EXPECT_EQ(clicks(), std::vector<std::string>{"click 1"});
        }
    }

    // The window itself: moved along one axis from where it is on the screen.
    RECT r;
    GetWindowRect(window_, &r);
    // Control 0 is the window. Writing its left moves it from where it is on screen, and the top
    // and size come from the live window.
    writeControlProperty(kTestWindowId, 0, 0, -1, PropertyValue::ofInteger(r.left + 30));
    RECT moved;
    GetWindowRect(window_, &moved);
    EXPECT_EQ(moved.left, r.left + 30);
    EXPECT_EQ(moved.top, r.top) << "not the stored top";
    EXPECT_EQ(moved.right - moved.left, r.right - r.left);
    EXPECT_EQ(moved.bottom - moved.top, r.bottom - r.top);
}

}  // namespace
