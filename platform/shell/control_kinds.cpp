/*
 * Looks a control kind up by name: the plain window kind first, then the kit's kinds in order,
 * then the single test kind; null when none matches.
 */
#include "platform/kit/kit.h"
#include "platform/shell/control_kinds.h"

extern const ControlKind kPlainWindowKind;

namespace {
const ControlKind* testKind = nullptr;
}

const ControlKind* findControlKind(std::string_view name) {
    if (name == kPlainWindowKind.name) return &kPlainWindowKind;
    for (const ControlKind& kind : kit::controlKinds())
        if (kind.name == name) return &kind;
    if (testKind && testKind->name == name) return testKind;
    return nullptr;
}

void addControlKindForTesting(const ControlKind* kind) { testKind = kind; }
