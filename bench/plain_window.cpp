// The start-up floors: the least a Win32 program does to put a 380 by 747
// window on screen, and two programs that also draw GDI+ text before the
// window shows:
//   plain_window            a plain window
//   plain_window caption    it starts GDI+, finds one font family and draws
//                           one caption
//   plain_window text       a layered window whose one frame holds the same
//                           texts as Qorvalin's first frame, drawn the
//                           plainest way: the fifty captions in 宋体 12 with
//                           their glow (drawn, reduced 4x bicubic, enlarged,
//                           drawn again), the title with its glow and the
//                           prompt in "Modern" 14, the credit in the default
//                           face; composed, pushed once, then shown
// It stays until it is closed or ended.
#include <windows.h>
#include <gdiplus.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "panel/main_window_layout.h"

namespace {

constexpr int kWidth = 380, kHeight = 747;
HBITMAP captionImage = nullptr;  // drawn before the show, copied in WM_PAINT

const wchar_t kDefaultFace[] = L"\u5FAE\u8F6F\u96C5\u9ED1";  // 微软雅黑

// The face asked for, else the kit's default face, else what GDI+ offers.
std::unique_ptr<Gdiplus::FontFamily> findFamily(const wchar_t* face) {
    for (const wchar_t* name : {face, kDefaultFace}) {
        auto family = std::make_unique<Gdiplus::FontFamily>(name);
        if (family->GetLastStatus() == Gdiplus::Ok) return family;
    }
    return std::unique_ptr<Gdiplus::FontFamily>(Gdiplus::FontFamily::GenericSansSerif()->Clone());
}

HBITMAP drawCaption() {
    Gdiplus::Bitmap image(kWidth, kHeight, PixelFormat32bppARGB);
    {
        Gdiplus::Graphics g(&image);
        g.Clear(Gdiplus::Color(255, 240, 240, 240));
        auto family = findFamily(kDefaultFace);
        Gdiplus::Font font(family.get(), 14, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
        Gdiplus::SolidBrush brush(Gdiplus::Color(255, 20, 20, 20));
        g.DrawString(L"\u590D\u5236", -1, &font, Gdiplus::PointF(20, 20), &brush);  // 复制
    }
    HBITMAP result = nullptr;
    image.GetHBITMAP(Gdiplus::Color(255, 240, 240, 240), &result);
    return result;
}

std::wstring wide(const char* cp936) {
    const int n = MultiByteToWideChar(936, 0, cp936, -1, nullptr, 0);
    std::wstring text(n > 0 ? n : 1, L'\0');
    MultiByteToWideChar(936, 0, cp936, -1, text.data(), n);
    text.resize(text.size() - 1);
    return text;
}

// Text with a glow: the text in the glow colour, reduced by 4 and enlarged
// back with GDI+'s bicubic mode, then the text over it.
void drawGlowText(Gdiplus::Graphics& g, const std::wstring& text, const Gdiplus::Font& font,
                  const Gdiplus::RectF& box, const Gdiplus::StringFormat& format, Gdiplus::Color glow,
                  Gdiplus::Color colour) {
    const int w = static_cast<int>(box.Width), h = static_cast<int>(box.Height);
    Gdiplus::Bitmap halo(w, h, PixelFormat32bppPARGB);
    {
        Gdiplus::Graphics hg(&halo);
        hg.Clear(Gdiplus::Color(0, 0, 0, 0));
        hg.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
        Gdiplus::SolidBrush brush(glow);
        hg.DrawString(text.c_str(), -1, &font, Gdiplus::RectF(0, 0, box.Width, box.Height), &format, &brush);
    }
    Gdiplus::Bitmap small(std::max(1, w / 4), std::max(1, h / 4), PixelFormat32bppPARGB);
    {
        Gdiplus::Graphics sg(&small);
        sg.Clear(Gdiplus::Color(0, 0, 0, 0));
        sg.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        sg.DrawImage(&halo, 0, 0, small.GetWidth(), small.GetHeight());
    }
    g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    g.DrawImage(&small, Gdiplus::RectF(box.X, box.Y, box.Width, box.Height));
    g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
    Gdiplus::SolidBrush brush(colour);
    g.DrawString(text.c_str(), -1, &font, box, &format, &brush);
}

// The same texts as Qorvalin's first frame, composed into the layered
// window's image and pushed once, before the window shows.
void pushTextFrame(HWND hwnd) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kWidth;
    info.bmiHeader.biHeight = -kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, dib);
    {
        Gdiplus::Bitmap surface(kWidth, kHeight, kWidth * 4, PixelFormat32bppPARGB, static_cast<BYTE*>(bits));
        Gdiplus::Graphics g(&surface);
        g.Clear(Gdiplus::Color(255, 240, 240, 240));
        Gdiplus::StringFormat centred;
        centred.SetAlignment(Gdiplus::StringAlignmentCenter);
        centred.SetLineAlignment(Gdiplus::StringAlignmentCenter);
        auto song = findFamily(L"\u5B8B\u4F53");  // 宋体
        auto modern = findFamily(L"Modern");
        auto plain = findFamily(kDefaultFace);
        Gdiplus::Font captionFont(song.get(), 12, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
        Gdiplus::Font modernFont(modern.get(), 14, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
        Gdiplus::Font creditFont(plain.get(), 12, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
        const Gdiplus::Color green(254, 0, 224, 128);
        const auto controls = mainWindowControls();
        for (const ControlPlacement& c : controls) {
            if (!c.text) continue;
            const Gdiplus::RectF box(static_cast<float>(c.left), static_cast<float>(c.top),
                                     static_cast<float>(c.width), static_cast<float>(c.height));
            if (c.kind == ControlKindName::ButtonEx) {
                const Gdiplus::RectF inside(box.X + 5, box.Y + 5, box.Width - 10, box.Height - 10);
                drawGlowText(g, wide(c.text), captionFont, inside, centred, Gdiplus::Color(235, 255, 255, 255),
                             Gdiplus::Color(254, 0, 0, 0));
            } else {
                Gdiplus::SolidBrush brush(green);
                g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
                const bool prompt = &c == &controls[kStatusLabelId - 1];
                g.DrawString(wide(c.text).c_str(), -1, prompt ? &modernFont : &creditFont, box, &centred, &brush);
            }
        }
        Gdiplus::StringFormat titleFormat;
        titleFormat.SetLineAlignment(Gdiplus::StringAlignmentCenter);
        titleFormat.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
        drawGlowText(g, wide(kMainWindowTitle), modernFont, Gdiplus::RectF(12, 7, 300, 30), titleFormat,
                     Gdiplus::Color(111, 0, 0, 0), Gdiplus::Color(254, 0, 0, 0));
    }
    SIZE size{kWidth, kHeight};
    POINT origin{0, 0};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    UpdateLayeredWindow(hwnd, nullptr, nullptr, &size, dc, &origin, 0, &blend, ULW_ALPHA);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(dib);
}

LRESULT CALLBACK windowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PAINT && captionImage) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        HDC source = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(source, captionImage);
        BitBlt(dc, 0, 0, kWidth, kHeight, source, 0, 0, SRCCOPY);
        SelectObject(source, old);
        DeleteDC(source);
        EndPaint(hwnd, &ps);
        return 0;
    }
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    const bool caption = commandLine && std::strstr(commandLine, "caption");
    const bool text = commandLine && std::strstr(commandLine, "text");
    ULONG_PTR gdiplusToken = 0;
    if (caption || text) {
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&gdiplusToken, &input, nullptr);
    }
    WNDCLASSA wc{};
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "QvPlainWindow";
    RegisterClassA(&wc);
    HWND hwnd = CreateWindowExA(text ? WS_EX_LAYERED : 0, wc.lpszClassName, "plain", WS_POPUP, 100, 100, kWidth,
                                kHeight, nullptr, nullptr, instance, nullptr);
    if (caption) captionImage = drawCaption();
    if (text) pushTextFrame(hwnd);
    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    if (captionImage) DeleteObject(captionImage);
    if (gdiplusToken) Gdiplus::GdiplusShutdown(gdiplusToken);
    return 0;
}
