#pragma once
// The collect event: editions scheduled by the config table (no server entry). While an edition runs and the
// player is past its level, levels carry hearts or propellers; what a won level gathered becomes points on
// the level-won panel, and the points climb a row of stages, each paying its items when reached. When the
// edition's end passes, its points are dropped.
//
//   factories.Set(FeatureSlot::CollectController, [&](PlayerData& p) {
//       return std::make_unique<CollectController>(CollectContext{.player = p, .configs = configs}); });
//   auto* collect = CollectController::Of(player);
//   collect->OnUpdate();                              // every frame in the game: ends and starts editions
//   auto claim = collect->ClaimWonLevel(level, 3, false, ELevelMode::Normal);  // a won level's pieces
//
// The save section `collect` holds the running edition and its points; the stages follow from the points.
// Edition windows are on the game clock's UTC time (start inclusive, end exclusive to start, the end passed
// strictly to end); the section's start stamp is the device clock's. The tick allocates nothing once the
// tables are read. Main thread only.

#include "analytics/core/Record.h"
#include "liveops/activity/ActivitySeams.h"
#include "match3/engine/core/util/Enums.h"
#include "platform/core/TimeSpan.h"
#include "player/Event.h"
#include "player/FeatureInterfaces.h"

#include "PBEVCollectOverall.pb.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace orvel::player {
class PlayerData;
}
namespace orvel::shell {
class ConfigManager;
}
namespace orvel::schema::config {
class CollectTables;
}

namespace orvel::liveops::collect {

namespace cfg = ::Orvel::Match3::Config;

struct CollectContext {
    player::PlayerData& player;
    shell::ConfigManager& configs;
    // The opening pop-up's queue; null: none is queued.
    activity::IActivityScreens* screens = nullptr;
    // Whether the level-won panel is loading or open and not yet closed (the level just won does not count
    // yet); null: never.
    std::function<bool()> wonPanelShowing = {};
    // Where the records go; null: every analytics back end.
    std::function<void(const analytics::RecordSpec& spec, std::vector<analytics::FieldValue> values)> post = {};
};

class CollectController final : public player::ITickedController, public player::IActivitySurplusTime {
public:
    static constexpr int32_t kHeartCollectId = 4;
    static constexpr std::string_view kInfoPanelClass = "UICollectInfo";

    explicit CollectController(CollectContext context);
    ~CollectController() override;
    CollectController(const CollectController&) = delete;
    CollectController& operator=(const CollectController&) = delete;

    static CollectController* Of(player::PlayerData& player);

    // True when an edition starts and after every gain, false when an edition ends.
    player::Event<bool> OnChanged;

    // ===== the tables =====
    const cfg::PBEVCollectOverall* GetActivityConfig(int32_t activityId);
    // The edition that may start now; null when none.
    const cfg::PBEVCollectOverall* GetVaildActivityConfig();
    // The running edition's stage rows in table order (empty when none runs or its row is gone).
    std::vector<cfg::PBEVCollectReward> GetRewardsConfig() const;
    const std::vector<const cfg::PBEVCollectReward*>& Stages() const;
    // The running edition's row of that `stage` value; null when none.
    const cfg::PBEVCollectReward* GetRewardConfig(int32_t activityId, int32_t stage);

    // ===== the stages =====
    // The stage a point total is in (1-based; the last once all are reached); 0 when no edition runs.
    int32_t GetStage(int64_t collectNumber) const;
    int32_t GetCurrentStage() const;
    // The points inside the current stage (in the last stage they may pass its need).
    int32_t GetCurrentCollectNum() const;
    int32_t GetNeedCollectNum();
    int32_t GetNeedCollectNum(int32_t stage);
    bool IsAllCollectCompleted() const;
    int32_t Number() const;

    // ===== the edition =====
    int32_t RunningActivityId() const;
    // The running edition's collectible (4 the heart, others the propeller); 0 when none runs.
    int32_t GetCollectId() const;
    // The small icon under "Item_90/".
    std::string GetCollectSmallRes() const;
    bool IsOpen() const;
    // Levels carry collect items: the edition is open and the player is past its level.
    bool GetOpenLevel() const;
    platform::TimeSpan GetSurplusTime() const override;

    void OnUpdate() override;

    // ===== a won level =====
    struct WonLevelClaim {
        // The current stage before the claim and the points inside it, and the stage plus the stages reached.
        int32_t startStage = 0;
        int32_t startNum = 0;
        int32_t endStage = 0;
        // The points added; 0 when nothing was claimed.
        int32_t points = 0;
        // The reached stages' items, one record per item id in first-seen order.
        std::vector<std::pair<int32_t, int32_t>> rewards;
        // The points were doubled by the double-points buff held at the claim.
        bool buffx2 = false;
    };
    static int32_t GetScore(int32_t collectNumber, bool hasBuffx2, match3::ELevelMode levelMode);
    // A won level's pieces: the points, every stage they reach (its items with reason Collect, and the level
    // and stage of the last one) in one save with upload; then a step record per stage, the increase record
    // and the change event. Nothing changes when no pieces came, the event is not open, the player is not past
    // its level or every stage is reached.
    WonLevelClaim ClaimWonLevel(int32_t level, int32_t collectNumber, bool hasBuffx2, match3::ELevelMode levelMode);

private:
    void LazyInit() const;
    const cfg::PBEVCollectOverall* RunningRow() const;
    const std::vector<const cfg::PBEVCollectReward*>& StagesOf(const cfg::PBEVCollectOverall* row) const;
    int64_t NowUnix() const;
    std::string StartText() const;
    void Post(const analytics::RecordSpec& spec, std::vector<analytics::FieldValue> values) const;
    void EndEdition(const cfg::PBEVCollectOverall* row);
    void StartEdition(const cfg::PBEVCollectOverall& row);
    // Marks a stage reached at that level; the values of its step record.
    std::vector<analytics::FieldValue> OnStageCompeted(int32_t level, int32_t stage);

    CollectContext m_context;
    // The tables are read on first use, by whichever question comes first.
    mutable bool m_initialized = false;
    mutable std::unique_ptr<schema::config::CollectTables> m_tables;
    mutable std::unordered_map<int32_t, std::vector<const cfg::PBEVCollectReward*>> m_stagesByGroup;
    const cfg::PBEVCollectOverall* m_CollectOverallCache = nullptr;
    const cfg::PBEVCollectReward* m_RewardCache = nullptr;
    std::unordered_set<int32_t> m_HasSendStartEvent;
    std::unordered_set<int32_t> m_HasSendEndEvent;
    uint64_t m_wonPanelClosed = 0;
};

} // namespace orvel::liveops::collect
