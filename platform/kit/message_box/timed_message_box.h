#pragma once
// The kit's timed message box: a topmost, modal box of its own frame that
// counts down in its title and closes by itself when its time runs out.
#include <cstdint>
#include <string>
#include <vector>

struct HWND__;

namespace kit {

// The thirteen arguments by position; a default member is the omitted value.
// Texts are code page 936.
struct TimedMessageBoxArgs {
    std::vector<std::uint8_t> icon;      // 1: accepted, not shown (the frame has no icon)
    std::string title;                   // 2
    std::vector<std::uint8_t> picture;   // 3: accepted, not shown
    std::string message;                 // 4
    std::vector<std::uint8_t> unused;    // 5
    std::vector<std::string> buttons;    // 6: one button per caption, numbered from 1
    int defaultButton = 0;               // 7: carries the countdown; its number is the time-out result
    std::intptr_t owner = 0;             // 8: HWND of the owner; 0, or not a window: none
    std::string checkBoxCaption;         // 9: accepted, not shown
    int checkBoxValue = 0;               // 10: accepted, not shown
    int timeoutMs = 0;                   // 11: 0 or less: no time-out
    std::vector<std::uint8_t> skin;      // 12: accepted; the built-in look is always used
    std::intptr_t callback = 0;          // 13: a TimedBoxCallback, or 0
};

// Called with the box's window once after it has been created (before it is
// shown) and once as it closes (from its WM_DESTROY, the window still valid).
enum TimedBoxStage : int { kTimedBoxCreated = 1, kTimedBoxClosing = 2 };
using TimedBoxCallback = void(__stdcall*)(HWND__* box, int stage);

// Window class of the box, for testers that look for it from outside.
inline constexpr char kTimedBoxClassName[] = "QorvalinTimedMessageBox";
inline constexpr char kTimedBoxButtonClassName[] = "QorvalinTimedMessageBoxButton";

// Shows the box and runs its own message loop; returns once the window is
// gone: the number of the button clicked; on time-out timeoutResult() (the
// default button, or -9999); 0 when closed through the close button, Esc,
// Enter or the system close command, when a WM_QUIT ended the loop (it is
// posted again for the caller's loop), or when the window could not be made.
int showTimedMessageBox(const TimedMessageBoxArgs& args);

}  // namespace kit
