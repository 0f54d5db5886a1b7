/*
 * Joins the collections to the shared panel test environment. The base constructor gets a callback
 * that adds their factories, and the composition gets services that read or fill the fixture's own
 * members. Those lambdas look at the members when called, so a test may change doneTasks or guild
 * at any time.
 */
#include "AchievementFixture.h"

#include "player/Grants.h"
#include "player/PlayerData.h"
#include "profile/achievement/AchievementServices.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace orvel::test {

// The composition is the last member declared, so the lists its lambdas use are built before it
// and outlive it.
AchievementFixture::AchievementFixture()
    : LevelPanelContentTest([](player::FeatureFactories& factories, shell::ConfigManager& configs,
                               platform::prefs::Preferences& prefs) {
          profile::achievement::AchievementComposition::AddFactories(factories, configs, prefs);
      }),
      m_achievements(
          {.services = {.panels = [this] { return m_manager.get(); },
                        .taskComplete = [this](int32_t task) { return doneTasks.count(task) != 0; },
                        .show =
                            [this](std::vector<int32_t> ids, std::vector<int32_t> counts) {
                                claims.push_back(fmt::format("{} x {}", fmt::join(ids, ","), fmt::join(counts, ",")));
                                // The task is already complete, so a claim never waits for a
                                // pop-up to close.
                                return platform::Task<void>::CompletedTask();
                            },
                        .guildId = [this] { return guild; },
                        .sendSuitMessage =
                            [this](int64_t, int32_t suit, std::function<void(bool)> answer) {
                                suitMessages.push_back(suit);
                                guildAnswers.push_back(std::move(answer));
                            }},
           .player = [this] { return &Player(); }}) {}

AchievementFixture::~AchievementFixture() = default;

void AchievementFixture::Own(std::initializer_list<int32_t> items) {
    for (int32_t item : items) {
        player::Grants(Player()).AddItem(item, 1, player::EItemReason::Achievement);
    }
}

} // namespace orvel::test
