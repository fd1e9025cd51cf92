// Handles are (generation << 32) | slot: never 0, never one of the HWND_* markers (0, 1, -1,
// -2), since generations start at 1 and stay below 2^31.

#include "TWindowTable.h"

#include "Exceptions.h"
#include "WindowManager.h"

// Gives out window handles and resolves them to the records the table owns. Add places a record in
// a freed slot or a new one and packs slot and generation into the handle; Find accepts a handle
// only while both still match. Remove takes the record out and raises the generation, so copies of
// the old handle stop resolving. Slot 0 exists from the start and is never filled.
static_assert(sizeof(std::uintptr_t) == 8, "a handle holds a 32-bit slot and generation");

namespace {

constexpr std::uint32_t LastGeneration = 0x7FFFFFFF;

HWND Encode(std::uint32_t Slot, std::uint32_t Generation)
{
    return reinterpret_cast<HWND>((static_cast<std::uintptr_t>(Generation) << 32) | Slot);
}

std::uint32_t GenerationOf(HWND Wnd) { return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(Wnd) >> 32); }

} // namespace

TWindowTable::TWindowTable() : FSlots(1) {}

TWindowTable::~TWindowTable() = default;

std::uint32_t TWindowTable::SlotOf(HWND Wnd) { return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(Wnd)); }

HWND TWindowTable::Reserved() { return Encode(0, 1); }

HWND TWindowTable::Add(std::unique_ptr<TWindow> Record)
{
    std::uint32_t slot;
    if (!FFree.empty()) {
        slot = FFree.back();
        FFree.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(FSlots.size());
        FSlots.emplace_back();
    }
    // Taken only after the table has grown, since growing may move the slots. Slot 3 at generation
    // 2 gives the handle 0x0000000200000003.
    TSlot& s = FSlots[slot];
    s.Record = std::move(Record);
    s.Record->Handle = Encode(slot, s.Generation);
    return s.Record->Handle;
}

TWindow* TWindowTable::Find(HWND Wnd) const
{
    std::uint32_t slot = SlotOf(Wnd);
    if (slot == 0 || slot >= FSlots.size())
        return nullptr;
    const TSlot& s = FSlots[slot];
    // The record test is needed too: a retired slot keeps its last generation, which would still
    // match.
    return s.Record && s.Generation == GenerationOf(Wnd) ? s.Record.get() : nullptr;
}

std::unique_ptr<TWindow> TWindowTable::Remove(HWND Wnd)
{
    TICKROW_ASSERT(Find(Wnd) != nullptr);
    std::uint32_t slot = SlotOf(Wnd);
    TSlot& s = FSlots[slot];
    std::unique_ptr<TWindow> record = std::move(s.Record);
    // A slot that has run through its generations is retired rather than ever repeat a handle.
    if (s.Generation < LastGeneration) {
        ++s.Generation;
        FFree.push_back(slot);
    }
    return record;
}
