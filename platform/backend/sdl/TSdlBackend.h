#pragma once
// The SDL backend's class: one SDL window per top-level window, SDL events turned into raw
// input in screen coordinates. SDL itself stays in the .cpp.

#include "Backend.h"
#include "TickrowExport.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <unordered_map>

class TICKROW_API TSdlBackend : public TBackend {
public:
    // EInvalidOperation naming SDL's error when video cannot start.
    TSdlBackend();
    ~TSdlBackend() override;

    const char* Name() const override { return "sdl"; }
    TSize ScreenSize() override;
    TRect WorkAreaAt(TPoint P) override;
    void CreateSurface(HWND Wnd) override;
    void DestroySurface(HWND Wnd) override;
    void ShowSurface(HWND Wnd, bool Show, bool Activate) override;
    void SurfaceBoundsChanged(HWND Wnd) override;
    void SurfaceCaptionChanged(HWND Wnd) override;
    void ZOrderChanged() override;
    void ActivateSurface(HWND Wnd) override;
    void Present(HWND Wnd, const TRect& Rect) override;
    bool PollEvent(TRawEvent& Event) override;
    void WaitEvent(int TimeoutMs) override;
    void Wake() override;
    std::uint64_t NowMs() override;
    TPoint CursorPos() override;
    void SetCursorPos(TPoint P) override;
    void SetCursorShape(int Cursor) override;
    bool HasClipboardText() override;
    String ClipboardText() override;
    void SetClipboardText(const String& Text) override;
    void SetTextInputRect(const TRect& Screen) override;
    void ResetComposition(const String& Text) override;
    std::optional<int> ResourceDpi() override { return FResourceDpi; }

private:
    // EConvertError when the X resources' Xft.dpi is not a number.
    static std::optional<int> ReadResourceDpi();

    std::optional<int> FResourceDpi;
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};
