#include "match3/view/effects/EffectSpawner.h"

namespace orvel::match3::view {

void Effect::OnRecycle() {
    m_TrailRemoveDelayDuration = 0.0f;
    m_GameObject = nullptr;
    m_Transform = nullptr;
    RecycleItem::OnRecycle();
}

void EffectSpawner::Preload(const std::vector<std::string>&) {}

bool EffectSpawner::Spawn(std::string_view, platform::ui::Vector3, EffectHandle& handle) {
    handle = EffectHandle();
    return false;
}

void EffectSpawner::DelayRemove(Effect& effect, float) {
    effect.RemoveReference();
}

} // namespace orvel::match3::view
