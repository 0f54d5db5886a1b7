#pragma once
// Collections: a suit group is complete when the player owns every item of every listed suit, a room group
// when every story task of every listed room is done. A complete group pays its reward once, and once more
// 50 diamonds when its completion picture is shared. The controller reads the group tables, computes
// progress afresh, announces progress with the progress pop-up, records taken rewards in the save record
// (`achievement`) before granting them through the claim flow, and announces rare suits (rare 3 and up)
// to the player's guild once each (`getedSuitIdList`).
//
//   AchievementController& achievements = *AchievementController::Of(player);
//   achievements.GetRewardNum();                                    // claimable groups (0 while locked)
//   achievements.OnGetCompletedReward(EAchievementType::Suit, 1);   // started, not awaited
//
// The neighbours it needs (the task manager's rooms, the panel manager, the claim flow, the guild) come
// through AchievementServices; an empty one answers "nothing" (no tasks, no panels, no guild). Main thread
// only.

#include "player/Event.h"
#include "player/FeatureControllers.h"

#include "PBAchievement.pb.h"
#include "platform/core/Subscription.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Orvel::Match3::Config {
class PBKxMakeUpSuit;
}
namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::prefs {
class Preferences;
}
namespace orvel::player {
class PlayerData;
}
namespace orvel::shell {
class ConfigManager;
}

namespace orvel::profile::achievement {

namespace cfg = ::Orvel::Match3::Config;

// The story tasks of a room in table order (of one task type; 0: all), as the task manager lists them.
std::vector<int32_t> RoomTaskIds(shell::ConfigManager& configs, int32_t roomId, int32_t taskType = 0);

enum class EAchievementType : int32_t { Suit = 0, Room = 1 };
enum class EAchievementRewardType : int32_t { Completed = 0, Share = 1 };

// One group, built from its table row.
struct AchievementData {
    std::vector<int32_t> GroupContent;
    std::string GroupName;
    std::vector<int32_t> GroupReward;
    int32_t Id = 0;
};

struct AchievementContext {
    player::PlayerData& player;
    shell::ConfigManager& configs;
    platform::prefs::Preferences& prefs;
};

class AchievementController final : public player::IFeatureController {
public:
    static constexpr int32_t ShareRewardDiamond = 50;
    static constexpr int32_t kShareRewardItem = 11;
    static constexpr int32_t kAnnouncedRare = 3;
    static constexpr int32_t kSuitGetMessage = 6;
    static constexpr std::string_view kLastConfigKey = "LastAchievementConfig";

    explicit AchievementController(AchievementContext context);
    ~AchievementController() override;
    AchievementController(const AchievementController&) = delete;
    AchievementController& operator=(const AchievementController&) = delete;

    static AchievementController* Of(player::PlayerData& player);

    // Subscribes to item and level changes and takes the progress baseline.
    void Init() override;

    // --- groups and progress ---
    // Null for a type other than Suit or Room.
    const std::vector<AchievementData>* GetAchievementDatas(EAchievementType type);
    const AchievementData* GetAchievementData(EAchievementType type, int32_t id);
    int32_t GetNewAchievementProgress(EAchievementType type, int32_t id);
    int32_t GetOldAchievementProgress(EAchievementType type, int32_t id) const;
    void UpdateAchievementProgress(EAchievementType type, int32_t id, int32_t progress);
    bool IsContentItemCompleted(EAchievementType type, int32_t contentId);
    bool TryGetAchievementId(EAchievementType type, int32_t contentId, int32_t& id);
    bool TryGetSuitId(int32_t itemId, int32_t& suitId);

    // --- unlock, claimable groups, new groups ---
    int32_t UnlockLevel();
    bool IsUnlock();
    int32_t GetRewardNum();
    int32_t GetRewardNum(EAchievementType type);
    int32_t GetFirstCouldReward(EAchievementType type);
    bool HasNewAchievementConfig();
    void SaveNewAchievementConfigIfNeed();

    // --- rewards ---
    bool HasGetReward(EAchievementType type, int32_t id, EAchievementRewardType rewardType) const;
    bool HasGetCompleteReward(EAchievementType type, int32_t id) const {
        return HasGetReward(type, id, EAchievementRewardType::Completed);
    }
    bool HasGetShareReward(EAchievementType type, int32_t id) const {
        return HasGetReward(type, id, EAchievementRewardType::Share);
    }
    void SaveGetReward(EAchievementType type, int32_t id, EAchievementRewardType rewardType);
    // Started and not awaited: records and grants in one save, shows the items through the claim flow, then
    // (completion) opens the completion pop-up.
    void OnGetReward(EAchievementType type, int32_t id, EAchievementRewardType rewardType);
    void OnGetCompletedReward(EAchievementType type, int32_t id) { OnGetReward(type, id, EAchievementRewardType::Completed); }
    void OnGetShareReward(EAchievementType type, int32_t id) { OnGetReward(type, id, EAchievementRewardType::Share); }
    // The reward tooltip of a group, anchored at `anchor`.
    void OnDisplayReward(const platform::GameObject* anchor, EAchievementType type, int32_t id);

    // --- announcements ---
    void FireProgressIfNeed(EAchievementType type, int32_t contentId);
    void TrySendRareSuitMsgToGuild(int32_t suitId);

    // --- handlers ---
    void OnPropChanged(int32_t itemId, int32_t count);
    void OnLevelChanged();
    // A story task of the room ended.
    void OnEndTask(int32_t roomId);

    player::Event<> OnRewardNumChanged;
    player::Event<bool> OnStateChanged;
    player::Event<EAchievementType, int32_t> OnGetCompletedRewardEvent;
    player::Event<EAchievementType, int32_t> OnGetShareRewardEvent;

private:
    // Whether a claimed mark of that kind can be written (a loaded save, a known kind): a claim grants
    // nothing it cannot mark.
    bool CanMarkGetReward(EAchievementRewardType rewardType) const;
    // The record's claimed mark, unsaved; false when it was there already or cannot be written.
    bool MarkGetReward(EAchievementType type, int32_t id, EAchievementRewardType rewardType);
    void AnnounceGetReward(EAchievementType type, int32_t id, EAchievementRewardType rewardType);
    struct Claim;
    std::map<int32_t, int32_t>* Progress(EAchievementType type);
    const cfg::PBKxMakeUpSuit* FindSuit(int32_t suitId);
    bool Claimable(EAchievementType type, const AchievementData& data);

    AchievementContext m_context;
    int32_t m_UnlockLevel = -1;
    bool m_LastIsUnlock = false;
    std::optional<std::vector<AchievementData>> m_SuitDatas, m_RoomDatas;
    std::map<int32_t, int32_t> m_SuitProgress, m_RoomProgress;
    // Rare suits whose announcement is on its way.
    std::vector<int32_t> m_Announcing;
    std::shared_ptr<AchievementController*> m_alive;
    platform::Subscription m_PropChanged;
    platform::Subscription m_LevelChanged;
};

} // namespace orvel::profile::achievement
