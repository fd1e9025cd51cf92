#include "TRecordPool.h"

#include <algorithm>
#include <new>

TRecordPool::~TRecordPool() = default;

void* TRecordPool::AllocateElsewhere(std::size_t Bytes)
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
