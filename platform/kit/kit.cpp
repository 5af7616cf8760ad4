#include "platform/kit/kit.h"

#include <windows.h>
#include <gdiplus.h>

#include "platform/kit/kinds.h"

namespace kit {
namespace {
ULONG_PTR gdiplusToken = 0;
}

void startKit() {
    if (gdiplusToken) return;
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&gdiplusToken, &input, nullptr);
}

void stopKit() {
    if (!gdiplusToken) return;
    Gdiplus::GdiplusShutdown(gdiplusToken);
    gdiplusToken = 0;
}

std::span<const ControlKind> controlKinds() {
    static const ControlKind kinds[] = {kButtonExKind, kLabelExKind, kWindowExKind};
    return kinds;
}

}  // namespace kit
