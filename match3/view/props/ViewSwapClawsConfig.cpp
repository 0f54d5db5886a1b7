/*
 * Picks one of two animator states from a swap's direction and releases the owner's reference when
 * the animator reports that a state was left.
 */
#include "match3/view/props/ViewSwapClawsConfig.h"

#include "match3/view/views/View.h"
#include "platform/ui/prefab/ComponentRegistry.h"

namespace orvel::match3::view {

void ViewSwapClawsConfig::RegisterType() {
    using C = ViewSwapClawsConfig;
    platform::ui::ComponentRegistry::Register<C>("ViewSwapClawsConfig", "ViewAnimatorConfig")
        .Field("m_SwapHorizontalState", &C::m_SwapHorizontalState)
        .Field("m_SwapVerticalState", &C::m_SwapVerticalState);
}

void ViewSwapClawsConfig::PlayAnimation(EDirection direction) {
    const bool horizontal = direction == EDirection::Right || direction == EDirection::Left;
    Play(horizontal ? m_SwapHorizontalState : m_SwapVerticalState);
}

// The state info is not looked at, so both swap states end the view in the same way. A view
// without an owner has nothing to give back.
void ViewSwapClawsConfig::OnStateExit(const platform::ui::AnimatorStateInfo&, int) {
    // Not the base: the claws hold no destroy reference, they simply go.
    if (ViewOwner != nullptr) {
        ViewOwner->RemoveReference();
    }
}

} // namespace orvel::match3::view
