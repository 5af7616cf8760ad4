/*
 * Checks applyMouseInput, the pure state machine behind a message-box button's mouse handling,
 * without a window. It takes the button's state, one input and whether the pointer is over the
 * button. It updates the state in place and returns a step telling the caller what to do: repaint,
 * ask for a leave notice, take or release the capture, or report a click. One test walks single
 * transitions from a table, and the other feeds whole input sequences and counts the clicks.
 */
#include "platform/kit/message_box/button_mouse.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using kit::ButtonMouse;
using kit::ButtonMouseStep;
using kit::MouseInput;

// ButtonMouse{hot, pressed, leaveTracked};
// ButtonMouseStep{repaint, trackLeave, capture, releaseCapture, clicked}.
TEST(TimedBoxButtonMouse, EachInputFromEachStateOfInterest) {
    struct Row {
        const char* what;
        ButtonMouse before;
        MouseInput input;
        bool over;
        ButtonMouse after;
        ButtonMouseStep step;
    };
    // The table bears out these rules. Any move asks for a leave notice while none is tracked,
    // even off the button. A press counts only over the button and takes the capture. A release
    // ends the press and frees the capture, but clicks only over the button. A lost capture drops
    // the press but keeps the lit look. An empty step means nothing to do.
    const Row rows[] = {
        {"first move over it: lit, a leave notice asked for",
         {false, false, false}, MouseInput::Move, true, {true, false, false}, {true, true, false, false, false}},
        {"moving on over it changes nothing",
         {true, false, true}, MouseInput::Move, true, {true, false, true}, {}},
        {"moving off it in the same window",
         {true, false, true}, MouseInput::Move, false, {false, false, true}, {true, false, false, false, false}},
        {"a move elsewhere before any notice still asks for one",
         {false, false, false}, MouseInput::Move, false, {false, false, false}, {false, true, false, false, false}},
        {"the pointer leaves the window",
         {true, false, true}, MouseInput::Leave, false, {false, false, false}, {true, false, false, false, false}},
        {"a leave when it was not lit only ends the notice",
         {false, false, true}, MouseInput::Leave, false, {false, false, false}, {}},
        {"a press on it takes the mouse",
         {true, false, true}, MouseInput::Press, true, {true, true, true}, {true, false, true, false, false}},
        {"a press elsewhere is not its",
         {false, false, true}, MouseInput::Press, false, {false, false, true}, {}},
        {"pressed and left: the normal look, still holding the mouse",
         {true, true, true}, MouseInput::Move, false, {false, true, true}, {true, false, false, false, false}},
        {"pressed and back over it: the pressed look again",
         {false, true, true}, MouseInput::Move, true, {true, true, true}, {true, false, false, false, false}},
        {"released over it: a click",
         {true, true, true}, MouseInput::Release, true, {true, false, true}, {true, false, false, true, true}},
        {"released away from it: no click, the mouse let go",
         {false, true, true}, MouseInput::Release, false, {false, false, true}, {true, false, false, true, false}},
        {"a release with no press on it",
         {true, false, true}, MouseInput::Release, true, {true, false, true}, {}},
        {"the mouse taken away while pressed",
         {true, true, true}, MouseInput::CaptureLost, false, {true, false, true}, {true, false, false, false, false}},
        {"the capture's end after its own release",
         {true, false, true}, MouseInput::CaptureLost, false, {true, false, true}, {}},
    };
    for (const Row& row : rows) {
        ButtonMouse state = row.before;
        // The state is passed by reference and updated in place, so the check reads both the new
        // state and the returned step.
        const ButtonMouseStep step = kit::applyMouseInput(state, row.input, row.over);
        EXPECT_EQ(state, row.after) << row.what;
        EXPECT_EQ(step, row.step) << row.what;
    }
}

// The inputs in the order the box receives them: only a press and a release
// both over the button click, however the pointer wandered in between.
TEST(TimedBoxButtonMouse, ClicksOnlyWhenPressedAndReleasedOverIt) {
    struct Input {
        MouseInput input;
        bool over;
    };
    struct Case {
        const char* what;
        std::vector<Input> inputs;
        int clicks;
    };
    // A release away from the button ends the press, so a later release over it counts for
    // nothing. A lost capture ends the press the same way. A capture's end after a release changes
    // nothing, so the second press and release still click.
    const Case cases[] = {
        {"press, wander off and back, release over it",
         {{MouseInput::Move, true}, {MouseInput::Press, true}, {MouseInput::Move, false}, {MouseInput::Move, true},
          {MouseInput::Release, true}},
         1},
        {"press, release away, then a release over it",
         {{MouseInput::Press, true}, {MouseInput::Move, false}, {MouseInput::Release, false}, {MouseInput::Move, true},
          {MouseInput::Release, true}},
         0},
        {"press, the mouse taken away, release over it",
         {{MouseInput::Press, true}, {MouseInput::CaptureLost, false}, {MouseInput::Release, true}},
         0},
        {"press elsewhere, move onto it, release",
         {{MouseInput::Press, false}, {MouseInput::Move, true}, {MouseInput::Release, true}},
         0},
        {"two clicks",
         {{MouseInput::Press, true}, {MouseInput::Release, true}, {MouseInput::CaptureLost, false},
          {MouseInput::Press, true}, {MouseInput::Release, true}},
         2},
    };
    for (const Case& c : cases) {
        ButtonMouse state;
        int clicks = 0;
        // Each step's clicked flag counts as 0 or 1, so the sum is the number of clicks.
        for (const Input& in : c.inputs) clicks += kit::applyMouseInput(state, in.input, in.over).clicked;
        EXPECT_EQ(clicks, c.clicks) << c.what;
        // Every sequence ends with the button no longer holding a press, whether or not it
        // clicked.
        EXPECT_FALSE(state.pressed) << c.what;
    }
}

}  // namespace
