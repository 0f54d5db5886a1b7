/*
 * Keeps one set of reward hooks per platform context and resolves the two that have a fallback: an
 * installed function wins, else an already existing FlyManager is used.
 */
#include "ui/framework/reward/RewardServices.h"

#include "platform/core/Context.h"
#include "platform/core/GameObject.h"
#include "platform/ui/scene/Transform.h"
#include "ui/framework/fly/FlyManager.h"

namespace orvel::ui {

namespace {
struct RewardServicesInstalledSeam {
    RewardServices value;
};
RewardServices& Installed() {
    return platform::ContextSlot<RewardServicesInstalledSeam>().value;
}
} // namespace

void RewardServices::Install(RewardServices services) {
    // Replaces the whole set and merges nothing: installing only a topBar clears a playerItems
    // hook installed before.
    Installed() = std::move(services);
}

const RewardServices& RewardServices::Current() {
    return Installed();
}

platform::GameObject* RewardServices::FlyLayer() {
    if (const auto& layer = Installed().flyLayer) {
        // An installed function has the last word: when it returns null, the FlyManager is not
        // asked.
        return layer();
    }
    FlyManager* flies = FlyManager::Existing();
    return flies != nullptr ? flies->GetGameObject() : nullptr;
}

void RewardServices::PlayHitEffect(platform::ui::Transform* root, float seconds) {
    if (root == nullptr) {
        return;
    }
    if (const auto& hit = Installed().playHitEffect) {
        hit(root, seconds);
    } else if (FlyManager* flies = FlyManager::Existing()) {
        flies->PlayHitEffect(*root->GetGameObject(), seconds);
    }
}

} // namespace orvel::ui
