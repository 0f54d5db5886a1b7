#pragma once
// The limited theme pack: one or two suit bundles sold for money while the server runs the theme pack
// activity (activity id 25). Lives in the player state's LimitedThemePackManager slot.
//
//   auto* packs = LimitedThemePackManager::Of(player);
//   packs->RefreshActivity(entry);              // each pulled list entry with AID 25
//   if (packs->IsActive()) ui.Open(packs->GetThemePackPrefab());
//   packs->OnUpdate.Add([] { ... });            // a refresh, a recorded purchase, a countdown read
//
// A bought bundle is recorded per pack version by the purchase grant itself (RecordGrant, through the
// player state's grant hook), in the grant's own save: an order recovered at the next start counts too and
// no bundle can be sold twice. An entry whose version has no pack leaves every gate false. Main thread only.

#include "platform/core/TimeSpan.h"
#include "player/Event.h"
#include "player/FeatureControllers.h"
#include "player/FeatureInterfaces.h"

#include "PBCommon.pb.h"
#include "PBItem.pb.h"
#include "PBKxPay.pb.h"
#include "PBLimitedThemePack.pb.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvel::shell {
class ConfigManager;
}

namespace orvel::shop::themepack {

namespace cfg = ::Orvel::Match3::Config;

inline constexpr int32_t kThemePackActivityId = 25;

struct LimitedThemePackContext {
    player::PlayerData& player;
    shell::ConfigManager& configs;
    // TaskManager.IsTaskComplete; empty: no task counts as complete.
    std::function<bool(int32_t taskId)> taskComplete = {};
};

class LimitedThemePackManager final : public player::IFeatureController, public player::IActivitySurplusTime {
public:
    explicit LimitedThemePackManager(LimitedThemePackContext context);

    static LimitedThemePackManager* Of(player::PlayerData& player);

    // --- server activity ---
    void RefreshActivity(const ::pb::ActivityEntry& entry);
    const ::pb::ActivityEntry* ActivityConfig() const { return m_activityConfig ? &*m_activityConfig : nullptr; }

    // --- gates ---
    // sTime < server time < eTime, with a pack.
    bool IsRunning() const;
    bool IsUnlock() const;
    bool IsLevelUnlock() const;
    bool IsTaskUnlock() const;
    // Every bundle bought for the current version (no bundles: sold out).
    bool IsSoldOut() const;
    bool IsActive() const;
    bool IsCompleted() const;
    // The item is the suit of a current bundle or one of that suit's pieces.
    bool IsInCurrentSuit(const cfg::PBItem& item) const;

    // --- purchases ---
    // Records the bundle for the current version (saved) and raises OnUpdate.
    void AddThemePackRecord(int32_t bundleId);
    bool IsThemePackPurchased(int32_t bundleId) const;
    // The grant's part: every current bundle sold by `pay` is recorded for the current version, without a
    // save of its own (the grant saves). True when something was recorded.
    bool RecordGrant(const cfg::PBKxPay& pay);

    // --- views ---
    // The current pack's panel name; empty without a pack.
    std::string GetThemePackPrefab() const;
    const cfg::PBThemePackData* CurrentPack() const { return m_currentThemePackData; }
    // The bundle row of an id, or null.
    const cfg::ThemePackGoodsConfig* FindBundle(int32_t bundleId) const;
    // Zero once sold out, without an entry or at eTime; else eTime minus the server time. Raises OnUpdate.
    platform::TimeSpan GetSurplusTime();
    // The countdown widget's view of the same: the lookup it runs is the controller's own cache, and the
    // player state never holds the controller as const.
    platform::TimeSpan GetSurplusTime() const override { return const_cast<LimitedThemePackManager*>(this)->GetSurplusTime(); }

    std::vector<int32_t> bundles;
    player::Event<> OnUpdate;

private:
    LimitedThemePackContext m_context;
    std::optional<::pb::ActivityEntry> m_activityConfig;
    const cfg::PBThemePack* m_activityData = nullptr;
    const cfg::PBThemePackData* m_currentThemePackData = nullptr;
};

} // namespace orvel::shop::themepack
