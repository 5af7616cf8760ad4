#pragma once
// Small layouts of our own for driving the shell and the kit in tests.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/shell/layout_block.h"

namespace testlayouts {

constexpr std::uint32_t kWindowId = 77;
// Record ids in stored order: label on top, two buttons, the raiser.
constexpr std::uint32_t kLabel = 1, kButtonA = 2, kButtonB = 3, kRaiser = 4;
constexpr int kButtonALeft = 10, kButtonBLeft = 130, kButtonTop = 60, kButtonWidth = 104, kButtonHeight = 26;

// Lines like "created visible=0", "moved", "resized", "click 2", "raised 4".
std::vector<std::string>& eventLog();

// window + label + two buttons + a control that raises an event while it is created.
layout::StoredLayout sampleLayout();

// Encodes the layouts, hands them to the shell as its stored block, binds
// the test handlers and adds the raiser kind.
void installLayouts(const std::vector<layout::StoredLayout>& layouts);

}  // namespace testlayouts
