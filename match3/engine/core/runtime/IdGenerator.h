#pragma once
// A key sequence of the level: 1, 2, 3 ... in order of request, so 0 names nothing.

#include <cstdint>

namespace orvel::match3 {

class IdGenerator {
public:
    int32_t Generate() { return m_Next++; }
    // The key the next Generate returns.
    int32_t Peek() const { return m_Next; }

private:
    int32_t m_Next = 1;
};

} // namespace orvel::match3
