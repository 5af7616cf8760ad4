// The appearance values as the layout stores them: encode the window's
// layout from our skin images, decode the block, and read every kit value
// back with the kit's own readers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <stdexcept>

#include "format_fixtures.h"
#include "panel/main_window_appearance.h"
#include "panel/main_window_layout.h"
#include "platform/kit/format/font_value.h"
#include "platform/kit/format/image_hash.h"
#include "platform/kit/format/skin.h"

using namespace fixtures;
using kit::MaterialTag;
using kit::SkinMaterial;

namespace {

// Checks the main window's stored appearance by building its layout from the skin directory,
// encoding that into a layout block and decoding it again, then reading each control's kind data
// with the kit's readers. records() does the round trip once and caches the decoded records, and
// record() finds one of them by name. The tests compare frame, button, label, font and skin values
// against fixed numbers. raw() splits a skin container by hand so its byte layout can be checked
// against what kit::readSkin reports. The last test expects the appearance loader to fail, naming
// the file, when any one skin image is missing or empty.
constexpr const char* kFrameName = "\xB4\xB0\xBF\xDA" "EX1";         // 窗口EX1
constexpr const char* kStatusLabel = "\xB1\xEA\xC7\xA9" "EX1";       // 标签EX1
constexpr const char* kCreditLabel = "\xB1\xEA\xC7\xA9" "EX2";       // 标签EX2
constexpr const char* kButton36 = "\xB0\xB4\xC5\xA5" "EX36";         // 按钮EX36
constexpr const char* kCaption36 = "\xC9\xBE\xB3\xFD\xCE\xC4\xBC\xFE";  // 删除文件
constexpr const char* kSong = "\xCB\xCE\xCC\xE5";                    // 宋体

const std::vector<layout::StoredRecord>& records() {
    // Runs once, on the first call, and later tests share the result. If the lambda throws, the
    // static stays uninitialised and the next call retries, so every test that needs the records
    // fails with the same error.
    static const std::vector<layout::StoredRecord> stored = [] {
        const auto decoded = layout::decodeLayoutBlock(layout::encodeLayoutBlock({mainWindowLayout(QV_SKIN_DIR)}));
        // The block is encoded from a one-element list, so exactly one decoded layout must come
        // back. A failed decode or any other count counts as a broken round trip.
        if (!decoded || decoded->size() != 1) throw std::runtime_error("the stored layout does not decode");
        return decoded->front().records;
    }();
    return stored;
}

// Linear search by exact name that returns the first match, so later records with a duplicate name
// are never reached. An unknown name throws instead of yielding a default record.
const layout::StoredRecord& record(const char* name) {
    for (const layout::StoredRecord& r : records())
        if (r.name == name) return r;
    throw std::runtime_error(std::string("no record named ") + name);
}

// Reads the whole file as bytes. A file that cannot be opened gives an empty vector rather than an
// error, and the caller's header check then rejects it.
Bytes fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The payload's three elements and the materials' raw bytes, as stored.
struct RawContainer {
    std::vector<Bytes> elements;
    std::vector<Bytes> materials;
};

// The container is a 20-byte header whose 32-bit value at offset 16 gives the payload length,
// followed by the payload as a packed array. Materials are unpacked from element 0 only when there
// are exactly three elements; otherwise they stay empty and the callers' size assertions fail.
RawContainer raw(std::span<const std::uint8_t> container) {
    RawContainer r;
    r.elements = kit::readPackedArray(container.subspan(20, static_cast<std::size_t>(u32At(container, 16))));
    if (r.elements.size() == 3) r.materials = kit::readPackedArray(r.elements[0]);
    return r;
}

// ASSERT_* here returns only from this helper, not from the calling test. A material that is not
// an image therefore skips the header checks while the caller carries on.
void expectPng(const SkinMaterial& m, int width, int height, int colourType, const char* what) {
    ASSERT_EQ(m.source, SkinMaterial::Source::Image) << what;
    const auto png = pngHeader(m.image);
    ASSERT_TRUE(png) << what;
    EXPECT_EQ(png->width, width) << what;
    EXPECT_EQ(png->height, height) << what;
    EXPECT_EQ(png->bitDepth, 8) << what;
    EXPECT_EQ(png->colourType, colourType) << what;
}

// Sets the same margin on all four sides and the same inset on all four sides, leaving every other
// field default-constructed. The whole struct is then compared, so a stray non-default field also
// fails.
void expectFields(const kit::MaterialInfo& info, int mode, int margin, int inset, const char* what) {
    kit::MaterialInfo expected;
    expected.mode = mode;
    expected.marginLeft = expected.marginTop = expected.marginRight = expected.marginBottom = margin;
    expected.insetLeft = expected.insetTop = expected.insetRight = expected.insetBottom = inset;
    EXPECT_EQ(info, expected) << what;
}

// These are PNG IHDR colour type codes: 6 is truecolour with alpha and 3 is indexed colour.
constexpr int kRgba = 6, kPalette = 3;

}  // namespace

