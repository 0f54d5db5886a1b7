#include "ui/framework/PaidTapGuard.h"

namespace orvel::ui {

void PaidTapGuard::Arm(const platform::Time& time) {
    m_armedAt = time.RealtimeSinceStartup();
}

bool PaidTapGuard::Refuses(const platform::Time& time) const {
    return m_armedAt && time.RealtimeSinceStartup() - *m_armedAt < kQuietSeconds;
}

} // namespace orvel::ui
