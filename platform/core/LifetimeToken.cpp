/*
 * Each token makes a separate allocation; weak watches expire once it is replaced or destroyed.
 */
#include "platform/core/LifetimeToken.h"

namespace orvel::platform {

LifetimeToken::LifetimeToken() : m_state(std::make_shared<const char>()) {}

LifetimeToken::LifetimeToken(const LifetimeToken&) : LifetimeToken() {}

void LifetimeToken::Reset() {
    m_state = std::make_shared<const char>();
}

} // namespace orvel::platform