TEST(StoredAppearance, FrameTitleAndACaptionReadBack) {
    const kit::WindowExValues frame = kit::readWindowExValues(record(kFrameName).kindData);
    EXPECT_EQ(frame.title, kMainWindowTitle);
    // Besides matching the constant, the title must start with the name followed by padding
    // spaces. rfind at position 0 only matches at the start of the string.
    EXPECT_EQ(frame.title.rfind("Qorvalin        ", 0), 0u);
    EXPECT_TRUE(frame.titleWasStored);
    EXPECT_EQ(kit::readButtonExValues(record(kButton36).kindData).caption, kCaption36);
    // The block version comes from the kind data's own header, independently of the typed values
    // read above.
    EXPECT_EQ(kit::PropertyBlockReader(record(kFrameName).kindData).version(), kit::kBlockVersion);
}

TEST(StoredAppearance, FrameScalarsAndPictures) {
    const kit::WindowExValues f = kit::readWindowExValues(record(kFrameName).kindData);
    EXPECT_EQ(f.borderType, 4);
    EXPECT_EQ(f.borderOuterColour, 0x96808080u);
    EXPECT_EQ(f.borderInnerColour, 0x8CFFFFFFu);
    EXPECT_EQ(f.backgroundPicture, i32(100));  // the kit's own default picture
    EXPECT_EQ(f.backgroundMode, 0);
    EXPECT_FALSE(f.showIcon);
    EXPECT_TRUE(f.showTitle && f.titleBar && f.layered && f.windowVisible);
    EXPECT_FALSE(f.resizable || f.frameDisabled);
    EXPECT_EQ(f.dragMove, 1);
    EXPECT_EQ(f.windowOpacity, 255);
    EXPECT_EQ(f.frameOpacity, 255);
    // Every maximized entry must be -1. An empty array passes this loop without any check.
    for (std::int32_t m : f.maximized) EXPECT_EQ(m, -1);
    EXPECT_TRUE(f.defaultCursors.empty() && f.skinSet1.empty() && f.skinSet2.empty());

    // The icon is a plain value, not a container: a baseline JFIF of 100 by 100.
    EXPECT_FALSE(kit::readSkin(f.iconPicture).isContainer);
    const auto icon = jpegHeader(f.iconPicture);
    ASSERT_TRUE(icon);
    EXPECT_TRUE(icon->jfif);
    EXPECT_EQ(icon->frameMarker, 0xC0);
    EXPECT_EQ(icon->width, 100);
    EXPECT_EQ(icon->height, 100);

    // Only confirms that the kit's default background file is a readable baseline JPEG. It is not
    // compared with the frame, which stores a picture number instead.
    const auto background = jpegHeader(fileBytes(std::filesystem::path(QV_KIT_RESOURCES) / "default_background.jpg"));
    ASSERT_TRUE(background);
    EXPECT_EQ(background->frameMarker, 0xC0);
    EXPECT_GT(background->width, 0);
}

