#pragma once
// Memory for the record store's records: carved from large blocks in steps of 8 bytes, with a
// free list per size, so a record costs its own bytes and no allocator header or rounding to
// 16. Large records and sanitizer builds (which must see every record as an allocation of
// its own) go to the global allocator.

#include <cstddef>
#include <memory>
#include <vector>

class TRecordPool {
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

private:
    static constexpr std::size_t Step = 8;
    static constexpr std::size_t Largest = 1024;
    static constexpr std::size_t ChunkBytes = std::size_t{1} << 20;

    static bool Pooled(std::size_t Bytes) { return !Sanitized && Bytes <= Largest; }
    // From the free list, a new block or the global allocator.
    void* AllocateElsewhere(std::size_t Bytes);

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

    std::vector<std::unique_ptr<std::byte[]>> FChunks;
    std::byte* FNext = nullptr;
    std::size_t FLeft = 0;
    std::vector<void*> FFree = std::vector<void*>(Largest / Step + 1, nullptr);
};
