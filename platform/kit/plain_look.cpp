/*
 * Converts ANSI-code-page text to UTF-16 and draws it with GDI+ inside a rectangle, using the
 * named font family or a generic sans-serif fallback and turning a 0..8 alignment code into
 * horizontal and vertical string alignments.
 */
#include "platform/kit/plain_look.h"

namespace kit {

std::wstring wideFromAnsi(const std::string& text) {
    if (text.empty()) return {};
    // The first pass asks only for the UTF-16 length; the second fills a buffer of exactly that
    // size.
    int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    return wide;
}

void drawPlainText(Gdiplus::Graphics& g, const std::string& text, const RECT& box, Gdiplus::Color colour,
                   float pixelSize, int alignment, bool wrap) {
    if (text.empty()) return;
    Gdiplus::FontFamily family(L"\x5FAE\x8F6F\x96C5\x9ED1");  // 微软雅黑
    const Gdiplus::FontFamily* use = family.IsAvailable() ? &family : Gdiplus::FontFamily::GenericSansSerif();
    Gdiplus::Font font(use, pixelSize, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    Gdiplus::SolidBrush brush(colour);
    Gdiplus::StringFormat format;
    static const Gdiplus::StringAlignment kPlace[] = {Gdiplus::StringAlignmentNear, Gdiplus::StringAlignmentCenter,
                                                      Gdiplus::StringAlignmentFar};
    // Out-of-range codes become 0, top-left. The code splits as horizontal = code / 3 and vertical
    // = code % 3: 5 gives centre horizontally and far (bottom) vertically.
    if (alignment < 0 || alignment > 8) alignment = 0;
    format.SetAlignment(kPlace[alignment / 3]);
    format.SetLineAlignment(kPlace[alignment % 3]);
    if (!wrap) format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
    Gdiplus::RectF layout(static_cast<float>(box.left), static_cast<float>(box.top),
                          static_cast<float>(box.right - box.left), static_cast<float>(box.bottom - box.top));
    g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
    std::wstring wide = wideFromAnsi(text);
    g.DrawString(wide.c_str(), static_cast<INT>(wide.size()), &font, layout, &format, &brush);
}

}  // namespace kit