TEST(StoredAppearance, ButtonSkin) {
    const kit::ButtonExValues b = kit::readButtonExValues(record(kButton36).kindData);
    // The raw container is checked before the kit's parser, so a size mismatch points at the
    // encoding rather than at the reader.
    const RawContainer r = raw(b.skin);
    ASSERT_EQ(r.elements.size(), 3u);
    EXPECT_TRUE(r.elements[2].empty());  // no parameters: a zero-length entry
    ASSERT_EQ(r.materials.size(), 4u);
    EXPECT_EQ(r.materials[3].size(), 98u);  // the hash and the record

    const kit::Skin skin = kit::readSkin(b.skin);
    EXPECT_TRUE(skin.isContainer);
    EXPECT_EQ(skin.headerValue, 5);
    ASSERT_EQ(skin.materials.size(), 4u);
    const char* states[] = {"normal", "under the mouse", "pressed"};
    for (int i = 0; i < 3; ++i) {
        const SkinMaterial& m = skin.materials[i];
        EXPECT_EQ(m.tag, MaterialTag::InfoHeader) << states[i];
        expectFields(m.info, 0, 5, 5, states[i]);
        expectPng(m, 109, 34, kRgba, states[i]);
        // Each stored image material is its image bytes plus a fixed record. For example, an image
        // of N bytes takes N + kMaterialRecordSize bytes in the raw array.
        EXPECT_EQ(r.materials[i].size(), m.image.size() + kit::kMaterialRecordSize) << states[i];
    }
    // The three live states must store distinct images. The disabled state instead refers back to
    // the normal image by hash, which is why its raw entry holds only the hash and the record.
    EXPECT_NE(skin.materials[0].image, skin.materials[1].image);
    EXPECT_NE(skin.materials[0].image, skin.materials[2].image);

    const SkinMaterial& disabled = skin.materials[3];
    EXPECT_EQ(disabled.tag, MaterialTag::InfoHeader);
    expectFields(disabled.info, -1, 5, 5, "disabled");
    ASSERT_EQ(disabled.source, SkinMaterial::Source::HashReference);
    EXPECT_EQ(disabled.hashReference, kit::imageHash(skin.materials[0].image));

    EXPECT_EQ(skin.texts, (std::vector<std::string>{"\xB0\xB4\xC5\xA5", "Air_\xB0\xB4\xC5\xA5" "1", "Qorvalin", "", ""}));
    EXPECT_TRUE(skin.parameters.empty());
}

TEST(StoredAppearance, EveryButtonCarriesTheSameValuesAfterItsCaption) {
    const kit::ButtonExValues first = kit::readButtonExValues(record(kButton36).kindData);
    EXPECT_TRUE(first.visible);
    EXPECT_FALSE(first.disabled);
    EXPECT_EQ(first.opacity, 255);
    EXPECT_EQ(first.textColour, 0u);
    EXPECT_TRUE(first.cursors.empty());
    EXPECT_EQ(first.fadePeriod, 0);
    EXPECT_EQ(first.skinIndex, 0);
    int buttons = 0;
    // Every ButtonEx record must equal the first once its caption is replaced by the first's, so
    // any difference outside the caption fails. The count pins the layout at fifty buttons.
    for (const layout::StoredRecord& r : records()) {
        if (r.kind != "ButtonEx") continue;
        ++buttons;
        kit::ButtonExValues v = kit::readButtonExValues(r.kindData);
        EXPECT_FALSE(v.caption.empty()) << r.name;
        v.caption = first.caption;
        EXPECT_EQ(v, first) << r.name;
    }
    EXPECT_EQ(buttons, 50);
}

