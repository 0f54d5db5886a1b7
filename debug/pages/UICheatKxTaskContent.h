#pragma once
// The console's story task tab: play a plot by id, jump the story to a task (the completed list starts
// again from the first task, every task the walk of the groups meets before the target is completed and
// settled, then the target runs), enter a room, open any panel by name, mark every released task complete
// (no stars, no group rewards, nothing saved) and set the engine's frame rate. The typed values live in the
// page, so they survive the console's rebuilds. The actions that hand over to a story flow close the console.
//
//   controller.Register("任务工具", std::make_shared<UICheatKxTaskContent>([this] { Close(); }));

#include "debug/content/UICheatBaseContent.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace orvel::player {
class PlayerData;
}
namespace orvel::ui {
class UIManager;
}
namespace orvel::meta::story::tasks {
class ChapterManager;
class IStoryRooms;
class PlotManager;
class TaskManager;
} // namespace orvel::meta::story::tasks

namespace orvel::debug {

class UICheatKxTaskContent : public UICheatBaseContent {
public:
    // The story's first task: the jump always completes it first.
    static constexpr int32_t kFirstTask = 11100;
    static constexpr int32_t kFirstPlot = 10101;

    // Where the page finds the player state and the story's managers; a null one makes its rows do nothing.
    struct Sources {
        std::function<player::PlayerData*()> player{};
        std::function<meta::story::tasks::TaskManager*()> tasks{};
        std::function<meta::story::tasks::ChapterManager*()> chapters{};
        std::function<meta::story::tasks::PlotManager*()> plots{};
        std::function<meta::story::tasks::IStoryRooms*()> rooms{};
        std::function<ui::UIManager*()> panels;
        // What the running program installed (its console wiring fills it from the managers' registry);
        // empty until then. Install({}) clears it.
        static const Sources& Installed();
        static void Install(Sources sources);
    };

    class IdViewModel : public ViewModel<int> {
    public:
        explicit IdViewModel(int id = kFirstPlot);
        int Id;
    };
    class StringViewModel : public ViewModel<std::string> {
    public:
        StringViewModel();
        std::string String;
    };

    // `closeConsole` closes the console's panel (empty: nothing to close).
    explicit UICheatKxTaskContent(std::function<void()> closeConsole = {}, Sources sources = Sources::Installed());

    void OnPlayPlot();
    void OnExecuteTask();
    void OnEnterRoom();
    void OnEnterGame();
    void OnExecuteAllTask();
    void OnSetFramerate();

    const std::shared_ptr<IdViewModel> m_PlotViewModel;
    const std::shared_ptr<IdViewModel> m_TaskViewModel;
    const std::shared_ptr<IdViewModel> m_RoomViewModel;
    const std::shared_ptr<StringViewModel> m_GameModel;
    const std::shared_ptr<IdViewModel> m_FramerateViewModel;

protected:
    void OnInit() override;

private:
    void CloseConsole() const;

    std::function<void()> m_CloseConsole;
    Sources m_Sources;
};

} // namespace orvel::debug
