#include "TRecordPool.h"

#include <algorithm>
#include <new>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif
#else
constexpr bool Sanitized = false;
#endif

} // namespace

TRecordPool::~TRecordPool() = default;

bool TRecordPool::Pooled(std::size_t Bytes)
{
    return !Sanitized && Bytes <= Largest;
}

void* TRecordPool::Allocate(std::size_t Bytes)
{
    if (!Pooled(Bytes))
        return ::operator new(Bytes);
    const std::size_t size = (Bytes + Step - 1) / Step * Step;
    void*& head = FFree[size / Step];
    if (head) {
        void* block = head;
        head = *static_cast<void**>(block);
        return block;
    }
    if (FLeft < size) {
        // Left unset: every record is written whole before it is read.
        FChunks.push_back(std::make_unique_for_overwrite<std::byte[]>(ChunkBytes));
        FNext = FChunks.back().get();
        FLeft = ChunkBytes;
    }
    void* block = FNext;
    FNext += size;
    FLeft -= size;
    return block;
}

void TRecordPool::Free(void* Block, std::size_t Bytes)
{
    if (!Pooled(Bytes)) {
        ::operator delete(Block);
        return;
    }
    const std::size_t size = (Bytes + Step - 1) / Step * Step;
    void*& head = FFree[size / Step];
    *static_cast<void**>(Block) = head;
    head = Block;
}

void TRecordPool::Clear()
{
    FChunks.clear();
    FNext = nullptr;
    FLeft = 0;
    std::fill(FFree.begin(), FFree.end(), nullptr);
}