TEST(StoredAppearance, ShadowBorderSkin) {
    const Bytes value = kit::readWindowExValues(record(kFrameName).kindData).borderSkin;
    const RawContainer r = raw(value);
    ASSERT_EQ(r.elements.size(), 3u);
    // Nineteen 32-bit integers, matching the nineteen parameters compared at the end.
    EXPECT_EQ(r.elements[2].size(), 19u * 4u);
    ASSERT_EQ(r.materials.size(), 4u);
    // Materials 1 to 3 are stored as zero-length entries, which readSkin reports as Empty sources.
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(r.materials[i].empty()) << i;

    const kit::Skin skin = kit::readSkin(value);
    ASSERT_EQ(skin.materials.size(), 4u);
    EXPECT_EQ(skin.materials[0].tag, MaterialTag::Skin2);
    expectFields(skin.materials[0].info, 0, 8, 8, "border");
    expectPng(skin.materials[0], 42, 42, kPalette, "border");
    for (int i = 1; i < 4; ++i) EXPECT_EQ(skin.materials[i].source, SkinMaterial::Source::Empty) << i;

    ASSERT_EQ(skin.texts.size(), 5u);
    EXPECT_EQ(skin.texts[0], "\xB4\xB0\xBF\xDA");                   // 窗口
    EXPECT_EQ(skin.texts[1], "\xD2\xF5\xD3\xB0\xB1\xDF\xBF\xF2");   // 阴影边框
    EXPECT_FALSE(skin.texts[2].empty());
    EXPECT_FALSE(skin.texts[3].empty());
    // The fifth text must have the hyphenated 8-4-4-4-12 hexadecimal form, while the third and
    // fourth only need to be non-empty.
    EXPECT_TRUE(std::regex_match(skin.texts[4], std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")))
        << skin.texts[4];
    EXPECT_EQ(skin.parameters, (std::vector<std::int32_t>{10, 7, 7, 10, 7, 7, 6, 6, 0, 0, 0, 0, 0, 30, 0, 0, 0, 0, 6}));
}

TEST(StoredAppearance, ControlButtonSkinsAreTwoContainersSplitByTheirOwnLengths) {
    const Bytes value = kit::readWindowExValues(record(kFrameName).kindData).controlButtonSkins;
    ASSERT_GE(value.size(), 20u);
    // The first container ends after its 20-byte header plus the payload length at offset 16. The
    // next assertion ensures a whole second header fits before its length is read.
    const std::size_t firstEnd = 20 + static_cast<std::size_t>(u32At(value, 16));
    ASSERT_LE(firstEnd + 20, value.size());
    // The second starts exactly where the first ends, and ends the value.
    EXPECT_TRUE(kit::hasContainerMagic(std::span(value).subspan(firstEnd)));
    EXPECT_EQ(firstEnd + 20 + static_cast<std::size_t>(u32At(value, firstEnd + 16)), value.size());

    // readSkinSequence must split the value exactly as slicing at firstEnd and reading each half
    // on its own would.
    const std::vector<kit::Skin> skins = kit::readSkinSequence(value);
    ASSERT_EQ(skins.size(), 2u);
    EXPECT_EQ(skins[0], kit::readSkin(std::span(value).first(firstEnd)));
    EXPECT_EQ(skins[1], kit::readSkin(std::span(value).subspan(firstEnd)));

    struct Expected {
        const char* name;
        std::vector<std::int32_t> parameters;
    };
    const Expected expected[] = {{"\xD7\xEE\xD0\xA1\xBB\xAF" /* 最小化 */, {0, 0, -3}},
                                 {"\xB9\xD8\xB1\xD5" /* 关闭 */, {2, 2, -1}}};
    for (int s = 0; s < 2; ++s) {
        const kit::Skin& skin = skins[s];
        // Each control-button skin holds eight materials. The first four are 27-by-22 RGBA images
        // with margin 0 and inset 5, and the last four are empty.
        ASSERT_EQ(skin.materials.size(), 8u) << s;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(skin.materials[i].tag, MaterialTag::InfoHeader) << s << "/" << i;
            expectFields(skin.materials[i].info, 0, 0, 5, "control button");
            expectPng(skin.materials[i], 27, 22, kRgba, "control button");
        }
        for (int i = 4; i < 8; ++i) EXPECT_EQ(skin.materials[i].source, SkinMaterial::Source::Empty) << s << "/" << i;
        ASSERT_EQ(skin.texts.size(), 5u);
        EXPECT_EQ(skin.texts[0], "\xBF\xD8\xD6\xC6\xB0\xB4\xC5\xA5");  // 控制按钮
        EXPECT_EQ(skin.texts[1], expected[s].name);
        EXPECT_FALSE(skin.texts[2].empty());
        EXPECT_EQ(skin.texts[3], "");
        EXPECT_TRUE(std::regex_match(skin.texts[4], std::regex("[0-9a-f]{32}"))) << skin.texts[4];
        EXPECT_EQ(skin.parameters, expected[s].parameters);
    }
    // The 32-digit hexadecimal identifiers must differ between the two control buttons.
    EXPECT_NE(skins[0].texts[4], skins[1].texts[4]);
}

TEST(StoredAppearance, FontsReadBackAsTabled) {
    const kit::ButtonExValues button = kit::readButtonExValues(record(kButton36).kindData);
    const kit::LabelExValues status = kit::readLabelExValues(record(kStatusLabel).kindData);
    const kit::LabelExValues credit = kit::readLabelExValues(record(kCreditLabel).kindData);
    const kit::WindowExValues frame = kit::readWindowExValues(record(kFrameName).kindData);
    // value is a reference into the structs read above, which outlive the cases array, so no font
    // bytes are copied.
    struct Case {
        const char* what;
        const Bytes& value;
        std::size_t bytes;
        const char* face;
        std::int32_t size, style, alpha, effect, parameter;
        std::uint32_t colour;
        std::int32_t effectAlpha;
    };
    const Case cases[] = {
        {"buttons", button.font, 55, kSong, 12, 0, 254, 6, 0x00030004, 0x00FFFFFF, 235},
        {"status label", status.font, 57, "Modern", 14, 0, 254, 4, 0, 0x00FFFF00, 254},
        {"credit label: the default style", credit.font, 0, "", 12, 0, 254, 6, 0x00030004, 0x00FFFFFF, 235},
        {"title", frame.titleFont, 57, "Modern", 14, 0, 254, 6, 0x00030004, 0x00000000, 111},
    };
    // A zero-length font value, as for the credit label, must read back with an empty face and the
    // same size and effect values as the buttons' stored font.
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.size(), c.bytes) << c.what;
        const kit::FontValue f = kit::readFontValue(c.value);
        EXPECT_EQ(f.face, c.face) << c.what;
        EXPECT_EQ(f.size, c.size) << c.what;
        EXPECT_EQ(f.style, c.style) << c.what;
        EXPECT_EQ(f.alpha, c.alpha) << c.what;
        EXPECT_EQ(f.effect, c.effect) << c.what;
        EXPECT_EQ(f.effectParameter, c.parameter) << c.what;
        EXPECT_EQ(f.effectColour, c.colour) << c.what;
        EXPECT_EQ(f.effectAlpha, c.effectAlpha) << c.what;
    }
}

