// The level screen's reward bubble: shown when the bubble's placement says it is due, it offers a video
// whose reward is a board booster used at once, or an item given to the player.

#include "platform/assets/AssetCatalog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "player/ItemEnums.h"
#include "player/PlayerData.h"
#include "schema/config/AdRewardTables.h"
#include "ui/framework/loaders/LoaderServices.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/ads/ADRewardManager.h"
#include "ui/level/ads/FlyAdRewardLogic.h"
#include "ui/level/bubble/RewardBubble.h"
#include "ui/level/screen/UIMatch3Impl.h"

namespace orvel::ui::level {

namespace log = platform::log;

namespace {

constexpr std::string_view kBubbleAddress = "ADRewardBubble/ADRewardBubble";
constexpr int32_t kBubblePlacement = static_cast<int32_t>(AdRewardType::ADRewardBubble);
// Seconds between the bubble being due and its loading.
constexpr float kBubbleDelay = 1.0f;

// Null when the placement has no logic or one of another type; callers then work with item 0 and
// count 0.
FlyAdRewardLogic* BubbleLogic() {
    return dynamic_cast<FlyAdRewardLogic*>(ADRewardManager::Instance().GetAdRewardLogic(kBubblePlacement));
}

} // namespace

// The check keeps a second call from subscribing twice, which would start two routines for each
// event. The callback holds `this`, so the subscription has to end before this object does.
void UIMatch3Impl::InstallAdBubble() {
    if (m_DisplayAdListener.Active()) {
        return;
    }
    m_DisplayAdListener = FlyAdRewardLogic::OnDisplayAd.Subscribe([this] { m_Screen.StartRoutine(ShowAdBubble()); });
}

void UIMatch3Impl::RemoveAdBubble() {
    m_DisplayAdListener.Reset();
}

// The catalog and root are checked after the wait, not before, since the screen can change during
// it.
platform::Routine UIMatch3Impl::ShowAdBubble() {
    co_await platform::Seconds{kBubbleDelay};
    platform::assets::AssetCatalog* catalog = LoaderServices::Catalog();
    if (catalog == nullptr || m_Root == nullptr) {
        co_return;
    }
    platform::assets::InstantiateHandle handle = catalog->InstantiateAsync(std::string(kBubbleAddress), m_Root);
    co_await handle;
    platform::GameObject* instance = handle.Result().Get();
    catalog->Release(handle);
    if (instance == nullptr) {
        log::Error("[Match3] the reward bubble {} did not load", kBubbleAddress);
        co_return;
    }
    // The old bubble goes only once the new one has loaded, so a failed load leaves it in place.
    // This has to come before `_adFlyReward` is set, or it would destroy the new bubble.
    ClearADReward();
    instance->SetActive(true);
    _adFlyReward = platform::ObjectRef<platform::GameObject>(instance);
    const FlyAdRewardLogic* logic = BubbleLogic();
    const auto [itemId, count] = logic != nullptr ? logic->GetADReward() : std::pair<int32_t, int32_t>{0, 0};
    const float lifetime = logic != nullptr ? logic->disappearTime : 0.0f;
    if (auto* bubble = instance->GetComponent<RewardBubbleSystem>()) {
        bubble->SetClick([this] { OnAdRewardButtonClick(); });
        bubble->Play(itemId, lifetime);
    }
    // The bubble removes itself when its time is up; without a logic the delay is 0.
    platform::Destroy(instance, lifetime);
}

void UIMatch3Impl::OnAdRewardButtonClick() {
    ADRewardManager::Instance().TryShowRewardVideo(
        kBubblePlacement, [this] { OnRewarded(); }, nullptr);
}

// Runs as the video's reward callback and reads the reward from the logic again, not from the
// bubble, which may have expired meanwhile.
void UIMatch3Impl::OnRewarded() {
    const FlyAdRewardLogic* logic = BubbleLogic();
    const auto [itemId, count] = logic != nullptr ? logic->GetADReward() : std::pair<int32_t, int32_t>{0, 0};
    if (schema::config::IsBoardPropReward(itemId)) {
        if (m_Runner != nullptr && m_Runner->IsInit) {
            // One UseProp per unit, so a count of 3 uses the booster three times.
            for (int32_t i = 0; i < count; ++i) {
                m_Runner->UseProp(static_cast<match3::EPropId>(itemId));
            }
        }
    } else if (itemId != 0) {
        if (player::PlayerData* player = UIServices::Player()) {
            // `logic` cannot be null here: a non-zero item id only comes from an existing logic.
            logic->GrantADReward(*player);
        }
    }
    ClearADReward();
}

void UIMatch3Impl::ClearADReward() {
    if (platform::GameObject* bubble = _adFlyReward.Get()) {
        platform::Destroy(bubble);
    }
    // Reset even when no bubble was found, so an expired reference is not kept.
    _adFlyReward = {};
}

} // namespace orvel::ui::level
