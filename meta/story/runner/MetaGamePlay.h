#pragma once
// A task's meta play on its play screen: the make-up panel of a make-up task (named by the task's chain,
// kept under that name) or the bubble screen "UI_KxMetaPlayPanel" of a build or story task, each played
// with the bubbles of the task's script "MetaPlay/<meta_play>".
//
//   MetaGamePlay makeUp(services);
//   MetaPlayScreen bubbles(services);
//   TaskManager tasks({..., .seams = {.metaPlay = &bubbles, .makeUp = &makeUp}});
//
// The screens are panels whose class plays the bubbles (IMakeUpPlayView, IMetaPlayView). A screen the
// catalog does not list is not available (the task road logs one line; the task stays unrecorded and
// unpaid); a panel that opens as another class, or a script that cannot be read, fails the play the same way.
// Main thread only.

#include "meta/story/runner/ReactTask.h"
#include "meta/story/tasks/StorySeams.h"
#include "platform/core/Task.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::assets {
class AssetCatalog;
}
namespace orvel::ui {
class UIBase;
class UIManager;
} // namespace orvel::ui

namespace orvel::meta::story::runner {

namespace cfg = ::Orvel::Match3::Config;

// The make-up play panel (`UIKxBaseMetaMakeUpPlay`): plays the task's chain, finishing and paying each task.
class IMakeUpPlayView {
public:
    virtual ~IMakeUpPlayView() = default;
    virtual platform::Task<tasks::PlayResult> Play(std::vector<BubbleTaskData> tasks, const cfg::PBKxTask& task) = 0;
};

// The bubble screen (`UIKxMetaPlay`): plays one task's bubbles.
class IMetaPlayView {
public:
    virtual ~IMetaPlayView() = default;
    virtual platform::Task<tasks::PlayResult> Play(std::vector<BubbleTaskData> tasks, int32_t taskId, int32_t cost,
                                                   std::string desc, std::string groupTitle) = 0;
    virtual void EnableExitButton(bool enabled) = 0;
};

struct MetaGamePlayServices {
    ui::UIManager* panels = nullptr;
    platform::assets::AssetCatalog* catalog = nullptr;
    // A text of a string table ("Meta": the task's target text); empty: the key.
    std::function<std::string(std::string_view table, std::string_view key)> localize{};
    // The main screen's Play button.
    std::function<void(bool enabled)> enablePlayButton{};
};

// Opens the panel by its name and waits until it is up; null when it did not come up.
platform::Task<ui::UIBase*> OpenPlayPanel(ui::UIManager& panels, std::string panelName);

// `MetaGamePlay.Run` of make-up tasks, as the task road's make-up panel.
class MetaGamePlay final : public tasks::IMakeUpPlayPanel {
public:
    explicit MetaGamePlay(MetaGamePlayServices services);

    // The story's default make-up panel is listed.
    bool Available() const override;
    platform::Task<tasks::PlayResult> Play(std::string_view panelName, const cfg::PBKxTask& task) override;
    void Close(std::string_view panelName) override;

private:
    platform::Task<tasks::PlayResult> Run(std::string panelName, const cfg::PBKxTask* task);

    MetaGamePlayServices m_services;
};

// The bubble screen of build and story tasks, as the task road's meta play screen.
class MetaPlayScreen final : public tasks::IMetaPlayScreen {
public:
    static constexpr std::string_view kMetaPlayPanel = "UI_KxMetaPlayPanel";
    static constexpr std::string_view kTargetTable = "Meta";

    explicit MetaPlayScreen(MetaGamePlayServices services);

    // The bubble screen is listed.
    bool Available() const override;
    platform::Task<tasks::PlayResult> Play(const cfg::PBKxTask& task) override;
    // On the open screen; nothing while none is open.
    void EnableExitButton(bool enabled) override;
    void Close() override;

private:
    platform::Task<tasks::PlayResult> Run(const cfg::PBKxTask* task);

    MetaGamePlayServices m_services;
};

} // namespace orvel::meta::story::runner
