#pragma once
// The flip-card treasure hunt (server activity 30): won levels give the event token; one flip cost of
// tokens turns a card of a 25-card floor, which gives points or one of the three treasures the player chose;
// floor after floor, every `treasureFloor`-th floor rare; points buy items in the exchange. This is the
// run's logic: windows, unlock gate, settings row, season reset, level tokens, red dot, the daily invitation,
// the entries and the opening of the three panels (their names from the settings row, each a skin of its
// class). The board's draws are FlipCardBoard's.
//
//   factories.Set(FeatureSlot::FlipCardCtrl, [&](PlayerData& p) {
//       return std::make_unique<FlipCardController>(FlipCardContext{.activity = {.player = p, .configs = c}}); });
//   FlipCardController::Of(player)->InitData(entry);   // the activity list's entry of id 30, once per entry
//   int tokens = flip->AddActivityScoresByLevel(0);    // a won normal level
//
// Windows on the server clock: preview for two days after STime (strict both ends), running until three
// days before ETime, then the reward tail until ETime. A run is known by its STime; a later one starts the
// save section over. Main thread only.

#include "analytics/records/LiveOpsEvents.h"
#include "liveops/activity/ActivityContext.h"
#include "player/Event.h"
#include "player/FeatureInterfaces.h"
#include "schema/config/FlipCardTables.h"
#include "schema/player/FlipCardRecord.h"

#include "PBActivity.pb.h"
#include "PBKxActivity.pb.h"
#include "PBKxFlipCard.pb.h"
#include "PBActivityBigExchange.pb.h"

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::prefs {
class Preferences;
}

