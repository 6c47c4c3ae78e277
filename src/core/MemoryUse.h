#pragma once
// How the process takes memory from the system, gives it back, and keeps
// it off the disk.
#include <cstddef>
#include <new>
#include <utility>

namespace vostan {

// Blocks of 256 KB and more (the arrays of a large ledger's rows, sort keys,
// report and export buffers) are mapped each on its own and unmapped when
// freed.  Left to itself the allocator raises that limit after the first
// large block is freed, and the next ones, taken from its heaps among rows
// that stay, stay resident after they are freed: a sort of a million rows
// held on to tens of megabytes that way.  Called once, at start-up.
void keepLargeBlocksApart();

// Asks the system to back the pages of a large block not yet written to
// with large pages where it can: a sort of a million rows fills blocks of
// tens of megabytes once each, and the first writes to small pages, one
// fault for every 4 KB, take as long as the sort itself.  The block is
// given back whole when it is freed.  Does nothing for small blocks or where
// the system does not offer it.
void adviseLargePages(void* data, size_t bytes);

// A block of size bytes whose every value is written before it is read; a
// large one comes straight from the system with every page in place (and
// zero), so that the first write of each page costs no fault of its own.
// Throws std::bad_alloc when there is no room.
void* freshPages(size_t size);
// Gives back a block freshPages made, of the same size.
void releasePages(void* block, size_t size) noexcept;

// An allocator for values that are all written before they are read: they
// are made without setting anything, in blocks of freshPages.
template <typename T> struct UnsetAllocator {
    using value_type = T;
    UnsetAllocator() = default;
    template <typename U> UnsetAllocator(const UnsetAllocator<U>&) noexcept {}
    T* allocate(size_t count) { return static_cast<T*>(freshPages(count * sizeof(T))); }
    void deallocate(T* at, size_t count) noexcept { releasePages(at, count * sizeof(T)); }
    template <typename U> void construct(U* at) noexcept { ::new (static_cast<void*>(at)) U; }
    template <typename U, typename... Args> void construct(U* at, Args&&... args)
    {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
    template <typename U> bool operator==(const UnsetAllocator<U>&) const noexcept { return true; }
};

// The password of the open ledger stays in memory for its later saves: no
// core dump of the process is written, nor may another process of the user
// attach to it and read its memory.  Called once, at start-up.
void turnCoreDumpsOff();

} // namespace vostan
