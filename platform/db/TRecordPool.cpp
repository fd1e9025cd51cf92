#include "TRecordPool.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <new>
#include <utility>

#include <sys/mman.h>

namespace {

// Bytes of every pool's blocks mapped on their own.
std::atomic<std::size_t> MappedTotal{0};

// Size bytes at an address that is a multiple of Size, mapped on their own; nullptr when the
// system refuses. Twice the size is mapped, and what lies outside the aligned part given back.
std::byte* MapAligned(std::size_t Size)
{
    void* area = mmap(nullptr, 2 * Size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (area == MAP_FAILED)
        return nullptr;
    auto* start = static_cast<std::byte*>(area);
    const auto address = reinterpret_cast<std::uintptr_t>(start);
    const std::size_t head = (Size - address % Size) % Size;
    if (head)
        munmap(start, head);
    munmap(start + head + Size, Size - head);
#ifdef MADV_HUGEPAGE
    // Only advice: where huge pages are off, the block works the same in small pages.
    madvise(start + head, Size, MADV_HUGEPAGE);
#endif
    MappedTotal += Size;
    return start + head;
}

} // namespace

TRecordPool::TChunk::TChunk(TChunk&& Other) noexcept
    : Data(std::exchange(Other.Data, nullptr)), Bytes(Other.Bytes), Mapped(Other.Mapped)
{
}

TRecordPool::TChunk::~TChunk()
{
    if (!Data)
        return;
    if (Mapped) {
        munmap(Data, Bytes);
        MappedTotal -= Bytes;
    } else {
        ::operator delete(Data);
    }
}

TRecordPool::~TRecordPool() = default;

std::size_t TRecordPool::MappedBytes()
{
    return MappedTotal.load();
}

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
    if (FLeft < size)
        NewChunk();
    void* block = FNext;
    FNext += size;
    FLeft -= size;
    return block;
}

void TRecordPool::NewChunk()
{
    // Room for the new block first, so that a failure leaves the pool as it was.
    if (FChunks.size() == FChunks.capacity())
        FChunks.reserve(2 * FChunks.size() + 4);
    const std::size_t bytes = FChunks.empty() ? FirstChunkBytes : std::min(2 * FChunks.back().Bytes, HugeChunkBytes);
    std::byte* data = bytes == HugeChunkBytes ? MapAligned(bytes) : nullptr;
    // Left unset: every record is written whole before it is read.
    if (data)
        FChunks.emplace_back(data, bytes, true);
    else
        FChunks.emplace_back(static_cast<std::byte*>(::operator new(bytes)), bytes, false);
    FNext = FChunks.back().Data;
    FLeft = bytes;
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
