#pragma once
// The mouse state of one of the timed box's buttons (its close button and its
// captioned buttons alike), Windows-free so it is tested natively. The box
// turns each mouse message into one input and does what the step asks.
namespace kit {

enum class MouseInput { Move, Leave, Press, Release, CaptureLost };

struct ButtonMouse {
    bool hot = false;           // the pointer is over the button
    bool pressed = false;       // pressed on it and not yet released: it holds the mouse
    bool leaveTracked = false;  // the window set it once its request for a leave notice succeeded
    bool operator==(const ButtonMouse&) const = default;
};

// What the window does after one input.
struct ButtonMouseStep {
    bool repaint = false;         // the look changed: hot or pressed
    bool trackLeave = false;      // ask for a notice when the pointer leaves the window
    bool capture = false;         // take the mouse until the release
    bool releaseCapture = false;
    bool clicked = false;         // pressed and released over the button
    bool operator==(const ButtonMouseStep&) const = default;
};

// `over`: the input's point lies on the button (not looked at for Leave and
// CaptureLost). A press elsewhere is not the button's. While pressed the
// button keeps following the pointer, so that it looks pressed only while
// the pointer is over it; a release away from it clicks nothing.
ButtonMouseStep applyMouseInput(ButtonMouse& state, MouseInput input, bool over);

}  // namespace kit
