#pragma once
// The stored layout of the program's one window: the window record and its
// 53 controls in stored order, which is also their stacking order (first on
// top, the frame last). Windows-free: the layout encoder builds it into the
// block that the executable embeds.
#include <cstdint>
#include <span>

#include "platform/shell/layout_block.h"

constexpr std::uint32_t kMainWindowId = 1;

enum class ControlKindName { ButtonEx, LabelEx, WindowEx };

struct ControlPlacement {
    const char* name;  // code page 936
    ControlKindName kind;
    int left, top, width, height;
    const char* text;  // caption of a button, text of a label; null for the frame
    bool clickBound;   // event 0 runs onSignatureButtonClick
};

// 标签EX1, the status label that confirms each click: the 50th stored control.
constexpr std::uint32_t kStatusLabelId = 50;
// The caption of a ButtonEx and the text of a LabelEx (the kit's first own property).
constexpr int kCaptionProperty = 8;

// The 53 controls in stored order; record id = position + 1.
std::span<const ControlPlacement> mainWindowControls();

// Property 33 of the frame: the title that the user sees.
extern const char* const kMainWindowTitle;

// The handler names that the layout binds.
extern const char* const kCreatedHandlerName;
extern const char* const kClickHandlerName;

// The whole layout with every control's kind data. The skins' images are
// read from skinDirectory.
layout::StoredLayout mainWindowLayout(const char* skinDirectory);
