#pragma once
// The kit's side of one window: it composes the elements into one 32-bit
// premultiplied surface in their stacking order, presents it (as a layered
// window's image, or in WM_PAINT), and routes the mouse to the element on top
// at each point: hover, press, release, double click.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Gdiplus { class Bitmap; }

namespace kit {

class KitElement;
struct PremultipliedImage;

class KitHost {
public:
    // The host of a window, attached on first use; null when it cannot be
    // attached (the window could not be subclassed).
    static KitHost* forWindow(HWND window);

    HWND window() const { return window_; }
    void add(KitElement* element);
    void remove(KitElement* element);
    void stackingChanged() { orderKnown_ = false; }

    // Repaints that part of the surface now and presents it when visible:
    // at once, or, inside a message the host handles, once at the end of the
    // outermost one, with every change of that message in one push.
    void repaint(const RECT& area);
    void repaintAll();

    // The window loses the system's caption and border: its whole area is ours.
    void removeSystemFrame();
    // Turns the window into a layered window drawn only from the surface.
    void makeLayered(BYTE opacity, int cornerValue);
    // The window stays hidden, whoever asks to show it.
    void keepHidden();
    bool layered() const { return layered_; }

    // The element on top at a window point that takes the mouse, or null.
    KitElement* elementAt(POINT windowPoint);

    // Draws a premultiplied image at (x, y) source-over, limited to `dirty`,
    // in code: many or large GDI+ draws cost several times more under Wine.
    // False when there is no surface (nothing drawn).
    bool blendOver(const PremultipliedImage& image, int x, int y, const RECT& dirty);

    // Alpha of the presented surface at a window point (255 when not layered).
    BYTE surfaceAlphaAt(POINT windowPoint) const;
    const Gdiplus::Bitmap* surfaceForTesting() const;
    // How many times the surface has been presented.
    std::uint64_t presentsForTesting() const { return presents_; }

    LRESULT handle(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled);

private:
    explicit KitHost(HWND window);
    ~KitHost();
    struct Surface;
    // False when no surface can be had now; a later call tries again.
    bool ensureSurface(bool& madeNew);
    SIZE surfaceSize() const;
    // The surface is of the window's size and holds every change made.
    bool surfaceCurrent() const;
    // Draws that part of the surface (all of a new one); false when nothing
    // was drawn. `clipped` is the part drawn.
    bool compose(const RECT& area, RECT& clipped);
    // The whole surface composed and presented while the window is hidden.
    void composeBeforeShow();
    void present(const RECT& area);
    void presentPending();
    const std::vector<KitElement*>& elementsTopDown();
    void setHover(KitElement* element);
    static LRESULT CALLBACK subclassProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    // One message: the host's own handling, else the window's, and what the
    // host draws after it. `passedOn`: the window's procedure was called.
    LRESULT dispatch(UINT msg, WPARAM wParam, LPARAM lParam, bool& passedOn);
    // Pending pushes are dropped and the next repaint draws everything.
    void dropUnfinishedDrawing();

    HWND window_;
    std::vector<KitElement*> elements_;
    std::vector<KitElement*> order_;  // top first
    bool orderKnown_ = false;
    std::unique_ptr<Surface> surface_;
    std::vector<POINT> cutCorners_;  // pixels outside the rounded region
    bool layered_ = false;
    bool keptHidden_ = false;
    BYTE opacity_ = 255;
    KitElement* hover_ = nullptr;
    KitElement* pressed_ = nullptr;
    bool trackingLeave_ = false;
    int messageDepth_ = 0;           // messages of the window being handled
    bool windowDestroyed_ = false;   // deleted when the outermost message ends
    bool presentPending_ = false;
    RECT pendingArea_{};
    bool surfacePushed_ = false;     // a push of part needs a whole one first
    bool missedRepaint_ = true;      // a repaint came while hidden or minimized
    std::uint64_t presents_ = 0;
};

}  // namespace kit
