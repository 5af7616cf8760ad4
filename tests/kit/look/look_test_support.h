#pragma once
// A window built by the shell from a layout of the test's own, and the
// pixels of its kit surface.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/kit/render/premultiplied_image.h"
#include "platform/shell/layout_block.h"

namespace looktest {

constexpr std::uint32_t kTestWindowId = 91;

std::vector<std::string>& clicks();  // "click <control id>"; also logged by "destroy window"

layout::StoredRecord record(std::uint32_t id, const char* kind, int left, int top, int width, int height,
                            layout::Bytes kindData = {});
// A plain window record (380 by 747 unless told) with id 0.
layout::StoredRecord windowRecord(int width = 380, int height = 747);

// Hands the layout to the shell, builds and shows its window; clicks bound
// to "click" are logged.
HWND showLayout(const layout::StoredLayout& layout);
// The same for a plain window of that size (window id kTestWindowId) holding these controls.
HWND showControls(std::vector<layout::StoredRecord> controls, int width = 380, int height = 200);
void closeWindow(HWND window);

void pump();
// Pumps messages until `done` or the generous bound (only to catch hangs).
bool pumpUntil(const std::function<bool()>& done, int boundMs = 5000);

void mouse(HWND window, UINT message, int x, int y);

// The window's kit surface as premultiplied ARGB.
kit::PremultipliedImage surfaceOf(HWND window);
kit::PremultipliedImage crop(const kit::PremultipliedImage& image, int x, int y, int w, int h);

// A picture file decoded as the kit decodes it.
kit::PremultipliedImage pictureFile(const std::string& path);

int channelDistance(std::uint32_t a, std::uint32_t b);  // largest channel difference
int countPixels(const kit::PremultipliedImage& image, const std::function<bool(std::uint32_t)>& test);
bool isDark(std::uint32_t pixel);  // opaque and every channel below 90

}  // namespace looktest
