/*
 * Computes the timed box's rectangles from measured text extents. The box's width is the largest
 * of the minimum width, the padded message, the title's needs and the padded button row. The
 * message and the button row are then stacked downward from the title bar, and the close button
 * and title text are placed from the final width. Free functions also give the centring origin and
 * the result when time runs out.
 */
#include "platform/kit/message_box/box_layout.h"

#include <algorithm>

namespace kit {

BoxRect boxCloseButtonRect(int boxWidth) {
    int top = (kBoxTitleBarHeight - kBoxCloseButtonSize) / 2;
    int right = boxWidth - kBoxCloseButtonMargin;
    return {right - kBoxCloseButtonSize, top, right, top + kBoxCloseButtonSize};
}

BoxLayout layoutTimedBox(const BoxMetrics& m) {
    BoxLayout out;
    int titleWidth = std::clamp(m.title.width, 0, kBoxMaxTextWidth);
    int messageWidth = std::clamp(m.message.width, 0, kBoxMaxTextWidth);
    int messageHeight = std::max(m.message.height, kBoxMinMessageHeight);

    std::vector<int> buttonWidths;
    int rowWidth = 0;
    for (int text : m.buttonTexts) {
        // Caption widths below zero count as zero; e.g. a caption 30 px wide gives max(80, 62) =
        // 80, and one 70 px wide gives 102.
        int w = std::max(kBoxButtonMinWidth, std::max(text, 0) + 2 * kBoxButtonTextPadding);
        buttonWidths.push_back(w);
        // A gap is added before every button except the first, so three 80 px buttons make a row
        // of 260.
        rowWidth += w + (buttonWidths.size() > 1 ? kBoxButtonGap : 0);
    }

    // The title needs its text, a gap and the close button beside it.
    int titleNeeds = kBoxPadding / 2 + titleWidth + kBoxCloseButtonMargin * 2 + kBoxCloseButtonSize;
    // E.g. a 300 px message needs 340 and a 100 px title needs 10 + 100 + 12 + 24 = 146, so the
    // width is max(280, 340, 146, rowWidth + 40).
    int width = std::max({kBoxMinWidth, messageWidth + 2 * kBoxPadding, titleNeeds, rowWidth + 2 * kBoxPadding});

    int y = kBoxTitleBarHeight + kBoxPadding;
    // A short message is centred under the title rather than left hanging.
    int messageLeft = (width - messageWidth) / 2;
    out.message = {messageLeft, y, messageLeft + messageWidth, y + messageHeight};
    y = out.message.bottom + kBoxPadding;
    if (!buttonWidths.empty()) {
        // The width is at least rowWidth + 40, so the centred row starts at least kBoxPadding in
        // from the left.
        int x = (width - rowWidth) / 2;
        for (int w : buttonWidths) {
            out.buttons.push_back({x, y, x + w, y + kBoxButtonHeight});
            x += w + kBoxButtonGap;
        }
        y += kBoxButtonHeight + kBoxPadding;
    }

    out.box = {width, y};
    out.titleBar = {0, 0, width, kBoxTitleBarHeight};
    out.closeButton = boxCloseButtonRect(width);
    out.titleText = {kBoxPadding / 2, 0, out.closeButton.left - kBoxCloseButtonMargin, kBoxTitleBarHeight};
    return out;
}

int centredOrigin(int screenExtent, int extent) { return (screenExtent - extent) / 2; }

int timeoutResult(int defaultButton, std::size_t buttonCount) {
    // Button numbers start at 1; e.g. a default of 3 with two buttons, or a default of 0, gives
    // kNoDefaultButtonResult.
    if (defaultButton >= 1 && static_cast<std::size_t>(defaultButton) <= buttonCount) return defaultButton;
    return kNoDefaultButtonResult;
}

}  // namespace kit
