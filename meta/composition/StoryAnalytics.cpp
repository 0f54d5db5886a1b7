/*
 * Forwards the story's task and skip events to the onboarding records, and its upload request to
 * whichever player state the registry holds at that moment.
 */
#include "meta/composition/StoryAnalytics.h"

#include "analytics/records/OnboardingEvents.h"
#include "meta/registry/OrvelGame.h"
#include "player/PlayerData.h"

namespace orvel::meta::composition {

using meta::registry::OrvelGame;

void StoryAnalytics::TaskEvent(std::string_view name, const meta::story::tasks::TaskEventData& data) {
    analytics::OnboardingEvents::SendTask(data.task_id, name, data.star);
}

void StoryAnalytics::MetaEvent(const meta::story::tasks::MetaEventData& data) {
    analytics::OnboardingEvents::SendMetaSkip(data.story_id, data.skip_number, data.skip_id,
                                              static_cast<int32_t>(data.skip_time));
}

void StoryAnalytics::UploadUserData() {
    // Looked up per call, since the story can ask before a player state exists; then nothing is
    // uploaded.
    if (player::PlayerData* player = m_game.GetPlayerData()) {
        player->UploadUserData();
    }
}

} // namespace orvel::meta::composition
