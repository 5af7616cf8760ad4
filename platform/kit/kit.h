#pragma once
// The skinned-control kit: its one-time start and end, and its control kinds.
#include <span>

#include "platform/shell/control_kind.h"

namespace kit {

// Starts GDI+ and registers the kit's window classes; before any control exists.
void startKit();
// Releases the shared pictures and text styles and shuts GDI+ down.
void stopKit();

std::span<const ControlKind> controlKinds();

}  // namespace kit
