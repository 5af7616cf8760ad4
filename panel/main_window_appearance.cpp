#include "panel/main_window_appearance.h"

#include <cstring>

namespace {

// "标签EX1", the status label; the other label is the credit line.
constexpr const char* kStatusLabelName = "\xB1\xEA\xC7\xA9" "EX1";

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
    kit::WindowExValues v;
    v.borderType = 4;
    v.borderOuterColour = 0x96808080;
    v.borderInnerColour = 0x8CFFFFFF;
    v.borderSkin = borderSkin;
    v.backgroundPicture = {100, 0, 0, 0};  // the kit's own default picture
    v.backgroundMode = 0;
    v.controlButtonSkins = controlButtonSkins;
    v.showIcon = false;
    v.showTitle = true;
    v.titleBar = true;
    v.resizable = false;
    v.dragMove = 1;
    v.layered = true;
    v.windowOpacity = 255;
    v.titleFont = titleFont;
    v.titleColour = 0;
    v.windowVisible = true;
    v.frameOpacity = 255;
    v.iconPicture = iconPicture;
    v.title = title;
    return kit::writeWindowExValues(v);
}

MainWindowAppearance loadMainWindowAppearance(const char* skinDirectory) {
    (void)skinDirectory;  // the skins join with the kit's look
    return {};
}
