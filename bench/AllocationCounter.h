#pragma once
// Counts heap allocations for a benchmark program: include it in exactly one file of the program,
// which then replaces the global operator new. Read AllocationCount() around the frames measured.

#include <atomic>
#include <cstdlib>
#include <new>

// The counting operator new hands out malloc memory; GCC sees the inlined pair as a mismatch,
// which it is not.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace rr::bench {
inline std::atomic<long long> allocations{0};
inline long long AllocationCount() {
    return allocations.load(std::memory_order_relaxed);
}
}  // namespace rr::bench

void* operator new(std::size_t size) {
    rr::bench::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
