/*
 * Registers the badge with RedDotManager and applies the results it computes. Start does a forced
 * first check; later results arrive through SetData, which skips unchanged ones.
 */
#include "ui/framework/reddot/RedDotItem.h"

#include "platform/core/GameObject.h"

namespace orvel::ui::RedDot {

void RedDotItem::Start() {
    RedDotManager::Instance().RegisterRedDot(redDotTypes, *this);
    // Set only here, so a badge destroyed before its first frame has nothing to unregister.
    m_registered = true;
    ForceCheck();
}

void RedDotItem::OnDestroy() {
    if (m_registered) {
        RedDotManager::Instance().UnRegisterRedDot(*this);
    }
}

void RedDotItem::SetData(bool show, bool force) {
    if (!force && show == bCachedRedDot) {
        return;
    }
    if (platform::GameObject* dot = Go_RedDot.Get()) {
        dot->SetActive(show);
    }
    bCachedRedDot = show;
}

void RedDotItem::ForceCheck() {
    // Forced, because the cached state starts as false whatever the prefab's dot shows.
    SetData(RedDotManager::Instance().Check(redDotTypes, redDotId), true);
}

} // namespace orvel::ui::RedDot
