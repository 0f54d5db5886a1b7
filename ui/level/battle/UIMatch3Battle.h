#pragma once
// The battle levels of the level screen: a main level's board played against another player (the make-up
// battle, rank id 32; the ranked battle, 27; other kinds occur) or to rob a live room. The level screen
// calls these at a battle's end; the result panels belong to the battle screens and are pushed by name.
//
//   UIMatch3Battle::PvpLevelSettlement(*screen.openParam());   // a won battle
//   UIMatch3Battle::ExitFromPVP(/*exit=*/false);                // lost (true: the player quit)
//   UIMatch3Battle::SetServices(&liveRoom);                     // the live room and its buff
//
// Every battle ends in a result panel: a won battle of a kind that is neither 32 nor 27 shows the battle
// result "UI_PveMatchResult", as a lost one does, so that the player is never left on a finished board.
// Main thread only; the installed services outlive their use.

#include "ui/level/screen/UIMatch3.h"

#include <any>
#include <cstdint>
#include <string_view>
#include <vector>

namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::ui {
class Camera;
class RawImage;
class Text;
} // namespace orvel::platform::ui

namespace orvel::ui::level {

// The open argument of the two battle result panels ("UI_PveMatchResult", "UI_RankPvpResultPanel").
struct PvpResultOpenParam {
    bool IsSuccess = false;
    std::string MakeUpData;
    std::string OpponentMakeUpData;
    UIMatch3::OpenParam Match3Param;
    std::shared_ptr<::pb::SimpleUser> SimpleUser;
    int32_t Level = 0;
    int32_t PveScore = 0;
    uint32_t MovesOrigin = 0;
    uint32_t MovesBuff = 0;
    // The make-up money the battle's end granted (the ranked battle's); the panel only shows it.
    int32_t MakeUpMoney = 0;
};

// The open argument of the live room's rob result "UI_LiveRobFinishPanel".
struct LiveRobFinishOpenParam {
    std::shared_ptr<LiveRoomOpenParam> op;
    bool IsSuccess = false;
    int32_t robCoins = 0;
};

// What the battles use of the live room and of the battle screens. The default pushes the result panels
// through the level screens' panel manager and knows no live room buff.
class ILevelBattleServices {
public:
    virtual ~ILevelBattleServices() = default;
    virtual void PushPanel(std::string_view uiName, std::any param);
    // `PlayerLiveCtrl.buffType`; DoubleRoamCoin (2) doubles the coins of a rob.
    virtual int32_t LiveBuffType() const { return 0; }
    // `PlayerLiveCtrl.DoRobSuccess`: the finished rob's loot granted (whether or not its result panel opens)
    // and the rob reported.
    virtual void DoRobSuccess(int32_t robCoins) {}
    // `UIPlayerLivePanel.PostLivingRoomEvent` (LiveStream_LootEnd 2 with the coins and 1 won, 2 lost).
    virtual void PostLivingRoomEvent(int32_t eventType, int32_t coins, int32_t result) {}
};

class UIMatch3Battle {
public:
    static constexpr uint32_t kMakeUpBattle = 32;
    static constexpr uint32_t kRankedBattle = 27;
    static constexpr int32_t kDoubleRoamCoin = 2;
    static constexpr int32_t kLootEndEvent = 2;
    static constexpr std::string_view kPveMatchResult = "UI_PveMatchResult";
    static constexpr std::string_view kRankPvpResult = "UI_RankPvpResultPanel";
    static constexpr std::string_view kLiveRobFinish = "UI_LiveRobFinishPanel";
    static constexpr std::string_view kPlayerLive = "UI_PlayerLivePanel";
    // Width of the goal and step frames in a battle and outside one (heights unchanged).
    static constexpr float kBattleFrameWidth = 296.0f;
    static constexpr float kNormalFrameWidth = 163.0f;

    static ILevelBattleServices& Services();
    static void SetServices(ILevelBattleServices* services);

    // The end of a won battle: the score recorded, the opponent forgotten, the rob or the result panel.
    static void PvpLevelSettlement(const UIMatch3::OpenParam& op);
    // Leaves a battle that was lost (`exit` false) or quit (true) on the open level screen.
    static void ExitFromPVP(bool exit);
    static void ExitFromLivingRoom(bool exit);

    // Live room coins of a won rob, and the consolation of a failed one: max(1, ceil(coins x m x 0.25)).
    static int32_t RobCoinsWon(int32_t canRobCoins, int32_t buffType);
    static int32_t RobCoinsLost(int32_t canRobCoins, int32_t buffType);
    // The comma-separated ids of a look; entries that are not integers are skipped.
    static std::vector<int32_t> ParseMakeUpIds(std::string_view text);
    // The result panel of a battle kind.
    static std::string_view ResultPanel(uint32_t rankId);

    // The fly target id of the opponent's move counter: the move bonus lands there.
    static constexpr int kMoveBonusFlyId = 999999;
    static constexpr float kMoveBonusSeconds = 0.8f;
    static constexpr float kMoveBonusScale = 1.8f;
    // With a move bonus (`baseSteps` not 0) the opponent's move counter becomes the bonus's fly target: its
    // landing counts the label up from what it shows to `fullSteps` while the label jumps to 1.8 times its
    // size and shrinks back. Without one, a target left by an earlier run on the same screen is taken away.
    static void AwaitMoveBonus(platform::ui::Text& label, platform::ui::Camera* boardCamera, uint32_t baseSteps,
                               int32_t fullSteps);
    static void CountUpMoveBonus(platform::ui::Text& label, int32_t fullSteps);
    // Moves added to a battle (a bought continue): the opponent's counter counts up from 0 to `steps` over 1 s
    // (in-out cubic, after 0.1 s), with `effect` shown while it counts.
    static void CountUpAddedMoves(platform::ui::Text* label, platform::GameObject* effect, int32_t steps);

    // A battle background names its parts in a reference list (UIReference): raw images 0 and 1 show the
    // player's and the opponent's portrait at their native size, texts 2 and 3 their names.
    static void ShowBattleBackground(platform::GameObject& background, const UIMatch3::OpenParam& op);
    // A portrait of the step frame: the texture at a fifth of its size, never past the frame's portrait slot
    // (a full-body look picture would cover the level's name and the move counters).
    static void ShowPortrait(platform::ui::RawImage* image, const std::string& texture);
    static constexpr float kPortraitScale = 0.2f;
    static constexpr float kPortraitSlot = 80.0f;
};

} // namespace orvel::ui::level
