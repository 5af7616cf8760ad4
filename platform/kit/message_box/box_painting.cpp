/*
 * Draws the timed box and its buttons with GDI and measures their texts with the same fonts. Each
 * paint goes through BufferedPaint, which begins the WM_PAINT, sends drawing to a memory bitmap
 * when one can be made and copies that bitmap to the window when it goes out of scope. Texts go
 * from code page 936 to wide characters before DrawTextW, both when measuring and when drawing, so
 * the measured sizes match what is drawn. The fonts are created once per BoxFonts and are selected
 * into a DC only for the length of one call.
 */
#include "platform/kit/message_box/box_painting.h"

#include <algorithm>
#include <optional>

#include "platform/kit/render/text_render.h"

namespace kit {
namespace {

// The box's texts are code page 936 whatever the system's ANSI code page:
// they are drawn through wideFromCp936.
constexpr COLORREF kFrameColour = RGB(0x2B, 0x57, 0x97);
constexpr COLORREF kTitleTextColour = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kBackgroundColour = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kMessageColour = RGB(0x22, 0x22, 0x22);
constexpr COLORREF kButtonColour = RGB(0xE9, 0xEC, 0xF1);
constexpr COLORREF kButtonHotColour = RGB(0xD5, 0xDC, 0xE8);
constexpr COLORREF kButtonTextColour = RGB(0x22, 0x22, 0x22);
constexpr COLORREF kButtonEdgeColour = RGB(0xC4, 0xCA, 0xD4);
constexpr COLORREF kDefaultButtonHotColour = RGB(0x3A, 0x6C, 0xB4);
constexpr COLORREF kCloseGlyphColour = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kCloseHotColour = RGB(0xE8, 0x11, 0x23);
constexpr COLORREF kClosePressedColour = RGB(0xA8, 0x0C, 0x18);
// The cross's ends sit 7 px in from each edge of the close square, so a 24 px square gets strokes
// spanning 10 px.
constexpr int kCloseGlyphInset = 7;

constexpr UINT kTitleFormat = DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS;
constexpr UINT kMessageFormat = DT_WORDBREAK | DT_EDITCONTROL | DT_EXPANDTABS | DT_NOPREFIX | DT_LEFT;
constexpr UINT kButtonFormat = DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX;
constexpr UINT kOneLineFormat = DT_SINGLELINE | DT_NOPREFIX;

std::string windowText(HWND window) {
    int n = GetWindowTextLengthA(window);
    // One more byte than the length is allocated for the terminator GetWindowTextA writes; the
    // string is then cut to the count copied, and a failure gives an empty string.
    std::string out(static_cast<std::size_t>(n) + 1, '\0');
    n = GetWindowTextA(window, out.data(), n + 1);
    out.resize(static_cast<std::size_t>(std::max(n, 0)));
    return out;
}

// Paints into a memory bitmap and copies it out at once, so a countdown
// rewrite never flickers. Without a memory bitmap it paints directly.
class BufferedPaint {
public:
    explicit BufferedPaint(HWND window)
        : window_(window), target_(BeginPaint(window, &ps_)), memory_(target_) {
        GetClientRect(window, &rect_);
        // When the memory DC or the bitmap cannot be made, bitmap_ or selection_ stays empty,
        // buffered() is false, and drawing goes straight to the paint DC.
        if (memory_) bitmap_ = BitmapHandle(CreateCompatibleBitmap(target_, rect_.right, rect_.bottom));
        if (bitmap_) selection_.emplace(memory_.get(), bitmap_.get());
    }
    ~BufferedPaint() {
        // The copy is made before EndPaint, while the paint DC is still valid; the members are
        // then destroyed in reverse order, so the selection is undone before the bitmap and the DC
        // go.
        if (buffered()) BitBlt(target_, 0, 0, rect_.right, rect_.bottom, memory_.get(), 0, 0, SRCCOPY);
        EndPaint(window_, &ps_);
    }
    BufferedPaint(const BufferedPaint&) = delete;
    BufferedPaint& operator=(const BufferedPaint&) = delete;
    HDC dc() const { return buffered() ? memory_.get() : target_; }
    const RECT& rect() const { return rect_; }
private:
    // Buffered only when the bitmap was actually selected into the memory DC.
    bool buffered() const { return selection_ && *selection_; }
    HWND window_;
    PAINTSTRUCT ps_{};
    HDC target_;
    RECT rect_{};
    // Released in reverse: the bitmap leaves the DC before either goes.
    MemoryDc memory_;
    BitmapHandle bitmap_;
    std::optional<DcSelection> selection_;
};

void fill(HDC dc, const RECT& r, COLORREF colour) {
    // If the brush cannot be created, the fill is skipped.
    GdiObject<HBRUSH> brush(CreateSolidBrush(colour));
    if (brush) FillRect(dc, &r, brush.get());
}

HFONT makeFont(int pixels, int weight) {
    // 微软雅黑: present on Chinese Windows; the Wine prefix maps it to an installed CJK face.
    return CreateFontW(-pixels, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                       L"\u5FAE\u8F6F\u96C5\u9ED1");
}

// The font is selected only for this call and put back when fontIn goes out of scope.
void drawText(HDC dc, HFONT font, COLORREF colour, const std::string& text, const BoxRect& where, UINT format) {
    std::wstring wide = wideFromCp936(text);
    RECT r = gdiRect(where);
    SetTextColor(dc, colour);
    DcSelection fontIn(dc, font);
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &r, format);
}

BoxSize measure(HDC dc, HGDIOBJ font, const std::string& text, UINT format, int wrapWidth) {
    std::wstring wide = wideFromCp936(text);
    // An empty text measures 0 x 0 without calling DrawTextW.
    if (wide.empty()) return {};
    DcSelection fontIn(dc, font);
    // With DT_CALCRECT, DrawTextW only measures. The single-line formats pass width 0 and right
    // grows to the text's width; the message passes 520, wraps at that width, and bottom gives the
    // wrapped height.
    RECT r{0, 0, wrapWidth, 0};
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &r, format | DT_CALCRECT);
    return {r.right - r.left, r.bottom - r.top};
}

