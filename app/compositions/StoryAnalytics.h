#pragma once
// The story's analytics records: the onboarding task and skip events and the player's data upload.

#include "meta/story/tasks/StorySeams.h"

namespace orvel::app {
class OrvelGame;
}

namespace orvel::app {

class StoryAnalytics final : public meta::story::tasks::IStoryAnalytics {
public:
    explicit StoryAnalytics(OrvelGame& game) : m_game(game) {}
    void TaskEvent(std::string_view name, const meta::story::tasks::TaskEventData& data) override;
    void MetaEvent(const meta::story::tasks::MetaEventData& data) override;
    void UploadUserData() override;

private:
    OrvelGame& m_game;
};

} // namespace orvel::app
