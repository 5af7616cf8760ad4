// The start-up floors: the least a Win32 program does to put a 380 by 747
// window on screen and, given "caption", the least a program that draws GDI+
// text does: it also starts GDI+, finds one font family and draws one caption
// before the window shows. It stays until it is closed or ended.
//   plain_window [caption]
#include <windows.h>
#include <gdiplus.h>

#include <cstring>
#include <memory>

namespace {

constexpr int kWidth = 380, kHeight = 747;
HBITMAP captionImage = nullptr;  // drawn before the show, copied in WM_PAINT

// The kit's default face, "微软雅黑", or what GDI+ offers instead.
std::unique_ptr<Gdiplus::FontFamily> findFamily() {
    auto family = std::make_unique<Gdiplus::FontFamily>(L"\u5FAE\u8F6F\u96C5\u9ED1");
    if (family->GetLastStatus() == Gdiplus::Ok) return family;
    return std::unique_ptr<Gdiplus::FontFamily>(Gdiplus::FontFamily::GenericSansSerif()->Clone());
}

HBITMAP drawCaption() {
    Gdiplus::Bitmap image(kWidth, kHeight, PixelFormat32bppARGB);
    {
        Gdiplus::Graphics g(&image);
        g.Clear(Gdiplus::Color(255, 240, 240, 240));
        auto family = findFamily();
        Gdiplus::Font font(family.get(), 14, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
        Gdiplus::SolidBrush brush(Gdiplus::Color(255, 20, 20, 20));
        g.DrawString(L"\u590D\u5236", -1, &font, Gdiplus::PointF(20, 20), &brush);  // 复制
    }
    HBITMAP result = nullptr;
    image.GetHBITMAP(Gdiplus::Color(255, 240, 240, 240), &result);
    return result;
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
    ULONG_PTR gdiplusToken = 0;
    if (caption) {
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
    HWND hwnd = CreateWindowExA(0, wc.lpszClassName, "plain", WS_POPUP, 100, 100, kWidth, kHeight, nullptr, nullptr,
                                instance, nullptr);
    if (caption) captionImage = drawCaption();
    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    if (captionImage) DeleteObject(captionImage);
    if (caption) Gdiplus::GdiplusShutdown(gdiplusToken);
    return 0;
}
