#pragma once
// The skinned-control kit: its one-time start and end, and its control kinds.
#include <cstdint>
#include <span>

#include "platform/os/text.h"
#include "platform/shell/control_kind.h"

namespace kit {

// What the kit needs of the shell that hosts it, handed down at start so the
// kit never calls up by name. Before the start, no event reaches a handler
// and the run directory is empty.
struct KitServices {
    // Delivers a control's event; whether a handler ran.
    bool (*raiseControlEvent)(std::uint32_t windowId, std::uint32_t controlId, std::int32_t event) = nullptr;
    // A new copy of the run directory, absent when empty; the kit frees it.
    Text (*getRunDirectory)() = nullptr;
};

// Starts GDI+ and takes the shell's services; before any control exists.
void startKit(const KitServices& services);
// Releases the shared pictures and text styles, shuts GDI+ down and forgets
// the shell's services.
void stopKit();

const KitServices& kitServices();

std::span<const ControlKind> controlKinds();

}  // namespace kit
