#pragma once
// A control that the kit draws itself inside its window. Its native window
// is a hidden child that carries its identity (control id = record id) and a
// mirror of its text, so that the control can be found and read from outside.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/shell/control_kind.h"

namespace Gdiplus { class Graphics; }

namespace kit {

class KitHost;

class KitElement : public ControlObject {
public:
    explicit KitElement(const KindCreateArgs& args);
    ~KitElement() override;
    KitElement(const KitElement&) = delete;
    KitElement& operator=(const KitElement&) = delete;

    HWND nativeWindow() const override { return native_; }
    bool created() const { return native_ != nullptr; }

    // Place inside the window's drawing surface.
    virtual RECT bounds() const { return bounds_; }
    // Draws the element's part of `dirty` (window coordinates, already
    // cleared and clipped); drawing outside it is harmless but wasted.
    virtual void paint(Gdiplus::Graphics& g, const RECT& dirty) = 0;
    // Whether the element takes the mouse at this window point (inside bounds).
    virtual bool takesMouseAt(POINT windowPoint) const;

    virtual void onMouseEnter() {}
    virtual void onMouseLeave() {}
    virtual void onMouseMove(POINT windowPoint) { (void)windowPoint; }
    virtual void onPress(POINT windowPoint) { (void)windowPoint; }
    virtual void onDoubleClick(POINT windowPoint) { (void)windowPoint; }
    // The left button came up over this element; pressedHere when the press
    // that preceded it was on this element too.
    virtual void onRelease(POINT windowPoint, bool pressedHere) { (void)windowPoint; (void)pressedHere; }
    virtual void onPressCancelled() {}
    virtual void onTimer(UINT_PTR id) { (void)id; }

    // The native window was moved, resized or restacked: the element is
    // drawn and hit at the native window's place from now on.
    void nativePlaceChanged(const WINDOWPOS& change);

protected:
    // The size changed: whatever was drawn for the old size is stale.
    virtual void onResized() {}
    KitHost* host() const { return host_; }
    void repaint();  // this element's area, now
    void repaint(const RECT& area);
    // A timer of the element's own; it keeps ticking during the system's move
    // loop (it has a TIMERPROC) and ends with the element.
    void startTimer(UINT_PTR id, UINT periodMs);
    void stopTimer(UINT_PTR id);
    bool raise(std::int32_t event);
    void mirrorText(const std::string& text);
    std::uint32_t windowId() const { return windowId_; }
    std::uint32_t recordId() const { return recordId_; }
    RECT bounds_{};

private:
    HWND native_ = nullptr;
    KitHost* host_ = nullptr;
    std::uint32_t windowId_;
    std::uint32_t recordId_;
};

// The creation routine of each of the kit's kinds: the control built from
// its stored values (the kind's defaults for an empty block), or nothing when
// its native window could not be made.
template <class Control, auto defaultValues, auto readValues>
std::unique_ptr<ControlObject> createControl(const KindCreateArgs& args) {
    auto control = std::make_unique<Control>(args, args.kindData.empty() ? defaultValues() : readValues(args.kindData));
    if (!control->created()) return nullptr;
    return control;
}

}  // namespace kit
