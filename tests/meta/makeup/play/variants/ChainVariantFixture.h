#pragma once
// The make-up chain's variant panels from the game's built content over the story's managers, with the
// chain panel fixture's services; the limited event's stand-in reads the built content's tables.

#include "../ChainPlayFixture.h"

#include "meta/makeup/play/variants/PlayVariantTypes.h"
#include "meta/story/tasks/TaskManager.h"
#include "player/PlayerData.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/seams/UIServices.h"

#include <memory>
#include <optional>
#include <string>

namespace orvel::meta::makeup::play::variants::test {

namespace cfg = ::Orvel::Match3::Config;
namespace st = story::tasks;

class ChainVariantFixture : public play::test::ChainPlayFixture {
protected:
    ChainVariantFixture() : m_configs(m_catalog) {
        RegisterPlayVariantTypes();
        ui::UIServices::SetConfigs(&m_configs);
        ui::UIServices::SetPlayer(m_player);
    }
    ~ChainVariantFixture() override {
        m_manager.reset();
        Scene().Clear();
        ui::UIServices::SetPlayer(nullptr);
        ui::UIServices::SetConfigs(nullptr);
    }

    // The chain's tasks without bubbles or brushing: each step ends at once, the flow runs on.
    void WithoutSteps(std::initializer_list<int32_t> tasks) {
        for (int32_t id : tasks) {
            cfg::PBKxTask& task = TaskRow(id);
            task.set_gametype(0);
            task.set_makeupeventid(0);
            task.clear_makeupanimaname();
        }
    }
    // Opens the panel by its name and starts the chain at `taskId` with its task script.
    UIKxMetaMakeUpPlay& Open(std::string_view name, int32_t taskId) {
        m_name = std::string(name);
        EXPECT_TRUE(m_manager->Open(name).IsValid());
        RunFrames(10);
        m_panel = dynamic_cast<UIKxMetaMakeUpPlay*>(m_manager->GetPanel(name));
        EXPECT_NE(m_panel, nullptr) << name;
        const cfg::PBKxTask* task = m_tasks->GetTaskData(taskId);
        EXPECT_NE(task, nullptr) << taskId;
        m_play.emplace(m_panel->Play(Script(std::stoi(task->meta_play())), *task));
        RunFrames(2);
        return *m_panel;
    }
    bool Played() { return m_play && m_play->IsCompleted() && !m_play->IsFaulted() && m_play->Result().played; }
    bool Ended() { return m_play && m_play->IsCompleted(); }
    bool Active(std::string_view path) {
        const platform::GameObject* object = m_panel != nullptr ? m_panel->GetGameObject()->Find(path) : nullptr;
        return object != nullptr && object->IsActiveInHierarchy();
    }
    bool TapOn(std::string_view path) { return Tap(m_name + "/" + std::string(path)); }

    shell::ConfigManager m_configs;
    std::string m_name;
    std::optional<platform::Task<st::PlayResult>> m_play;
};

} // namespace orvel::meta::makeup::play::variants::test
