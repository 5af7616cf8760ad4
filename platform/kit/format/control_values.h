#pragma once
// The stored values of the kit's three kinds, in the order of their property
// blocks, numbered as the shell's property indices (8 on: the kind's own).
#include <cstdint>
#include <span>
#include <string>

#include "platform/kit/format/property_block.h"

namespace kit {

struct ButtonExValues {
    std::string caption;        // 8
    Bytes skin;                 // 9  skinContainer
    Bytes font;                 // 10 fontValue
    std::uint32_t textColour = 0;  // 11 COLORREF
    bool visible = false;       // 12
    std::int32_t opacity = 0;   // 13 0..255, above read as 255
    Bytes cursors;              // 14
    bool disabled = false;      // 15
    std::int32_t fadePeriod = 0;  // 16 ms; 1 and 2 raised to 15 at creation
    std::int32_t skinIndex = 0;   // 17 negative replaced by 4
    bool operator==(const ButtonExValues&) const = default;
};

struct LabelExValues {
    std::string text;                 // 8
    std::int32_t alignment = 0;       // 9  0..8: horizontal = v / 3, vertical = v % 3
    bool wordWrap = false;            // 10
    std::int32_t mousePassThrough = 0;  // 11 0 whole rect, 1 none, 2 drawn pixels
    Bytes font;                       // 12
    std::uint32_t textColour = 0;     // 13 COLORREF
    std::uint32_t backgroundColour = 0;  // 14 ARGB
    bool visible = false;             // 15
    std::int32_t opacity = 0;         // 16
    std::int32_t hoverColours = 0;    // 17
    std::uint32_t hoverTextColour = 0;    // 18 COLORREF
    std::uint32_t pressedTextColour = 0;  // 19 COLORREF
    Bytes cursors;                    // 20
    bool disabled = false;            // 21
    std::int32_t reserved22 = 0;      // 22
    bool operator==(const LabelExValues&) const = default;
};

struct WindowExValues {
    std::int32_t borderType = 0;         // 8
    std::uint32_t borderOuterColour = 0;  // 9  ARGB
    std::uint32_t borderInnerColour = 0;  // 10 ARGB
    Bytes borderSkin;                    // 11
    Bytes backgroundPicture;             // 12 4 bytes: a picture id (100: the kit's default)
    std::int32_t backgroundMode = 0;     // 13
    Bytes controlButtonSkins;            // 14 two skinContainers back to back
    bool showIcon = false;               // 15
    bool showTitle = false;              // 16
    bool titleBar = false;               // 17
    bool resizable = false;              // 18
    std::int32_t dragMove = 0;           // 19
    bool reserved20 = false;             // 20
    std::int32_t reserved21 = 0;         // 21
    bool layered = false;                // 22
    std::int32_t windowOpacity = 0;      // 23
    Bytes titleFont;                     // 24
    std::uint32_t titleColour = 0;       // 25 COLORREF
    bool windowVisible = false;          // 26
    std::int32_t frameOpacity = 0;       // 27
    std::int32_t maximized[4] = {-1, -1, -1, -1};  // 28..31, read only when the version is 0 or above 65336
    Bytes iconPicture;                   // 32..41 are read only when the version is 0 or above 65339
    std::string title;                   // 33
    Bytes defaultCursors;                // 34
    bool frameDisabled = false;          // 35
    std::int32_t buttonFadePeriod = 0;   // 36
    Bytes skinSet1;                      // 37
    Bytes skinSet2;                      // 38
    std::int32_t borderSkinIndex = 0;    // 39
    std::int32_t backgroundIndex = 0;    // 40
    std::int32_t controlButtonSkinIndex = 0;  // 41
    bool titleWasStored = false;         // false: the kit's default title applies
    bool operator==(const WindowExValues&) const = default;
};

// A frame's border types (WindowExValues::borderType).
enum FrameBorderType { kLinesRounded = 0, kLinesSquare = 1, kNoBorder = 2, kSkinnedBorder = 4 };
// A 4-byte background value naming the kit's own default picture.
constexpr std::uint8_t kDefaultBackgroundPictureId = 100;
// The title of a frame whose block stores none (an empty block, or a version
// before the title was stored).
constexpr char kDefaultFrameTitle[] = "\xB4\xB0\xBF\xDA";  // 窗口
// Half-transparent grey outer and white inner lines (ARGB) of the plain frame.
constexpr std::uint32_t kDefaultBorderOuterColour = 0x96808080;
constexpr std::uint32_t kDefaultBorderInnerColour = 0x8CFFFFFF;

// The kit's plain frame, which an empty frame block stands for; a program's
// own frame starts from it and changes what it draws differently.
WindowExValues defaultWindowExValues();

ButtonExValues readButtonExValues(std::span<const std::uint8_t> block);
LabelExValues readLabelExValues(std::span<const std::uint8_t> block);
WindowExValues readWindowExValues(std::span<const std::uint8_t> block);

Bytes writeButtonExValues(const ButtonExValues& values);
Bytes writeLabelExValues(const LabelExValues& values);
Bytes writeWindowExValues(const WindowExValues& values);

}  // namespace kit