// Lit under the mouse, darker while pressed with the pointer over it.
void paintCloseButton(HDC dc, const BoxRect& where, const ButtonMouse& mouse) {
    const RECT r = gdiRect(where);
    // Nothing is filled when the button is not hot, so the title bar's colour shows behind the
    // cross.
    if (mouse.hot) fill(dc, r, mouse.pressed ? kClosePressedColour : kCloseHotColour);
    GdiObject<HPEN> pen(CreatePen(PS_SOLID, 2, kCloseGlyphColour));
    DcSelection penIn(dc, pen.get());
    MoveToEx(dc, r.left + kCloseGlyphInset, r.top + kCloseGlyphInset, nullptr);
    LineTo(dc, r.right - kCloseGlyphInset, r.bottom - kCloseGlyphInset);
    MoveToEx(dc, r.right - kCloseGlyphInset - 1, r.top + kCloseGlyphInset, nullptr);
    LineTo(dc, r.left + kCloseGlyphInset - 1, r.bottom - kCloseGlyphInset);
}

}  // namespace

BoxFonts::BoxFonts()
    : title(makeFont(15, FW_BOLD)), message(makeFont(16, FW_NORMAL)), button(makeFont(14, FW_NORMAL)) {}

BoxMetrics measureBoxTexts(const BoxFonts& fonts, const std::string& title, const std::string& message,
                           const std::vector<std::string>& captions) {
    BoxMetrics metrics;
    ScreenDc dc;
    // A screen DC is used because the box window does not exist yet when its texts are measured.
    metrics.title = measure(dc.get(), fonts.title.get(), title, kOneLineFormat, 0);
    metrics.message = measure(dc.get(), fonts.message.get(), message, kMessageFormat, kBoxMaxTextWidth);
    for (const std::string& caption : captions)
        metrics.buttonTexts.push_back(measure(dc.get(), fonts.button.get(), caption, kOneLineFormat, 0).width);
    return metrics;
}

void paintBox(HWND box, const BoxLayout& layout, const BoxFonts& fonts, const ButtonMouse& closeButton,
              const std::string& message) {
    BufferedPaint paint(box);
    HDC dc = paint.dc();
    // Drawn in order: background, title bar, a 1 px frame round the whole client area, then the
    // close button and the texts over them. Transparent mode keeps the texts from painting boxes
    // over the bar.
    fill(dc, paint.rect(), kBackgroundColour);
    fill(dc, gdiRect(layout.titleBar), kFrameColour);
    {
        GdiObject<HBRUSH> border(CreateSolidBrush(kFrameColour));
        if (border) FrameRect(dc, &paint.rect(), border.get());
    }
    SetBkMode(dc, TRANSPARENT);
    paintCloseButton(dc, layout.closeButton, closeButton);
    // The title comes from the window's current text, so a countdown set with SetWindowTextA shows
    // at the next paint.
    drawText(dc, fonts.title.get(), kTitleTextColour, windowText(box), layout.titleText, kTitleFormat);
    drawText(dc, fonts.message.get(), kMessageColour, message, layout.message, kMessageFormat);
}

void paintBoxButton(HWND button, HFONT font, bool isDefault, bool hot) {
    BufferedPaint paint(button);
    HDC dc = paint.dc();
    const RECT& r = paint.rect();
    fill(dc, r, kBackgroundColour);
    // The default button uses the frame colour, or a lighter blue when hot, with the title's white
    // text; the other buttons are grey, darker when hot.
    COLORREF face = isDefault ? (hot ? kDefaultButtonHotColour : kFrameColour) : (hot ? kButtonHotColour : kButtonColour);
    {
        GdiObject<HBRUSH> brush(CreateSolidBrush(face));
        GdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, isDefault ? kFrameColour : kButtonEdgeColour));
        DcSelection brushIn(dc, brush.get());
        DcSelection penIn(dc, pen.get());
        // RoundRect fills with the selected brush and outlines with the selected pen, with 6 px
        // corners.
        RoundRect(dc, r.left, r.top, r.right, r.bottom, 6, 6);
    }
    SetBkMode(dc, TRANSPARENT);
    drawText(dc, font, isDefault ? kTitleTextColour : kButtonTextColour, windowText(button),
             {r.left, r.top, r.right, r.bottom}, kButtonFormat);
}

}  // namespace kit
