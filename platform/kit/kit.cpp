#include "platform/kit/kit.h"

#include <windows.h>
#include <gdiplus.h>

#include "platform/kit/kinds.h"
#include "platform/kit/render/pictures.h"
#include "platform/kit/render/text_render.h"
#include "platform/kit/skin_look.h"

namespace kit {
namespace {
ULONG_PTR gdiplusToken = 0;
KitServices handed;
}

void startKit(const KitServices& services) {
    handed = services;
    if (gdiplusToken) return;
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&gdiplusToken, &input, nullptr);
}

void stopKit() {
    handed = {};
    if (!gdiplusToken) return;
    // The controls are gone by now (their prepared texts with them); what
    // the kit shares between them holds GDI+ objects and goes first.
    releaseBuiltInLook();
    releaseAllTextStyles();
    releaseAllPictures();
    Gdiplus::GdiplusShutdown(gdiplusToken);
    gdiplusToken = 0;
}

const KitServices& kitServices() { return handed; }

std::span<const ControlKind> controlKinds() {
    static const ControlKind kinds[] = {kButtonExKind, kLabelExKind, kWindowExKind};
    return kinds;
}

}  // namespace kit