namespace orvel::liveops::flip_card {

namespace cfg = ::Orvel::Match3::Config;

// The preview page's open argument.
struct FlipCardPreShowParam {
    std::string tipsKey;
    bool lockStatus = false;
    int type = 1; // 1 preview or lock notice (opened), 2 daily invitation (pushed)
};

// The three panels of a run, in the settings row's order.
enum class FlipCardPanel { PreShow = 0, Board = 1, Info = 2 };
// Their classes in the panel name table.
inline constexpr std::string_view kFlipCardPanelClasses[] = {"FlipCardPreShowPanel", "UIFlipCardPanel",
                                                            "FlipCardDesPanel"};

struct FlipCardContext {
    activity::ActivityContext activity;
    // The end record's once-per-run gate; null: no end record.
    platform::prefs::Preferences* prefs = nullptr;
    // Whether won levels pay double now; null: a timed holding of item 80.
    std::function<bool()> pointsDoubled = {};
    // Where the records go; null: every analytics back end.
    std::function<void(analytics::EFlipCardReason reason, std::vector<int32_t> values)> post = {};
    // Opens (push false) or pushes a panel asset by its name; null: nothing opens.
    std::function<void(std::string_view uiName, std::any param, bool push)> show = {};
    // Whether the asset catalog holds "UI/<name>"; null: every name is present.
    std::function<bool(std::string_view uiName)> hasAsset = {};
};

// The asset a settings row's panel name opens: the name itself when the panel name table lists it for the
// panel's class and the catalog holds it, else the first listed name of that class the catalog holds (empty
// when none). Names from config never reach another class or a path of their own.
std::string ResolveFlipCardPanel(FlipCardPanel panel, std::string_view configured,
                                 const std::function<bool(std::string_view)>& hasAsset);

class FlipCardController final : public player::IFeatureController,
                                 public player::IActivitySurplusTime,
                                 public activity::IActivityEntryTaker,
                                 public player::IActivityVersionSource {
public:
    static constexpr int32_t kActivityId = 30;
    static constexpr int32_t kDoublePointsItem = 80;
    static constexpr int FLIPCARDCOUNT = 25;
    static constexpr int64_t kPreviewSeconds = 172'800;
    static constexpr int64_t kRewardProtectSeconds = 259'200;

    explicit FlipCardController(FlipCardContext context);
    ~FlipCardController() override;

    static FlipCardController* Of(player::PlayerData& player);

    // Raised at the end of InitData and when the event is found past its running window.
    player::Event<> UpdateFlipCardEntry;

    // ===== the entry =====
    void InitData(const ::pb::ActivityEntry& data);
    void TakeActivityEntry(const ::pb::ActivityEntry& entry) override { InitData(entry); }
    int32_t ActivityVersion() const override { return actData ? actData->version() : 0; }
    const ::pb::ActivityEntry* Entry() const { return actData ? &*actData : nullptr; }
    const cfg::FlipCardOverallItem* Settings() const { return activityGlobalConfig; }
    const cfg::PBEventOverallConfigItem* Gate() const { return activityOverAllConfig; }
    bool IsInit() const { return init; }

    // ===== windows and gate =====
    bool IsActivityPreShow() const;
    bool IsActivityProcessing() const;
    bool IsInActivityRewardProtectTime() const;
    bool IsActivityValid() const { return IsActivityProcessing() && IsUnLockActivity(); }
    bool IsUnLockActivity() const;
    bool IsLevelUnLock() const;
    bool IsTaskUnLock() const;
    bool IsShowActivityEntry() const;
    bool IsWellDoneShowEntry() const;
    // Some exchange the player can make now: points reaching its price, an exchange left.
    bool CanExchangeAnyReward() const;
    // One exchange of points for the offer's item: the points and the item reach the file in the grant's
    // save (through the reward pop-up's flow when one is installed). Any other result changes nothing.
    schema::player::FlipExchangeResult Exchange(player::PlayerData& player, const cfg::FlipCardPointChangeItem& offer);
    platform::TimeSpan GetSurplusTime() const override;

    // ===== opening =====
    void OpenActivity();
    bool OpenActivityPreShow();
    // The asset of one of the run's panels (empty without a settings row or a present skin).
    std::string PanelName(FlipCardPanel panel) const;
    void OpenInfo();

    // ===== red dot and the daily invitation =====
    void RefreshActivityRedDot();
    void TryDisappearRedDot();
    bool RedDotShown() const;
    void CheckPopActivityEntryPanel();

    // ===== tokens, suit, bundles =====
    int32_t AddActivityScoresByLevel(int32_t levelMode);
    int32_t TokenId() const { return activityGlobalConfig != nullptr ? activityGlobalConfig->token() : 0; }
    int32_t Tokens() const;
    int32_t Scores() const;
    bool IsInCurrentSuit(int32_t itemId) const;
    std::vector<const cfg::LimitGiftBundle*> GetCurrentSeasonGiftBundles() const;
    int GetCurrentAvailableGiftBundleCount() const;

    // ===== the run's tables =====
    const std::vector<const cfg::FlipCardPointChangeItem*>& ExchangeItems() const { return flipExchangeItems; }
    std::vector<const cfg::FlipCardPointChangeItem*>& MutableExchangeItems() { return flipExchangeItems; }
    // The treasures of a floor type (1 normal, 2 rare), in table order.
    const std::vector<const cfg::FlipCardRewardConfigItem*>& RewardItems(int32_t floorType) const;
    const std::map<int32_t, std::vector<const cfg::FlipCardRewardConfigItem*>>& RewardMap() const {
        return flipRewardItems;
    }
    int32_t ScoreWeight() const { return scoreWeightValue; }
    // The floor type of the saved floor (1 normal, 2 rare).
    int32_t CurrentFloorType() const;

    void Post(analytics::EFlipCardReason reason, std::vector<int32_t> values) const;
    const FlipCardContext& Context() const { return m_context; }

private:
    void PreHandleActivityConfig();
    void CheckVersionDataUpdate();
    void TrySendFlipCardEndEvent();
    void PlayerDataOnLevelChanged();
    platform::DateTime ResetNow() const;
    // "EventPost_FlipCardEnd_" + the user id: "" while the run's end record is unsent.
    std::string EndGateKey() const;
    int64_t Now() const { return m_context.activity.ServerNowUnix(); }
    void Show(FlipCardPanel panel, std::any param, bool push);

    FlipCardContext m_context;
    std::optional<::pb::ActivityEntry> actData;
    const cfg::PBEventOverallConfigItem* activityOverAllConfig = nullptr;
    const cfg::FlipCardOverallItem* activityGlobalConfig = nullptr;
    std::vector<const cfg::FlipCardPointChangeItem*> flipExchangeItems;
    std::map<int32_t, std::vector<const cfg::FlipCardRewardConfigItem*>> flipRewardItems;
    bool init = false;
    int32_t scoreWeightValue = 0;
    bool flipCardShow = false;
    platform::Subscription m_levelListener;
};

} // namespace orvel::liveops::flip_card
