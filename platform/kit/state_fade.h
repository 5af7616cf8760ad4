#pragma once
// The cross-fade of a skinned button from one state image to the next: a
// timer of the button's fade period steps an alpha from 0 by 35 per tick; the
// old image is drawn at 255 - alpha (at 255 when the period is 1) under the
// new one at alpha, until the alpha reaches 255. No Windows calls, so the
// stepping is tested natively.
#include <algorithm>
#include <cstdint>

namespace kit {

// A skinned button's states (the frame's control buttons' too), numbered as
// the materials of its skin's first group.
enum ButtonState : int { kNormalState = 1, kHoverState = 2, kPressedState = 3 };

// 1 and 2 would flood the message queue; they are raised to 15.
constexpr std::int32_t usableFadePeriod(std::int32_t period) { return period == 1 || period == 2 ? 15 : period; }

class StateFade {
public:
    static constexpr int kStep = 35;

    explicit StateFade(std::int32_t period = 0) : period_(std::max<std::int32_t>(0, period)) {}

    std::int32_t period() const { return period_; }
    int state() const { return state_; }
    bool running() const { return running_; }
    int oldState() const { return oldState_; }
    int newAlpha() const { return running_ ? alpha_ : 255; }
    // The old image's alpha while the fade runs.
    int oldAlpha() const { return period_ == 1 ? 255 : 255 - alpha_; }

    // Moves to `next`. Returns whether anything changed; `startTimer` tells
    // whether a fade began (the caller starts its timer then). With a
    // positive period a change to the current state does nothing; without
    // one the new state shows at once.
    bool change(int next, bool& startTimer) {
        startTimer = false;
        if (next == state_) return false;
        if (period_ <= 0) {
            state_ = next;
            return true;
        }
        oldState_ = state_;
        state_ = next;
        alpha_ = 0;
        startTimer = !running_;
        running_ = true;
        return true;
    }

    // One timer tick. Returns false once the fade has ended (stop the timer).
    bool tick() {
        if (!running_) return false;
        alpha_ += kStep;
        if (alpha_ >= 255) {
            running_ = false;
            alpha_ = 255;
        }
        return running_;
    }

    // Sets the state without a fade (e.g. the start state).
    void reset(int state) {
        state_ = state;
        running_ = false;
        alpha_ = 255;
    }

private:
    std::int32_t period_ = 0;
    int state_ = kNormalState;
    int oldState_ = kNormalState;
    int alpha_ = 255;
    bool running_ = false;
};

}  // namespace kit
