/*
 * Applies one mouse input to a button's state and returns what the window must do. Repaint comes
 * from comparing hot and pressed with their earlier values, so a change only to leaveTracked never
 * repaints.
 */
#include "platform/kit/message_box/button_mouse.h"

namespace kit {

ButtonMouseStep applyMouseInput(ButtonMouse& state, MouseInput input, bool over) {
    const ButtonMouse before = state;
    ButtonMouseStep step;
    switch (input) {
    case MouseInput::Move:
        state.hot = over;
        step.trackLeave = !state.leaveTracked;
        break;
    case MouseInput::Leave:
        state.hot = false;
        state.leaveTracked = false;
        break;
    case MouseInput::Press:
        // A press off the button and a release with nothing pressed return an empty step and
        // change nothing.
        if (!over) return step;
        state.hot = state.pressed = true;
        step.capture = true;
        break;
    case MouseInput::Release:
        if (!state.pressed) return step;
        state.pressed = false;
        step.releaseCapture = true;
        step.clicked = over;
        break;
    case MouseInput::CaptureLost:
        state.pressed = false;
        break;
    }
    step.repaint = state.hot != before.hot || state.pressed != before.pressed;
    return step;
}

}  // namespace kit
