#include "panel/main_window_appearance.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "panel/main_window_layout.h"
#include "platform/kit/format/font_value.h"
#include "platform/kit/format/image_hash.h"
#include "platform/kit/format/skin.h"

namespace {

constexpr std::uint32_t kGreen = 0x0080E000;  // COLORREF: red 0, green 224, blue 128
constexpr std::uint32_t kBlue = 0x00FF0000;
constexpr std::uint32_t kRed = 0x000000FF;

}  // namespace

kit::Bytes MainWindowAppearance::buttonBlock(const char* caption) const {
    kit::ButtonExValues v;
    v.caption = caption ? caption : "";
    v.skin = buttonSkin;
    v.font = buttonFont;
    v.textColour = 0;
    v.visible = true;
    v.opacity = 255;
    v.disabled = false;
    v.fadePeriod = 0;
    v.skinIndex = 0;
    return kit::writeButtonExValues(v);
}

kit::Bytes MainWindowAppearance::labelBlock(const char* name, const char* text) const {
    // The status label; the other one is the credit line.
    const bool status = std::strcmp(name, kStatusLabelName) == 0;
    kit::LabelExValues v;
    v.text = text ? text : "";
    v.alignment = 4;
    v.wordWrap = true;
    v.mousePassThrough = status ? 2 : 0;
    if (status) v.font = statusLabelFont;
    v.textColour = kGreen;
    v.backgroundColour = 0;
    v.visible = true;
    v.opacity = 255;
    v.hoverColours = 0;
    v.hoverTextColour = kBlue;
    v.pressedTextColour = kRed;
    v.disabled = false;
    return kit::writeLabelExValues(v);
}

kit::Bytes MainWindowAppearance::frameBlock(const char* title) const {
    // The kit's plain frame (its lines' colours, default background, title
    // bar, dragging, opacity) with the program's own skins, fonts and title.
    kit::WindowExValues v = kit::defaultWindowExValues();
    v.borderType = kit::kSkinnedBorder;
    v.borderSkin = borderSkin;
    v.controlButtonSkins = controlButtonSkins;
    v.titleFont = titleFont;
    v.titleColour = 0;
    v.iconPicture = iconPicture;
    v.title = title;
    return kit::writeWindowExValues(v);
}

