#pragma once
// An allocator for arrays that may grow to millions of values: blocks of a large page or more
// are aligned to large pages and advised to use them, because first touching fresh memory one
// small page at a time costs more than filling it.

#include <sys/mman.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

inline constexpr std::size_t LargePageBytes = std::size_t{2} << 20;

// Blocks above this many bytes are refused with std::bad_alloc, as when memory runs short. No
// limit unless lowered: tests lower it to see what a failed allocation does without using up
// the machine's memory.
inline std::atomic<std::size_t> LargePageAllocationLimit{static_cast<std::size_t>(-1)};

template <class T>
class LargePageAllocator {
public:
    using value_type = T;

    LargePageAllocator() = default;
    template <class U>
    LargePageAllocator(const LargePageAllocator<U>& /*Other*/) noexcept {}

    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        const std::size_t bytes = n * sizeof(T);
        if (bytes > LargePageAllocationLimit.load(std::memory_order_relaxed)) throw std::bad_alloc();
        if (bytes < LargePageBytes) return static_cast<T*>(::operator new(bytes));
        const std::size_t whole = (bytes + LargePageBytes - 1) / LargePageBytes * LargePageBytes;
        void* block = std::aligned_alloc(LargePageBytes, whole);
        if (block == nullptr) throw std::bad_alloc();
        madvise(block, whole, MADV_HUGEPAGE);  // only advice: the memory works without
        return static_cast<T*>(block);
    }

    void deallocate(T* p, std::size_t n) noexcept {
        if (n * sizeof(T) < LargePageBytes) ::operator delete(p);
        else std::free(p);
    }

    template <class U>
    friend bool operator==(const LargePageAllocator&, const LargePageAllocator<U>&) noexcept {
        return true;
    }
};
