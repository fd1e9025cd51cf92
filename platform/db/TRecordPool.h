#pragma once
// Memory for the record store's records: carved from large blocks in steps of 8 bytes, with a
// free list per size, so a record costs its own bytes and no allocator header or rounding to
// 16. Large records and sanitizer builds (which must see every record as an allocation of
// its own) go to the global allocator.
//
// Blocks grow with the store, from 64 KiB to 2 MiB. The 2 MiB blocks are mapped on their own,
// aligned, and offered to the system as huge pages: a table of a million records then costs a
// few dozen page faults instead of thousands, and walking it misses the address cache far less.
// Small tables never reach them, so they do not pay a huge page each.

#include "TickrowExport.h"

#include <cstddef>
#include <memory>
#include <vector>

class TICKROW_API TRecordPool {
public:
    TRecordPool() = default;
    TRecordPool(const TRecordPool&) = delete;
    TRecordPool& operator=(const TRecordPool&) = delete;
    ~TRecordPool();

    void* Allocate(std::size_t Bytes)
    {
        // The usual case inline: a pooled size, carved from the current block.
        const std::size_t size = (Bytes + Step - 1) / Step * Step;
        if (Pooled(Bytes) && !FFree[size / Step] && FLeft >= size) {
            void* block = FNext;
            FNext += size;
            FLeft -= size;
            return block;
        }
        return AllocateElsewhere(Bytes);
    }
    // Bytes as given to Allocate.
    void Free(void* Block, std::size_t Bytes);
    // Gives back everything; what was allocated must no longer be used.
    void Clear();
    // Bytes of blocks that every pool of the program holds mapped on their own, outside the
    // allocator's reckoning (for whoever measures the memory a table takes).
    static std::size_t MappedBytes();

private:
    static constexpr std::size_t Step = 8;
    static constexpr std::size_t Largest = 1024;
    static constexpr std::size_t FirstChunkBytes = std::size_t{64} << 10;
    static constexpr std::size_t HugeChunkBytes = std::size_t{2} << 20;

    static bool Pooled(std::size_t Bytes) { return !Sanitized && Bytes <= Largest; }
    // From the free list, a new block or the global allocator.
    void* AllocateElsewhere(std::size_t Bytes);
    void NewChunk();

#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool Sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    static constexpr bool Sanitized = true;
#else
    static constexpr bool Sanitized = false;
#endif
#else
    static constexpr bool Sanitized = false;
#endif

    // A block and how it goes back: to the allocator, or unmapped.
    struct TChunk {
        std::byte* Data = nullptr;
        std::size_t Bytes = 0;
        bool Mapped = false;
        TChunk(std::byte* AData, std::size_t ABytes, bool AMapped) : Data(AData), Bytes(ABytes), Mapped(AMapped) {}
        TChunk(TChunk&& Other) noexcept;
        TChunk& operator=(TChunk&&) = delete;
        ~TChunk();
    };

    std::vector<TChunk> FChunks;
    std::byte* FNext = nullptr;
    std::size_t FLeft = 0;
    std::vector<void*> FFree = std::vector<void*>(Largest / Step + 1, nullptr);
};
