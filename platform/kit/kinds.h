/*
 * Declares the three control kinds that controlKinds returns, in this order.
 */
#pragma once
#include "platform/shell/control_kind.h"

namespace kit {
extern const ControlKind kButtonExKind;
extern const ControlKind kLabelExKind;
extern const ControlKind kWindowExKind;
}  // namespace kit
