#pragma once
// The gacha (server activity 19): a capsule machine with a fixed stock of prizes per activity version. Every
// draw takes one prize out of the remaining stock by weight (`chance` x draws left), so each draw changes the
// odds of the next; a ten-draw is ten successive draws for the price of nine. A free single draw comes back
// `freetime` seconds after the last one (server time). It runs on the device: the stock taken lives in the
// save (`gachaBuyTimes`, with the start of the activity it belongs to in `gachaStime`), the last free draw in
// `gachaFreeTime`.
//
//   GachaController::Install(factories, {.configs = configs, .taskComplete = ...});   // the slot's factory
//   auto* gacha = GachaController::Of(player);
//   gacha->Init(entry);                               // the first pulled entry of id 19 after the start
//   auto result = gacha->Draw(GachaDrawKind::Ten);    // stock, price and every prize in one save
//
// Drawing grants at once: the price is taken, the stock lowered and every prize (diamonds too) added in one
// save with the upload mark, so a panel closed during its show loses nothing. The running window compares
// the entry's times with the game clock's UTC time; there is no preview or reward-only tail. Main thread only.

#include "liveops/activity/ActivitySeams.h"
#include "player/Event.h"
#include "player/FeatureInterfaces.h"
#include "schema/config/ActivityCommon.h"
#include "schema/config/GachaTables.h"
#include "shell/config/IAccessFeature.h"

#include "PBActivity.pb.h"
#include "PBItem.pb.h"
#include "PBKxActivity.pb.h"
#include "PBKxGacha.pb.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvel::schema::config {
class ITableRandom;
}
namespace orvel::shell {
class ConfigManager;
}
namespace orvel::player {
class PlayerData;
class FeatureFactories;
} // namespace orvel::player

namespace orvel::liveops::gacha {

namespace cfg = ::Orvel::Match3::Config;

enum class GachaDrawKind { Free, Single, Ten };

// Why a draw did not happen; the panel shows the matching tip.
enum class GachaRefusal {
    None,
    Busy,        // a draw is already being shown
    Over,        // no config, or the window has closed (" UI_gachaIsOver")
    LackReward,  // a ten-draw with fewer than 10 draws left (" UI_gacha_lackReward")
    LackDiamond, // not enough diamonds ("UI_lackdiamond", then the shop)
    NotFree,     // the free draw is not ready
    SoldOut,     // nothing left to draw
};

// One prize of the machine, its draws left mirrored from the save.
struct GachaItemData {
    int32_t id = 0;
    int32_t key = 0;
    int32_t allTimes = 0;
    int32_t canbuyTimes = 0;
    int32_t uintNums = 0;
    int32_t weight = 0;
    int32_t rare = 0;
    int64_t gachaWeight() const { return static_cast<int64_t>(weight) * canbuyTimes; }
};

struct GachaDrawResult {
    GachaRefusal refusal = GachaRefusal::None;
    int32_t openType = 0;         // 1 single, 10 ten-draw
    std::vector<int32_t> indexes; // prize indexes in draw order
    bool anyRare = false;
    explicit operator bool() const { return refusal == GachaRefusal::None; }
};

struct GachaContext {
    shell::ConfigManager& configs;
    schema::config::TaskCompleted taskComplete = {};
    // The draws' random source; null: a generator of the controller's own, seeded from the device.
    schema::config::ITableRandom* random = nullptr;
    // The panel and the tips of AccessGacha; null: nothing opens.
    activity::IActivityScreens* screens = nullptr;
};

class GachaController final : public player::IFeatureController,
                              public player::IActivitySurplusTime,
                              public activity::IActivityEntryTaker,
                              public shell::IAccessFeature {
public:
    static constexpr int32_t kActivityId = 19;
    static constexpr int32_t kDiamondItem = 11;

    GachaController(player::PlayerData& player, GachaContext context);
    ~GachaController() override;

    static void Install(player::FeatureFactories& factories, GachaContext context);
    static GachaController* Of(player::PlayerData& player);

    // ===== the entry =====
    // Once per start of the game: a later activity start clears the stock taken (the free-draw time stays).
    void Init(const ::pb::ActivityEntry& data);
    void TakeActivityEntry(const ::pb::ActivityEntry& entry) override { Init(entry); }
    bool IsInited() const { return m_init; }
    // Raised at the end of Init and after every draw.
    player::Event<> UpdateGachaEntry;

    // ===== gates and window =====
    bool IsLevelUnLock() const;
    bool IsTaskUnLock() const;
    bool IsUnLockActivity() const { return IsLevelUnLock() && IsTaskUnLock(); }
    bool IsActivityValid() const;
    bool IsShowActivityEntry() const;
    bool IsGachaGetedAllRewards() const;
    bool IsRed() const { return CheckFree(); }
    bool CheckFree() const;
    bool IsInCurrentSuit(const cfg::PBItem& item) const;
    // The entry's end as Unix seconds; nothing without an entry.
    std::optional<int64_t> EndTimeUnix() const;
    platform::TimeSpan GetSurplusTime() const override;
    // The next free draw (Unix seconds, server time); nothing before the first free draw.
    std::optional<int64_t> NextFreeTimeUnix() const;
    int64_t ServerNow() const;

    // ===== the machine =====
    const cfg::PBGachaEventItem* GlobalConfig() const { return activityGlobalConfig; }
    const std::vector<GachaItemData>& Items() const { return gachaItemDatas; }
    int GetRewardNum() const;
    int32_t Version() const { return m_actData ? m_actData->version() : 0; }
    int64_t Price(bool tenDraw) const;
    // One weighted draw without replacement: lowers the prize's stock in memory and in the record (no save).
    // Index 0 with nothing changed when every prize left weighs 0.
    int GetRewardByWeight();
    // The whole draw of a button: checks, price, stock and prizes in one save, then UpdateGachaEntry.
    GachaDrawResult Draw(GachaDrawKind kind);
    // The stock anew from the save (the debug console may have cleared the draws taken).
    void RefreshStock() { InitRewardBuyTimes(); }
    // "GachaClear" is recorded once per activity version, when the stock is first seen empty: the mark is
    // in the preferences, so a new controller (another load of the save, a restart) records it no more.
    bool TakeClearNotice();

    // Pushes the panel when the config exists, else the tip "Access_CantGoNow".
    void AccessGacha();

    // ===== the access jump =====
    bool IsRunning() const override { return IsActivityValid(); }
    bool IsLevelUnlocked() const override { return IsLevelUnLock(); }
    int32_t UnlockLevel() const override;
    bool IsTaskUnlocked() const override { return IsTaskUnLock(); }
    int32_t UnlockTask() const override;
    bool IsInCurrentSuit(int32_t itemId) const override;

    static constexpr std::string_view kPanelClass = "UIActivityGachaPanel";

private:
    void InitRewardBuyTimes();
    int64_t UtcNowUnix() const;

    player::PlayerData& m_player;
    GachaContext m_context;
    std::unique_ptr<schema::config::ITableRandom> m_ownRandom;
    bool m_init = false;
    std::optional<::pb::ActivityEntry> m_actData;
    const cfg::PBEventOverallConfigItem* activityOverAllConfig = nullptr;
    const cfg::PBGachaEventItem* activityGlobalConfig = nullptr;
    std::vector<GachaItemData> gachaItemDatas;
};

} // namespace orvel::liveops::gacha
