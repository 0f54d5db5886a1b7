#pragma once
// The collections over the game's built content and a fresh save: the achievement controller in the player
// state, the composition with recording neighbours (claims grant at once and are listed, the guild takes
// suit messages and answers when told, tasks complete when the test says so).

#include "ui/level/LevelPanelContentTest.h"

#include "profile/achievement/AchievementComposition.h"
#include "profile/achievement/AchievementController.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace orvel::test {

class AchievementFixture : public LevelPanelContentTest {
protected:
    using EAchievementType = profile::achievement::EAchievementType;

    AchievementFixture();
    ~AchievementFixture() override;

    profile::achievement::AchievementController& Achievements() {
        return *profile::achievement::AchievementController::Of(Player());
    }
    // Gives the player every piece of the suit.
    void Own(std::initializer_list<int32_t> items);

    // "ids x counts" of each claim, in order.
    std::vector<std::string> claims;
    std::set<int32_t> doneTasks;
    int64_t guild = 0;
    std::vector<int32_t> suitMessages;
    std::vector<std::function<void(bool)>> guildAnswers;
    profile::achievement::AchievementComposition m_achievements;
};

} // namespace orvel::test
