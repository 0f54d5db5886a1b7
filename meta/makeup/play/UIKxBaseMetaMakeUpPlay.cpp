/*
 * Gives the make-up play panels their shared behaviour around a play: the star icon on opening,
 * the room's close action on closing, and the group gift at a chain's end. The task manager and
 * player come from the bubble services, the chapter manager from ChainPlayServices, and each is
 * checked for null because either set may be empty.
 */
#include "meta/makeup/play/UIKxBaseMetaMakeUpPlay.h"

#include "meta/main_screen/main/UIKxMain.h"
#include "meta/makeup/bubble/BubbleServices.h"
#include "meta/makeup/play/ChainPlayServices.h"
#include "meta/story/tasks/ChapterManager.h"
#include "meta/story/tasks/TaskManager.h"
#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "player/PlayerData.h"

namespace orvel::meta::makeup::play {

namespace log = platform::log;
namespace st = story::tasks;

namespace {

const bubble::BubbleServices& Bubbles() {
    return bubble::BubbleServices::Current();
}

} // namespace

void UIKxBaseMetaMakeUpPlay::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIKxBaseMetaMakeUpPlay>("UIKxBaseMetaMakeUpPlay", "UIBase")
        .Field("endAnima", &UIKxBaseMetaMakeUpPlay::endAnima);
}

UIKxBaseMetaMakeUpPlay::~UIKxBaseMetaMakeUpPlay() {
    // A panel that goes away by whatever path releases the flow flag here, so it does not stay set
    // after the panel.
    if (st::TaskManager* tasks = Bubbles().tasks) {
        tasks->SetFlowRunning(false);
    }
}

void UIKxBaseMetaMakeUpPlay::RefreshMainUi(bool status) {
    if (main_screen::UIKxMain* main = main_screen::UIKxMain::Instance()) {
        main->EnablePlayButton(status);
    }
}

platform::Task<st::PlayResult> UIKxBaseMetaMakeUpPlay::Play(std::vector<story::runner::BubbleTaskData> tasks,
                                                            const cfg::PBKxTask& task) {
    // A default result stands for unplayed, and the returned task is already complete.
    return platform::Task<st::PlayResult>::FromResult({});
}

void UIKxBaseMetaMakeUpPlay::OnOpen() {
    UIBase::OnOpen();
    if (main_screen::UIKxMain* main = main_screen::UIKxMain::Instance()) {
        main->EnableIcon(ui::EUIMainIcon::Star, true);
    }
}

void UIKxBaseMetaMakeUpPlay::OnClose() {
    UIBase::OnClose();
    if (const auto& close = Bubbles().closeRoomMetaAction) {
        close();
    }
}

platform::Task<void> UIKxBaseMetaMakeUpPlay::GetGiftIfNeed(int32_t taskID) {
    st::ChapterManager* chapters = ChainPlayServices::Current().chapters;
    player::PlayerData* player = Bubbles().player;
    const cfg::PBKxTaskGroup* group = chapters != nullptr ? chapters->GetTaskGroupViaTask(taskID) : nullptr;
    if (group == nullptr || player == nullptr || group->gift_id() <= 0) {
        co_return;
    }
    const cfg::PBKxTasksChain* chain = chapters->GetTaskChain(group->chain_id());
    // The gift belongs to the chain's last task: with tasks 11, 12, 13 only 13 passes. The empty
    // check must come before the index taskid_size() - 1 is used.
    if (chain == nullptr || chain->taskid().empty() || chain->taskid(chain->taskid_size() - 1) != taskID ||
        player->IsTaskGroupRewardGetted(group->group_id())) {
        co_return;
    }
    std::vector<std::pair<int32_t, int32_t>> items = chapters->GiftItems(*group);
    // Leaving before the mark is saved keeps a group without items from being recorded as
    // received.
    if (items.empty()) {
        co_return;
    }
    // Marked (and saved) before the grant: a grant that is interrupted is never granted twice.
    player->SaveGroupReward(group->group_id());
    // The count is logged before the items are moved into the claim below.
    log::Info("[MakeUp] group {} gift: {} items", group->group_id(), items.size());
    co_await ChainPlayServices::ClaimReward(std::move(items), player::EItemReason::Task, std::string(kGiftTitle));
}

} // namespace orvel::meta::makeup::play
