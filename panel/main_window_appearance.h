#pragma once
// The stored appearance values of the window's skinned controls: skins,
// fonts, colours and the kit's flags, with the caption or text in front.
#include <string>

#include "platform/kit/format/control_values.h"

struct MainWindowAppearance {
    kit::Bytes buttonSkin;          // three state images and the disabled one by reference
    kit::Bytes buttonFont;          // 宋体 12, glow
    kit::Bytes statusLabelFont;     // Modern 14, anti-aliased
    kit::Bytes borderSkin;          // shadow border, 42 by 42, margins 8
    kit::Bytes controlButtonSkins;  // minimize and close, back to back
    kit::Bytes iconPicture;         // 100 by 100 JPEG, not shown
    kit::Bytes titleFont;           // Modern 14, black glow

    kit::Bytes buttonBlock(const char* caption) const;
    kit::Bytes labelBlock(const char* name, const char* text) const;
    kit::Bytes frameBlock(const char* title) const;
};

// Builds the values from the image files in skinDirectory (made by
// tools/make_skins.sh). Throws std::runtime_error naming the file when an
// image is missing or empty.
MainWindowAppearance loadMainWindowAppearance(const char* skinDirectory);
