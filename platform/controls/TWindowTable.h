#pragma once
// Internal to the controls layer: the table behind HWND. A handle is a slot number and the
// slot's generation; destroying a window frees its record and moves the slot to a new
// generation, so the old handle is refused even after the slot holds a newer window.

#include "Messages.h"
#include "TickrowExport.h"

#include <cstdint>
#include <memory>
#include <vector>

struct TWindow;

class TICKROW_API TWindowTable {
public:
    TWindowTable();
    ~TWindowTable();

    // Takes the record and answers its new handle (also stored in the record).
    HWND Add(std::unique_ptr<TWindow> Record);
    // The record of a live handle; nullptr for nullptr, a stale or a made-up handle.
    TWindow* Find(HWND Wnd) const;
    // Ends Wnd (which must be live) and hands its record back to be freed.
    std::unique_ptr<TWindow> Remove(HWND Wnd);
    // Slots in use or free; the table grows only with the most windows alive at once.
    std::size_t SlotCount() const { return FSlots.size(); }
    static std::uint32_t SlotOf(HWND Wnd);
    // A handle no window is given: slot 0's (the desktop's).
    static HWND Reserved();

private:
    struct TSlot {
        std::unique_ptr<TWindow> Record;
        std::uint32_t Generation = 1;
    };
    std::vector<TSlot> FSlots;
    std::vector<std::uint32_t> FFree;
};
