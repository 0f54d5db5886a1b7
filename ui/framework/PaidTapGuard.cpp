/*
 * Compares the last Arm time with the clock at each tap, so an action wrapped before an Arm is
 * still held back by it.
 */
#include "ui/framework/PaidTapGuard.h"

#include "platform/core/Component.h"

#include <utility>

namespace orvel::ui {

void PaidTapGuard::Arm(const platform::Time& time) {
    m_armedAt = time.RealtimeSinceStartup();
}

bool PaidTapGuard::Refuses(const platform::Time& time) const {
    // The end is exclusive: armed at 10.0, a tap at 10.25 is refused and one at 10.5 runs.
    return m_armedAt && time.RealtimeSinceStartup() - *m_armedAt < kQuietSeconds;
}

std::function<void()> PaidTapGuard::Guarded(const platform::Component& host, std::function<void()> action) const {
    return [this, &host, action = std::move(action)] {
        if (!Refuses(host.GetTime()) && action) {
            action();
        }
    };
}

} // namespace orvel::ui
