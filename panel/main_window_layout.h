#pragma once
// The stored layout of the program's one window: the window record and its
// 53 controls in stored order, which is also their stacking order (first on
// top, the frame last). Windows-free: the layout encoder builds it into the
// block that the executable embeds.
#include <cstdint>
#include <span>

#include "panel/handler_names.h"
#include "platform/shell/layout_block.h"
#include "platform/shell/property_index.h"

constexpr std::uint32_t kMainWindowId = 1;

enum class ControlKindName { ButtonEx, LabelEx, WindowEx };

struct ControlPlacement {
    const char* name;  // code page 936
    ControlKindName kind;
    int left, top, width, height;
    const char* text;  // caption of a button, text of a label; null for the frame
    bool clickBound;   // event 0 runs onSignatureButtonClick
};

// 标签EX1, the status label that confirms each click.
inline constexpr char kStatusLabelName[] = "\xB1\xEA\xC7\xA9" "EX1";
// Its record id, found by its name in the stored order when the program is built.
extern const std::uint32_t kStatusLabelId;
// The caption of a ButtonEx and the text of a LabelEx: the kit's first own property.
constexpr int kCaptionProperty = kFirstKindProperty;

// The 53 controls in stored order; record id = position + 1.
std::span<const ControlPlacement> mainWindowControls();

// Property 33 of the frame: the title that the user sees.
extern const char* const kMainWindowTitle;

// The whole layout with every control's kind data. The skins' images are
// read from skinDirectory.
layout::StoredLayout mainWindowLayout(const char* skinDirectory);
