#pragma once
// The personal skills challenge: an elimination contest played on the device. The player stands among the
// configured participants (shown out of 100, nine rivals on screen, each for ten) and wins levels in a row;
// each jump the panel shows eliminates a drawn share of those left, a given-up level eliminates the player,
// and the survivors of the seventh level share the grand prize of diamonds.
//
//   factories.Set(FeatureSlot::PersonalSkillsController, [&](PlayerData& p) {
//       return std::make_unique<PersonalSkillsController>(PersonalSkillsContext{.player = p, ...}); });
//   controller->OnUpdate();          // every frame in the game: starts and resets runs by the config windows
//   controller->CompleteJump();      // the panel showed a jump: the elimination step (the caller saves)
//   controller->ClaimWin();          // the win page's claim: the share and the run's end in one save
//
// The run lives in the save's `personalSkills`. Windows come from `PBEVSkillOveralls` on the device's UTC
// clock. A tick that changes nothing reads and compares only (no allocation). Main thread only.

#include "player/Event.h"
#include "player/FeatureInterfaces.h"
#include "schema/config/TableRandom.h"

#include "PBEVSkillOverall.pb.h"
#include "PBKxPlayer.pb.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace orvel::player {
class PlayerData;
}
namespace orvel::shell {
class ConfigManager;
}

namespace orvel::liveops::personal_skills {

namespace cfg = ::Orvel::Match3::Config;

inline constexpr int32_t kRivals = 9;
inline constexpr int32_t kFinalLevel = 7;
inline constexpr int32_t kParticipantsPerRival = 10;
// The grand prize's item: diamonds.
inline constexpr int32_t kWinPrizeItem = 11;

// One jump's elimination from `totalNum` participants with the rating row ("low;high" shares, the least
// number) and the drawn share `r`: the larger of r x totalNum and the least number, truncated; never more
// than are left.
struct JumpResult {
    int32_t eliminated = 0;
    int32_t totalNum = 0;
    // Rivals still shown: at most totalNum / 10.
    int32_t rivalsShown = 0;
    bool operator==(const JumpResult&) const = default;
};
JumpResult JumpOf(int32_t totalNum, double r, int32_t minDecrease, int32_t rivals);
// The two shares of a `decreaseRating` ("0.3;0.5"); false for a text that breaks the form (logged).
bool ParseDecreaseRating(std::string_view text, double& low, double& high);
// The rating row of a jump to `level`: the row at that position, the last row past the table's end; null
// for an empty table.
const cfg::PBEVSkillLevelRating* RatingRowOf(const cfg::PBEVSkillLevelRatings& table, int32_t level);
// The survivors' share of the grand prize: 0 when nobody is left.
int32_t PrizeShare(int32_t grandPrize, int32_t totalNum);

struct PersonalSkillsContext {
    player::PlayerData& player;
    shell::ConfigManager& configs;
    // The device's UTC clock in Unix seconds; empty: the player state's (TimeManager.UtcDateTimeNow).
    std::function<int64_t()> utcNow = {};
    // Whether the level-won panel is loading or open (a level just reached does not count yet).
    std::function<bool()> welldoneShown = {};
    // The draws of the rivals and of the eliminated share.
    schema::config::ITableRandom* random = nullptr;
};

class PersonalSkillsController final : public player::ITickedController, public player::IActivitySurplusTime {
public:
    explicit PersonalSkillsController(PersonalSkillsContext context);
    static PersonalSkillsController* Of(player::PlayerData& player);

    // True when a run starts, false when one is reset.
    player::Event<bool> OnChanged;

    const cfg::PBKxPlayer::PersonalSkills* Data() const;
    int32_t CurrentLevel() const;
    int32_t LastLevel() const;
    int32_t TotalNum() const;
    int32_t RewardNum() const;
    bool IsPlay() const;
    bool IsFail() const;
    bool HasNextJump() const;
    bool IsFinalChallenge() const;
    // The final jump is done and the run's clock still runs: its share of the grand prize is not yet granted.
    bool IsWinClaimable() const;
    // The survivors' share of the grand prize the win page offers (0 without a share).
    int32_t WinShare() const;
    // Grants the share of a claimable win and ends the run's clock (its claimed mark: the next tick resets
    // the run), in one save; the diamonds granted (0: nothing claimable, nothing changed).
    int32_t ClaimWin();
    int32_t GetActivityId() const;
    bool IsOpen() const { return GetActivityId() > 0; }
    // The rivals still shown; null without a run record.
    const google::protobuf::RepeatedPtrField<cfg::PBKxPlayer::SkillPlayer>* GetSkillPlayers() const;
    platform::TimeSpan GetSurplusTime() const override;

    // The opening page's Play: the run's own clock starts (saved with the next save).
    void OnPlay();
    void CompleteJump();
    void OnUpdate() override;

private:
    void ReadTables();
    const cfg::PBEVSkillOverall* WindowById(int32_t activityId) const;
    const cfg::PBEVSkillOverall* ValidWindow() const;
    void ResetRun(cfg::PBKxPlayer::PersonalSkills& data);
    void StartRun(const cfg::PBEVSkillOverall& window);
    void InitSkillPlayersData(cfg::PBKxPlayer::PersonalSkills& data);
    int64_t Now() const;

    PersonalSkillsContext m_context;
    bool m_read = false;
    const cfg::PBEVSkillOveralls* m_SkillOveralls = nullptr;
    const cfg::PBEVSkillConfig* m_Config = nullptr;
    const cfg::PBEVSkillLevelRatings* m_LevelRating = nullptr;
    mutable const cfg::PBEVSkillOverall* m_SkillOverallCache = nullptr;
};

} // namespace orvel::liveops::personal_skills
