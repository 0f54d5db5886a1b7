#pragma once
// Base of the make-up play panels (the story chain panel and its variants): what the story task runner
// and the face rig's steps call on whichever one is open, the main screen's star counter kept above it,
// the room's close action when it closes, and the task group's gift at a chain's end:
//
//   auto* panel = dynamic_cast<UIKxBaseMetaMakeUpPlay*>(panels.GetPanel("UI_KxMetaMakeUpPlayPanel"));
//   PlayResult r = co_await panel->Play(script.tasks, task);    // played: the chain reached its end
//   co_await panel->GetGiftIfNeed(lastTaskId);                   // the group gift once, with its pop-up
//
// The group gift is granted once whichever of GetGiftIfNeed and the chapter settlement runs first: both
// read and set the save's received mark, and the mark is saved before the grant. Main thread only.

#include "meta/makeup/steps/MakeUpBase.h"
#include "meta/story/runner/MetaGamePlay.h"
#include "ui/framework/UIBase.h"

#include "PBKxTask.pb.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace orvel::meta::makeup::play {

namespace cfg = ::Orvel::Match3::Config;

class UIKxBaseMetaMakeUpPlay : public ui::UIBase,
                               public story::runner::IMakeUpPlayView,
                               public steps::IMakeUpStepOwner {
public:
    static constexpr std::string_view kGiftTitle = "UI_taskreward";

    ~UIKxBaseMetaMakeUpPlay() override;

    // The main screen's Play button (the brush step turns it off while a paid drag runs).
    void RefreshMainUi(bool status) override;
    // The base plays nothing and ends at once, unplayed.
    platform::Task<story::tasks::PlayResult> Play(std::vector<story::runner::BubbleTaskData> tasks,
                                                  const cfg::PBKxTask& task) override;
    // The chain's finished face; null: the task display only is hidden. The base does nothing.
    virtual void ShowMakeUpResult(const cfg::PBKxTasksChain* chain) {}

    // Grants the gift of the group whose chain ends with `taskID` when it has one and it was not received.
    platform::Task<void> GetGiftIfNeed(int32_t taskID);

    // The face's closing animation ("end" and 5 s) after a chain's last task.
    bool endAnima = true;

    // Registers "UIKxBaseMetaMakeUpPlay" (base "UIBase") with its prefab fields.
    static void RegisterType();

protected:
    void OnOpen() override;
    void OnClose() override;
};

} // namespace orvel::meta::makeup::play
