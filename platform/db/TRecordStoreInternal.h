#pragma once
// Internal to the record store's .cpp files: what its sections share. Not part of the
// store's interface.

#include <atomic>
#include <cstdint>

namespace RecordStoreInternal {

using TNodeCount = std::uint32_t;

template <typename N>
TNodeCount CountOf(const N* Node)
{
    return Node ? Node->Count : 0;
}

// Labels stay below 2^62, so that they read as non-negative long longs; a record appended
// after the last takes the last label plus AppendGap.
inline constexpr std::uint64_t LabelLimit = std::uint64_t{1} << 62;
inline constexpr std::uint64_t AppendGap = std::uint64_t{1} << 32;

// Order generations are unique in the whole program, as serial numbers are.
inline std::atomic<std::uint64_t> NextOrderGeneration{1};

} // namespace RecordStoreInternal