namespace {

// The skins' own tags: who drew them and with what, and their identifiers.
constexpr const char* kAuthorTag = "Qorvalin";
constexpr const char* kToolTag = "make_skins";
constexpr const char* kBorderIdentifier = "3f6c2a81-94d0-4b7e-a15c-0d2e8b9f4c67";
constexpr const char* kMinimizeIdentifier = "9c41e07a2b5d4f8e8a3c6d1f0b7e2a95";
constexpr const char* kCloseIdentifier = "e27b5f0c93a84d16b0f4c8a2d6e1937b";

// "宋体" and the face GDI+ cannot make on Windows, so that the kit's fallback runs.
constexpr const char* kSongFace = "\xCB\xCE\xCC\xE5";
constexpr const char* kModernFace = "Modern";

constexpr std::int32_t kAntiAliased = 4;
constexpr std::int32_t kGlowFactor4Hint3 = 0x00030004;

// A skin that cannot be read would leave the window without its look, so the
// build stops instead of storing an empty value.
kit::Bytes readImage(const std::string& directory, const char* name) {
    const std::string path = directory + "/" + name;
    std::ifstream in(path, std::ios::binary);
    kit::Bytes bytes;
    if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (bytes.empty())
        throw std::runtime_error("cannot read the skin image " + path + " (missing or empty)");
    return bytes;
}

kit::SkinMaterial imageMaterial(kit::Bytes image, kit::MaterialTag tag, int margin, int inset) {
    kit::SkinMaterial m;
    m.source = kit::SkinMaterial::Source::Image;
    m.image = std::move(image);
    m.tag = tag;
    m.info.marginLeft = m.info.marginTop = m.info.marginRight = m.info.marginBottom = margin;
    m.info.insetLeft = m.info.insetTop = m.info.insetRight = m.info.insetBottom = inset;
    return m;
}

kit::Bytes buttonSkin(const std::string& dir) {
    kit::Skin skin;
    for (const char* name : {"button_normal.png", "button_hover.png", "button_pressed.png"})
        skin.materials.push_back(imageMaterial(readImage(dir, name), kit::MaterialTag::InfoHeader, 5, 5));
    // The disabled look is the normal picture again, by its hash.
    kit::SkinMaterial disabled = skin.materials[0];
    disabled.source = kit::SkinMaterial::Source::HashReference;
    disabled.hashReference = kit::imageHash(disabled.image);
    disabled.image.clear();
    disabled.info.mode = -1;
    skin.materials.push_back(disabled);
    // "按钮", "Air_按钮1"
    skin.texts = {"\xB0\xB4\xC5\xA5", "Air_\xB0\xB4\xC5\xA5" "1", kAuthorTag, "", ""};
    return kit::writeSkinContainer(skin);
}

kit::Bytes borderSkin(const std::string& dir) {
    kit::Skin skin;
    skin.materials.push_back(imageMaterial(readImage(dir, "border_shadow.png"), kit::MaterialTag::Skin2, 8, 8));
    skin.materials.resize(4);  // no looks for the other states
    // "窗口", "阴影边框"
    skin.texts = {"\xB4\xB0\xBF\xDA", "\xD2\xF5\xD3\xB0\xB1\xDF\xBF\xF2", kAuthorTag, kToolTag,
                  kBorderIdentifier};
    // Border insets, title bar and control-button places; the last is the
    // corner value of the window's rounded region.
    skin.parameters = {10, 7, 7, 10, 7, 7, 6, 6, 0, 0, 0, 0, 0, 30, 0, 0, 0, 0, 6};
    return kit::writeSkinContainer(skin);
}

kit::Bytes controlButtonSkin(const std::string& dir, const char* prefix, const char* materialName,
                             const char* identifier, std::vector<std::int32_t> parameters) {
    kit::Skin skin;
    for (const char* state : {"_normal.png", "_hover.png", "_pressed.png", "_disabled.png"})
        skin.materials.push_back(
            imageMaterial(readImage(dir, (std::string(prefix) + state).c_str()), kit::MaterialTag::InfoHeader, 0, 5));
    skin.materials.resize(8);  // the second group stays empty
    skin.texts = {"\xBF\xD8\xD6\xC6\xB0\xB4\xC5\xA5" /* 控制按钮 */, materialName, kAuthorTag, "", identifier};
    skin.parameters = std::move(parameters);
    return kit::writeSkinContainer(skin);
}

kit::Bytes fontValue(const char* face, std::int32_t size, std::int32_t effect, std::int32_t parameter,
                     std::uint32_t effectColour, std::int32_t effectAlpha) {
    kit::FontValue f;
    f.face = face;
    f.size = size;
    f.style = 0;
    f.alpha = 254;
    f.effect = effect;
    f.effectParameter = parameter;
    f.effectColour = effectColour;
    f.effectAlpha = effectAlpha;
    return kit::writeFontValue(f);
}

}  // namespace

MainWindowAppearance loadMainWindowAppearance(const char* skinDirectory) {
    if (!skinDirectory || !*skinDirectory) throw std::runtime_error("no skin directory given");
    const std::string dir = skinDirectory;
    MainWindowAppearance look;
    look.buttonSkin = buttonSkin(dir);
    look.buttonFont = fontValue(kSongFace, 12, kit::kGlowEffect, kGlowFactor4Hint3, 0x00FFFFFF, 235);
    look.statusLabelFont = fontValue(kModernFace, 14, kAntiAliased, 0, 0x00FFFF00, 254);
    look.borderSkin = borderSkin(dir);
    // Minimize then close, back to back: each container carries its own length.
    look.controlButtonSkins = controlButtonSkin(dir, "minimize", "\xD7\xEE\xD0\xA1\xBB\xAF" /* 最小化 */,
                                                kMinimizeIdentifier, {0, 0, -3});
    const kit::Bytes close =
        controlButtonSkin(dir, "close", "\xB9\xD8\xB1\xD5" /* 关闭 */, kCloseIdentifier, {2, 2, -1});
    look.controlButtonSkins.insert(look.controlButtonSkins.end(), close.begin(), close.end());
    look.iconPicture = readImage(dir, "icon.jpg");
    look.titleFont = fontValue(kModernFace, 14, kit::kGlowEffect, kGlowFactor4Hint3, 0x00000000, 111);
    return look;
}
