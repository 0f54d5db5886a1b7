#pragma once
// The story's analytics records: the onboarding task and skip events and the player's data upload.

#include "meta/story/tasks/StorySeams.h"

namespace orvel::app {
class OrvelGame;
}

namespace orvel::meta::composition {

class StoryAnalytics final : public story::tasks::IStoryAnalytics {
public:
    explicit StoryAnalytics(app::OrvelGame& game) : m_game(game) {}
    void TaskEvent(std::string_view name, const story::tasks::TaskEventData& data) override;
    void MetaEvent(const story::tasks::MetaEventData& data) override;
    void UploadUserData() override;

private:
    app::OrvelGame& m_game;
};

} // namespace orvel::meta::composition
