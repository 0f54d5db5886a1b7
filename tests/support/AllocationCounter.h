#pragma once
// Counts heap allocations of the calling thread while a scope asks for it (this program replaces the
// global operator new). Counters nest: each counts every allocation since it was made, inner ones included.

#include <cstddef>

namespace orvel::match3::test {

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    size_t Count() const;
    // Bytes of the largest allocation since it was made (while no counter made later is alive).
    size_t Largest() const;

private:
    size_t m_Start;
    size_t m_LargestBefore;
};

} // namespace orvel::match3::test
