#pragma once
// The story's analytics records: the onboarding task and skip events and the player's data upload.

#include "meta/story/tasks/StorySeams.h"

namespace orvel::meta::registry {
class OrvelGame;
}

namespace orvel::meta::composition {

class StoryAnalytics final : public meta::story::tasks::IStoryAnalytics {
public:
    explicit StoryAnalytics(meta::registry::OrvelGame& game) : m_game(game) {}
    void TaskEvent(std::string_view name, const meta::story::tasks::TaskEventData& data) override;
    void MetaEvent(const meta::story::tasks::MetaEventData& data) override;
    void UploadUserData() override;

private:
    meta::registry::OrvelGame& m_game;
};

} // namespace orvel::meta::composition
