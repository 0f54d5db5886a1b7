#pragma once
// The limited room's screen as the story's task flow uses it (tasks::ILimitedRoomScreen): the panel
// "UI_KxLimitedRoom" opened by name, each room task's bubbles from its script "MetaPlay/<meta_play>" with its
// target text from the "Meta" table.
//
//   LimitedRoomScreen screen({.panels = &panels, .catalog = &catalog, .localize = TableText});
//   TaskManager tasks({..., .seams = {.limitedRoom = &screen}});
//
// The screen is available while the catalog lists the panel. A script that cannot be read fails the play
// (the task flow logs it; the task stays unrecorded and unpaid). Main thread only.

#include "meta/story/tasks/StorySeams.h"

#include <functional>
#include <string>
#include <string_view>

namespace orvel::platform::assets {
class AssetCatalog;
}
namespace orvel::ui {
class UIManager;
}

namespace orvel::meta::rooms::limited {

namespace cfg = ::Orvel::Match3::Config;

class UIKxLimitedRoom;

struct LimitedRoomScreenOptions {
    ui::UIManager* panels = nullptr;
    platform::assets::AssetCatalog* catalog = nullptr;
    // A text of a string table; empty: the key.
    std::function<std::string(std::string_view table, std::string_view key)> localize{};
};

class LimitedRoomScreen final : public story::tasks::ILimitedRoomScreen {
public:
    static constexpr std::string_view kTargetTable = "Meta";

    explicit LimitedRoomScreen(LimitedRoomScreenOptions options) : m_options(std::move(options)) {}

    bool Available() const override;
    bool IsLoaded() const override;
    platform::Task<void> Open() override;
    void Show() override;
    void Hide() override;
    void RefreshUI() override;
    platform::Task<story::tasks::PlayResult> Play(const cfg::PBKxTask& task) override;
    void Close() override;

private:
    UIKxLimitedRoom* Panel() const;
    static platform::Task<story::tasks::PlayResult> Run(LimitedRoomScreen* self, cfg::PBKxTask task);

    LimitedRoomScreenOptions m_options;
};

} // namespace orvel::meta::rooms::limited