TEST(StoredAppearance, LabelValues) {
    const kit::LabelExValues status = kit::readLabelExValues(record(kStatusLabel).kindData);
    const kit::LabelExValues credit = kit::readLabelExValues(record(kCreditLabel).kindData);
    EXPECT_EQ(status.mousePassThrough, 2);
    EXPECT_EQ(credit.mousePassThrough, 0);
    for (const kit::LabelExValues* l : {&status, &credit}) {
        EXPECT_EQ(l->alignment, 4);
        EXPECT_TRUE(l->wordWrap && l->visible);
        EXPECT_EQ(l->textColour, 0x0080E000u);  // COLORREF: green 224, blue 128
        EXPECT_EQ(l->backgroundColour, 0u);
        EXPECT_EQ(l->opacity, 255);
        EXPECT_EQ(l->hoverColours, 0);
        EXPECT_EQ(l->hoverTextColour, 0x00FF0000u);
        EXPECT_EQ(l->pressedTextColour, 0x000000FFu);
    }
}

TEST(StoredAppearance, MissingOrEmptySkinImageStopsTheBuildNamingIt) {
    namespace fs = std::filesystem;
    const fs::path source = QV_SKIN_DIR;
    // The directory name combines the run's random seed with a stack address, so separate runs are
    // unlikely to collide.
    const fs::path dir = fs::temp_directory_path() / ("qv_skins_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                                      "_" + std::to_string(reinterpret_cast<std::uintptr_t>(&source)));
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(source)) names.push_back(e.path().filename().string());
    // Exactly 13 skin images are expected. Each one is left out and then replaced by an empty
    // file, giving 26 loads in all.
    ASSERT_EQ(names.size(), 13u);
    for (const std::string& gone : names) {
        for (bool empty : {false, true}) {
            // The directory is rebuilt for every case, so a file removed or emptied in one case
            // cannot carry into the next.
            fs::remove_all(dir);
            fs::create_directories(dir);
            for (const std::string& n : names)
                if (n != gone) fs::copy_file(source / n, dir / n);
            if (empty) std::ofstream(dir / gone).close();
            try {
                // A load that returns normally is recorded as a failure. A thrown runtime_error
                // must mention the name of the missing or empty file.
                loadMainWindowAppearance(dir.string().c_str());
                ADD_FAILURE() << gone << (empty ? " empty" : " missing") << ": no error";
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find(gone), std::string::npos) << e.what();
            }
        }
    }
    fs::remove_all(dir);
    // A null directory must also be rejected with runtime_error.
    EXPECT_THROW(loadMainWindowAppearance(nullptr), std::runtime_error);
}
