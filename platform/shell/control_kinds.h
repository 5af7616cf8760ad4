#pragma once
// Finding a kind by its stored name among the libraries' kinds.
#include <string_view>

#include "platform/shell/control_kind.h"

// The kinds of the core library and of the skinned-control kit.
const ControlKind* findControlKind(std::string_view name);

// Test seam: one more kind, found after the libraries' own.
void addControlKindForTesting(const ControlKind* kind);
