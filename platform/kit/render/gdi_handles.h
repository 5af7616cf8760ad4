#pragma once
// Scoped owners for the GDI and GDI+ objects (and the few files) the kit holds: each is released
// on every road out of the scope that made it.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <cstdint>
#include <utility>

namespace kit {

// A COM reference (the decoders' IStream), released once.
template <class T>
class ComRef {
public:
    ComRef() = default;
    explicit ComRef(T* p) : p_(p) {}
    ~ComRef() { reset(); }
    ComRef(ComRef&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ComRef& operator=(ComRef&& o) noexcept {
        if (this != &o) { reset(); p_ = std::exchange(o.p_, nullptr); }
        return *this;
    }
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;
    T* get() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() { if (p_) std::exchange(p_, nullptr)->Release(); }
private:
    T* p_ = nullptr;
};

// A GDI object (HBITMAP, HFONT, HBRUSH, HPEN, HRGN), deleted once. It must not be
// selected into a DC when this ends: keep the DcSelection in an inner scope.
template <class H>
class GdiObject {
public:
    GdiObject() = default;
    explicit GdiObject(H h) : h_(h) {}
    ~GdiObject() { reset(); }
    GdiObject(GdiObject&& o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
    GdiObject& operator=(GdiObject&& o) noexcept {
        if (this != &o) { reset(); h_ = std::exchange(o.h_, nullptr); }
        return *this;
    }
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;
    H get() const { return h_; }
    explicit operator bool() const { return h_ != nullptr; }
    H release() { return std::exchange(h_, nullptr); }
    void reset() { if (h_) DeleteObject(std::exchange(h_, nullptr)); }
private:
    H h_ = nullptr;
};

using BitmapHandle = GdiObject<HBITMAP>;

// A memory DC compatible with the screen (or with `like`), deleted once.
class MemoryDc {
public:
    explicit MemoryDc(HDC like = nullptr) : dc_(CreateCompatibleDC(like)) {}
    ~MemoryDc() { if (dc_) DeleteDC(dc_); }
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;
    HDC get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }
private:
    HDC dc_;
};

// An open file (CreateFile's handle), closed once.
class FileHandle {
public:
    explicit FileHandle(HANDLE h) : h_(h) {}
    ~FileHandle() { if (*this) CloseHandle(h_); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    HANDLE get() const { return h_; }
    explicit operator bool() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
private:
    HANDLE h_;
};

// The screen's DC, for measuring text; released once.
class ScreenDc {
public:
    ScreenDc() : dc_(GetDC(nullptr)) {}
    ~ScreenDc() { if (dc_) ReleaseDC(nullptr, dc_); }
    ScreenDc(const ScreenDc&) = delete;
    ScreenDc& operator=(const ScreenDc&) = delete;
    HDC get() const { return dc_; }
private:
    HDC dc_;
};

// An object selected into a DC; the previous one goes back on scope exit.
class DcSelection {
public:
    DcSelection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(dc && object ? SelectObject(dc, object) : nullptr) {}
    ~DcSelection() { if (previous_) SelectObject(dc_, previous_); }
    DcSelection(const DcSelection&) = delete;
    DcSelection& operator=(const DcSelection&) = delete;
    explicit operator bool() const { return previous_ != nullptr; }
private:
    HDC dc_;
    HGDIOBJ previous_;
};

// A top-down 32-bit DIB section whose pixels are premultiplied ARGB, the
// surface UpdateLayeredWindow takes. Null handle and bits when it cannot be made.
inline BitmapHandle createSurfaceDib(int width, int height, std::uint32_t** bits) {
    *bits = nullptr;
    if (width < 1 || height < 1) return {};
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    BitmapHandle dib(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
    if (dib) *bits = static_cast<std::uint32_t*>(pixels);
    return dib;
}

// A GDI+ bitmap's pixels locked as 32bppPARGB, unlocked on scope exit.
class LockedPixels {
public:
    LockedPixels(Gdiplus::Bitmap& bitmap, Gdiplus::ImageLockMode mode) : bitmap_(bitmap) {
        const Gdiplus::Rect all(0, 0, static_cast<INT>(bitmap.GetWidth()), static_cast<INT>(bitmap.GetHeight()));
        locked_ = all.Width > 0 && all.Height > 0 &&
                  bitmap.LockBits(&all, mode, PixelFormat32bppPARGB, &data_) == Gdiplus::Ok;
    }
    ~LockedPixels() { if (locked_) bitmap_.UnlockBits(&data_); }
    LockedPixels(const LockedPixels&) = delete;
    LockedPixels& operator=(const LockedPixels&) = delete;
    explicit operator bool() const { return locked_; }
    int width() const { return static_cast<int>(data_.Width); }
    int height() const { return static_cast<int>(data_.Height); }
    std::uint32_t* row(int y) const {
        return reinterpret_cast<std::uint32_t*>(static_cast<BYTE*>(data_.Scan0) + static_cast<std::ptrdiff_t>(y) * data_.Stride);
    }
private:
    Gdiplus::Bitmap& bitmap_;
    Gdiplus::BitmapData data_ = {};
    bool locked_ = false;
};

// A Graphics' settings (hints, transforms, clip) put back on scope exit.
class GraphicsStateScope {
public:
    explicit GraphicsStateScope(Gdiplus::Graphics& g) : g_(g), state_(g.Save()) {}
    ~GraphicsStateScope() { g_.Restore(state_); }
    GraphicsStateScope(const GraphicsStateScope&) = delete;
    GraphicsStateScope& operator=(const GraphicsStateScope&) = delete;
private:
    Gdiplus::Graphics& g_;
    Gdiplus::GraphicsState state_;
};

}  // namespace kit
