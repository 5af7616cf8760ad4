#include "platform/kit/kit_host.h"

#include <commctrl.h>
#include <gdiplus.h>
#include <windowsx.h>

#include <algorithm>
#include <exception>

#include "platform/kit/control_geometry.h"
#include "platform/kit/kit_element.h"
#include "platform/kit/render/gdi_handles.h"
#include "platform/kit/render/premultiplied_image.h"

namespace kit {
namespace {
constexpr UINT_PTR kSubclassId = 0x51564B48;  // "QVKH"
constexpr char kHostProperty[] = "QorvalinKitHost";

bool intersects(const RECT& a, const RECT& b) {
    RECT r;
    return IntersectRect(&r, &a, &b) != FALSE;
}
}  // namespace

// The window's image: a top-down 32-bit premultiplied DIB that GDI+ draws
// into directly and that UpdateLayeredWindow or BitBlt presents.
struct KitHost::Surface {
    int width = 0, height = 0;
    std::uint32_t* pixels = nullptr;
    // Declared so that they go in the right order: canvas, selection, bitmap, DC.
    MemoryDc dc;
    BitmapHandle bitmap;
    DcSelection selection;
    std::unique_ptr<Gdiplus::Bitmap> canvas;

    // Null when the DIB, its DC or the canvas on its pixels cannot be made.
    static std::unique_ptr<Surface> make(int w, int h) {
        auto s = std::make_unique<Surface>(w, h);
        if (!s->pixels || !s->dc || !s->selection) return nullptr;
        s->canvas = std::make_unique<Gdiplus::Bitmap>(w, h, w * 4, PixelFormat32bppPARGB, reinterpret_cast<BYTE*>(s->pixels));
        if (s->canvas->GetLastStatus() != Gdiplus::Ok) return nullptr;
        return s;
    }
    Surface(int w, int h)
        : width(w), height(h), bitmap(createSurfaceDib(w, h, &pixels)), selection(dc.get(), bitmap.get()) {}
};

KitHost::KitHost(HWND window) : window_(window) {}

KitHost::~KitHost() = default;

KitHost* KitHost::forWindow(HWND window) {
    if (auto* host = static_cast<KitHost*>(GetPropA(window, kHostProperty))) return host;
    auto* host = new KitHost(window);  // deleted at WM_NCDESTROY
    if (SetPropA(window, kHostProperty, host)) {
        if (SetWindowSubclass(window, subclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(host))) return host;
        RemovePropA(window, kHostProperty);
    }
    delete host;
    return nullptr;
}

void KitHost::add(KitElement* element) {
    elements_.push_back(element);
    orderKnown_ = false;
}

void KitHost::remove(KitElement* element) {
    elements_.erase(std::remove(elements_.begin(), elements_.end(), element), elements_.end());
    orderKnown_ = false;
    if (hover_ == element) hover_ = nullptr;
    if (pressed_ == element) pressed_ = nullptr;
}

// Stacking order is the native children's order, which the shell sets.
const std::vector<KitElement*>& KitHost::elementsTopDown() {
    if (orderKnown_) return order_;
    order_.clear();
    for (HWND child = GetWindow(window_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        for (KitElement* e : elements_)
            if (e->nativeWindow() == child) order_.push_back(e);
    }
    for (KitElement* e : elements_)
        if (std::find(order_.begin(), order_.end(), e) == order_.end()) order_.push_back(e);
    orderKnown_ = true;
    return order_;
}

// A layered window's image covers the whole window, else the client area.
SIZE KitHost::surfaceSize() const {
    RECT r;
    if (layered_) {
        GetWindowRect(window_, &r);
        OffsetRect(&r, -r.left, -r.top);
    } else {
        GetClientRect(window_, &r);
    }
    return {std::max<LONG>(1, r.right), std::max<LONG>(1, r.bottom)};
}

bool KitHost::ensureSurface(bool& madeNew) {
    madeNew = false;
    const SIZE wanted = surfaceSize();
    const int w = wanted.cx, h = wanted.cy;
    if (surface_ && surface_->width == w && surface_->height == h) return true;
    surface_.reset();  // the old one first: a large window may not have room for two
    surface_ = Surface::make(w, h);
    surfacePushed_ = false;
    madeNew = surface_ != nullptr;
    return madeNew;
}

bool KitHost::surfaceCurrent() const {
    const SIZE wanted = surfaceSize();
    return surface_ && !missedRepaint_ && surface_->width == wanted.cx && surface_->height == wanted.cy;
}

void KitHost::repaintAll() {
    RECT all{0, 0, 0x3FFF, 0x3FFF};
    repaint(all);
}

void KitHost::repaint(const RECT& area) {
    // Nothing is drawn while the window is hidden: it is composed whole just
    // before it shows. Nor while minimized: the surface would shrink to the
    // icon's rectangle and, restored, the window would take the mouse only in
    // that corner.
    if (!IsWindowVisible(window_) || IsIconic(window_)) {
        missedRepaint_ = true;
        return;
    }
    // After a repaint that was missed or left unfinished, all of it.
    const RECT all{0, 0, 0x3FFF, 0x3FFF};
    RECT clipped;
    if (!compose(missedRepaint_ ? all : area, clipped)) return;
    if (messageDepth_ == 0) {
        present(clipped);
        return;
    }
    if (presentPending_) UnionRect(&pendingArea_, &pendingArea_, &clipped);
    else pendingArea_ = clipped;
    presentPending_ = true;
}

void KitHost::composeBeforeShow() {
    RECT all{0, 0, 0x3FFF, 0x3FFF}, clipped;
    if (compose(all, clipped)) present(clipped);
}

bool KitHost::compose(const RECT& area, RECT& clipped) {
    bool madeNew = false;
    if (!ensureSurface(madeNew)) return false;
    clipped = {0, 0, surface_->width, surface_->height};
    // A new surface holds nothing yet: all of it is drawn.
    if (!madeNew && !IntersectRect(&clipped, &clipped, &area)) return false;
    if (clipped.left == 0 && clipped.top == 0 && clipped.right == surface_->width && clipped.bottom == surface_->height)
        missedRepaint_ = false;

    // Cleared in memory: GDI+ would take longer for a whole window.
    const std::uint32_t clear = layered_ ? 0u : 0xFFF0F0F0u;
    for (int y = clipped.top; y < clipped.bottom; ++y)
        std::fill_n(surface_->pixels + static_cast<std::size_t>(y) * surface_->width + clipped.left,
                    clipped.right - clipped.left, clear);
    Gdiplus::Graphics g(surface_->canvas.get());
    g.SetClip(Gdiplus::Rect(clipped.left, clipped.top, clipped.right - clipped.left, clipped.bottom - clipped.top));
    const auto& order = elementsTopDown();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        KitElement* e = *it;
        if (!intersects(e->bounds(), clipped)) continue;
        Gdiplus::GraphicsState state = g.Save();
        e->paint(g, clipped);
        g.Restore(state);
    }
    g.Flush(Gdiplus::FlushIntentionSync);
    for (const POINT& p : cutCorners_)
        if (p.x < surface_->width && p.y < surface_->height) surface_->pixels[p.y * surface_->width + p.x] = 0;
    return true;
}

void KitHost::presentPending() {
    if (!presentPending_) return;
    presentPending_ = false;
    if (windowDestroyed_ || !surface_ || !IsWindowVisible(window_) || IsIconic(window_)) return;
    present(pendingArea_);
}

void KitHost::present(const RECT& area) {
    ++presents_;
    if (layered_) {
        SIZE size{surface_->width, surface_->height};
        POINT origin{0, 0};
        BLENDFUNCTION blend{AC_SRC_OVER, 0, opacity_, AC_SRC_ALPHA};
        // Only the changed part is sent on: the whole surface costs several
        // milliseconds a push under Wine.
        RECT dirty = area;
        UPDATELAYEREDWINDOWINFO info{};
        info.cbSize = sizeof info;
        info.hdcSrc = surface_->dc.get();
        info.pptSrc = &origin;
        info.psize = &size;
        info.pblend = &blend;
        info.dwFlags = ULW_ALPHA;
        info.prcDirty = surfacePushed_ ? &dirty : nullptr;
        surfacePushed_ = UpdateLayeredWindowIndirect(window_, &info) != FALSE || surfacePushed_;
    } else {
        RedrawWindow(window_, &area, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN);
    }
}

void KitHost::removeSystemFrame() {
    LONG style = GetWindowLongA(window_, GWL_STYLE);
    style &= ~(WS_CAPTION | WS_THICKFRAME | WS_BORDER | WS_DLGFRAME);
    SetWindowLongA(window_, GWL_STYLE, style | WS_POPUP);
    SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    surface_.reset();
}

void KitHost::makeLayered(BYTE opacity, int cornerValue) {
    SetWindowLongA(window_, GWL_EXSTYLE, GetWindowLongA(window_, GWL_EXSTYLE) | WS_EX_LAYERED);
    layered_ = true;
    opacity_ = opacity;
    surface_.reset();

    // Windows clips to the region; Wine draws layered windows from their
    // alpha alone, so the corners are also cut out of the surface.
    RECT r;
    GetWindowRect(window_, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (cornerValue <= 0 || w < 1 || h < 1) return;
    const int reach = roundedCornerEllipse(cornerValue);
    GdiObject<HRGN> region(CreateRoundRectRgn(0, 0, w + 1, h + 1, reach, reach));
    if (!region) return;
    for (int y = 0; y < h; ++y) {
        if (y >= reach && y < h - reach) continue;
        for (int x = 0; x < w; ++x) {
            if (x >= reach && x < w - reach) continue;
            if (!PtInRegion(region.get(), x, y)) cutCorners_.push_back({x, y});
        }
    }
    if (SetWindowRgn(window_, region.get(), FALSE)) region.release();  // the window owns it now
}

void KitHost::keepHidden() {
    keptHidden_ = true;
    ShowWindow(window_, SW_HIDE);
}

KitElement* KitHost::elementAt(POINT p) {
    for (KitElement* e : elementsTopDown()) {
        RECT b = e->bounds();
        if (PtInRect(&b, p) && e->takesMouseAt(p)) return e;
    }
    return nullptr;
}

BYTE KitHost::surfaceAlphaAt(POINT p) const {
    if (!layered_ || !surface_) return 255;
    if (p.x < 0 || p.y < 0 || p.x >= surface_->width || p.y >= surface_->height) return 0;
    return static_cast<BYTE>(surface_->pixels[p.y * surface_->width + p.x] >> 24);
}

bool KitHost::blendOver(const PremultipliedImage& image, int x, int y, const RECT& dirty) {
    if (!surface_ || image.empty()) return false;
    kit::blendOver(image, x, y, surface_->pixels, surface_->width, surface_->height,
                   {dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top});
    return true;
}

const Gdiplus::Bitmap* KitHost::surfaceForTesting() const { return surface_ ? surface_->canvas.get() : nullptr; }

void KitHost::setHover(KitElement* element) {
    if (element == hover_) return;
    KitElement* old = hover_;
    hover_ = element;
    if (old) old->onMouseLeave();
    if (element) element->onMouseEnter();
}

LRESULT KitHost::handle(UINT msg, WPARAM, LPARAM lParam, bool& handled) {
    handled = true;
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (msg) {
        case WM_MOUSEMOVE: {
            if (!trackingLeave_) {
                TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window_, 0};
                trackingLeave_ = TrackMouseEvent(&track) != FALSE;
            }
            KitElement* under = elementAt(p);
            setHover(under);
            if (under) under->onMouseMove(p);
            return 0;
        }
        case WM_MOUSELEAVE:
            trackingLeave_ = false;
            if (!pressed_) setHover(nullptr);
            return 0;
        case WM_LBUTTONDOWN: {
            KitElement* under = elementAt(p);
            setHover(under);
            pressed_ = under;
            if (under) {
                SetCapture(window_);
                under->onPress(p);
            }
            return 0;
        }
        case WM_LBUTTONDBLCLK: {
            // A double click is no press: the release after it clicks nothing.
            KitElement* under = elementAt(p);
            pressed_ = nullptr;
            if (under) under->onDoubleClick(p);
            return 0;
        }
        case WM_LBUTTONUP: {
            RECT client;
            GetClientRect(window_, &client);
            KitElement* under = PtInRect(&client, p) ? elementAt(p) : nullptr;
            KitElement* pressed = pressed_;
            // A click handler may destroy the window, and this host with it.
            const HWND window = window_;
            if (under) under->onRelease(p, under == pressed);
            if (!IsWindow(window)) return 0;
            if (pressed && pressed != under && std::find(elements_.begin(), elements_.end(), pressed) != elements_.end())
                pressed->onPressCancelled();
            pressed_ = nullptr;
            if (GetCapture() == window_) ReleaseCapture();
            setHover(PtInRect(&client, p) ? elementAt(p) : nullptr);
            return 0;
        }
        case WM_CAPTURECHANGED:
            if (pressed_ && reinterpret_cast<HWND>(lParam) != window_) {
                KitElement* pressed = pressed_;
                pressed_ = nullptr;
                pressed->onPressCancelled();
            }
            handled = false;
            return 0;
        case WM_NCHITTEST:
            if (layered_) {
                POINT w{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
                RECT r;
                GetWindowRect(window_, &r);
                w.x -= r.left;
                w.y -= r.top;
                // Wine asks even for points whose alpha is 0; they belong to what lies behind.
                return surfaceAlphaAt(w) == 0 ? HTTRANSPARENT : HTCLIENT;
            }
            handled = false;
            return 0;
        case WM_PAINT:
            if (!layered_ && surface_) {
                PAINTSTRUCT ps;
                HDC dc = BeginPaint(window_, &ps);
                BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
                       ps.rcPaint.bottom - ps.rcPaint.top, surface_->dc.get(), ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
                EndPaint(window_, &ps);
                return 0;
            }
            handled = false;
            return 0;
        case WM_WINDOWPOSCHANGING:
            if (keptHidden_) reinterpret_cast<WINDOWPOS*>(lParam)->flags &= ~SWP_SHOWWINDOW;
            handled = false;
            return 0;
        case WM_ERASEBKGND:
            if (!layered_) return 1;
            handled = false;
            return 0;
        default:
            handled = false;
            return 0;
    }
}

LRESULT CALLBACK KitHost::subclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto* host = reinterpret_cast<KitHost*>(data);
    if (msg == WM_NCDESTROY) {
        LRESULT result = DefSubclassProc(hwnd, msg, wParam, lParam);
        RemoveWindowSubclass(hwnd, subclassProc, kSubclassId);
        RemovePropA(hwnd, kHostProperty);
        // Destroyed from inside one of its own messages (a click handler):
        // that message still holds the host and deletes it when it ends.
        if (host->messageDepth_ > 0) host->windowDestroyed_ = true;
        else delete host;
        return result;
    }
    ++host->messageDepth_;
    LRESULT result = 0;
    bool passedOn = false;
    // No exception may cross into the system's code that sent the message
    // (its own modal loops among them: a fatal error's box runs one while
    // memory is exhausted). A message whose drawing runs out of memory is
    // dropped, and the next change draws the whole surface anew.
    try {
        result = host->dispatch(msg, wParam, lParam, passedOn);
    } catch (const std::exception&) {
        host->dropUnfinishedDrawing();
        if (!passedOn) result = DefSubclassProc(hwnd, msg, wParam, lParam);
    }
    if (--host->messageDepth_ == 0) {
        if (host->windowDestroyed_) {
            delete host;
        } else {
            try {
                host->presentPending();
            } catch (const std::exception&) {
                host->dropUnfinishedDrawing();
            }
        }
    }
    return result;
}

LRESULT KitHost::dispatch(UINT msg, WPARAM wParam, LPARAM lParam, bool& passedOn) {
    bool handled = false;
    LRESULT result = handle(msg, wParam, lParam, handled);
    if (handled) return result;
    // The window shows with its first frame complete: composed and handed
    // over while it is still hidden.
    if (msg == WM_WINDOWPOSCHANGING && (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_SHOWWINDOW) &&
        !IsWindowVisible(window_) && !IsIconic(window_))
        composeBeforeShow();
    passedOn = true;
    result = DefSubclassProc(window_, msg, wParam, lParam);
    // What changed since is drawn once the window is visible.
    if (msg == WM_WINDOWPOSCHANGED && (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_SHOWWINDOW) &&
        !surfaceCurrent())
        repaintAll();
    // What changed while minimized (a hover that ended) is drawn on
    // restoring, and a new size whole; the size that comes with the first
    // show finds the surface complete and pushed.
    if (msg == WM_SIZE && wParam == SIZE_RESTORED && !surfaceCurrent()) repaintAll();
    return result;
}

void KitHost::dropUnfinishedDrawing() {
    presentPending_ = false;
    missedRepaint_ = true;
}

}  // namespace kit
