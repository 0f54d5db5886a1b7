/*
 * Routes the program's global operator new and delete through malloc, aligned_alloc and free, and
 * tallies allocations in thread-local variables. The tallies move only while a counter is alive on
 * the thread. A counter reads its results as differences from the state it found, so counters must
 * end on their own thread, in reverse order of creation.
 */
#include "support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
thread_local int t_counting = 0;
// Never reset: each counter subtracts the total it started from, which is what lets counters nest.
thread_local size_t t_count = 0;
thread_local size_t t_largest = 0;

void* Allocate(std::size_t size) {
    if (t_counting > 0) {
        ++t_count;
        t_largest = size > t_largest ? size : t_largest;
    }
    // malloc may return null for zero bytes, so one byte is requested and null can only mean
    // failure.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    if (t_counting > 0) {
        ++t_count;
        t_largest = size > t_largest ? size : t_largest;
    }
    const auto alignment = static_cast<std::size_t>(align);
    // The size is rounded up to a multiple of the alignment for aligned_alloc: 20 bytes at 16
    // become 32.
    const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
    if (void* p = std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded)) {
        return p;
    }
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace orvel::match3::test {

AllocationCounter::AllocationCounter() : m_Start(t_count), m_LargestBefore(t_largest) {
    ++t_counting;
    t_largest = 0;
}

AllocationCounter::~AllocationCounter() {
    --t_counting;
    // Hands the larger value back to the outer counter: 64 before and 16 inside leave 64.
    t_largest = t_largest > m_LargestBefore ? t_largest : m_LargestBefore;
}

size_t AllocationCounter::Count() const {
    return t_count - m_Start;
}

size_t AllocationCounter::Largest() const {
    return t_largest;
}

} // namespace orvel::match3::test
