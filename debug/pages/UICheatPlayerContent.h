#pragma once
// The console's player data tab: account and device ids, the skill line, and in-place edits of the level
// progress, the level A/B group, lives (or clearing a running unlimited-lives holding), diamonds, stars,
// make-up money and the recorded total payments. Every edit goes through the PlayerData operation the game
// uses, so its limits, saves and events apply; a refused value shows the held one again at once.
// Rows that depend on the player's situation (gold level, endless levels, unlimited lives) come and go on
// the first frame after it changes.
//
//   controller.Register(" 玩家数据", std::make_shared<UICheatPlayerContent>());

#include "debug/content/ICheatFrameEvents.h"
#include "debug/content/UICheatBaseContent.h"
#include "debug/pages/CheatPlayerModels.h"

#include "PBUser.pb.h"

#include <functional>

namespace orvel::shell {
class ConfigManager;
}
namespace orvel::player {
class PlayerData;
}

namespace orvel::debug {

class UICheatPlayerContent : public UICheatBaseContent, public ICheatFrameEvents {
public:
    enum class EState : int { GoalLevel = 0, InfinityLevel = 1, UnlimitLife = 2 };

    // Where the page finds the live player state and the configs (defaults: the UI services' seams).
    using Sources = CheatPlayerSources;

    UICheatPlayerContent();
    explicit UICheatPlayerContent(Sources sources);

    int GetState() const;
    bool Has(EState state) const { return (m_State & (1 << static_cast<int>(state))) != 0; }
    void OnUpdate() override;

    platform::ui::UIEvent<> OnTimerUpdate;

    // Row 4: "{rate} 连胜:{streak} 连败:{failures}挑战次数:{challenges}".
    static std::string SkillLine(float rate, int32_t streak, int32_t failures, int32_t challenges);
    // Sets every unlimited-lives count of 1 or more to 0; saves with upload only when one changed.
    static bool ClearUnlimitedLives(player::PlayerData& player);

protected:
    void OnInit() override;

private:
    std::string UnlimitedLivesText() const;

    Sources m_Sources;
    int m_State = 0;
    double m_Time = 0.0;
    ::pb::ABTest m_LevelTest;
};

} // namespace orvel::debug
