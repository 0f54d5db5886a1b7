/*
 * Keeps one installed set of hooks and manager pointers in a context slot and routes the task
 * map's requests through it. The static calls read the slot afresh, so a new Install takes effect
 * from the next call. A set hook replaces the default entirely; without it a call falls back to a
 * panel, a toast, a shell helper or nothing.
 */
#include "meta/story/taskmap/TaskMapServices.h"

#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "platform/l10n/LocalizedString.h"
#include "player/PlayerData.h"
#include "shell/sound/SoundSystem.h"
#include "shell/text/OpenHyperlink.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/reward/CommonRewardPopPanel.h"

namespace orvel::meta::story::taskmap {

namespace {

struct TaskMapServicesInstalledSeam {
    TaskMapServices value;
};
TaskMapServices& Installed() {
    return platform::ContextSlot<TaskMapServicesInstalledSeam>().value;
}

} // namespace

void TaskMapServices::Install(TaskMapServices services) {
    // Replaces the whole set: fields left out of the new value become empty, and references
    // obtained from Current() see the change.
    Installed() = std::move(services);
}

const TaskMapServices& TaskMapServices::Current() {
    return Installed();
}

std::optional<int32_t> TaskMapServices::FindUnlockEffect(int32_t bit) {
    const auto& find = Installed().findUnlockEffect;
    return find ? find(bit) : std::nullopt;
}

void TaskMapServices::ClearUnlockEffect(int32_t chapterId, int32_t bit) {
    if (const auto& clear = Installed().clearUnlockEffect) {
        clear(chapterId, bit);
    }
}

void TaskMapServices::ShowReward(const Items& items) {
    if (const auto& show = Installed().showReward) {
        show(items);
        return;
    }
    // With neither the hook nor a panel manager, nothing shows.
    if (ui::UIManager* panels = Installed().panels) {
        panels->Open("UI_Reward", ui::CommonRewardPopPanel::OpenParam{.Rewards = items,
                                                                      .TitleKey = std::string(tasks::kTaskRewardKey),
                                                                      .CloseCallBack = {}});
    }
}

void TaskMapServices::PreviewGift(const Items& items) {
    if (const auto& preview = Installed().previewGift) {
        preview(items);
        return;
    }
    // The count goes to the log; ShowTip gets the key alone and applies its own hook or toast.
    platform::log::Info("[UI] task map: the gift holds {} items", items.size());
    ShowTip("UI_taskgift_preview");
}

void TaskMapServices::PostSound(std::string_view event) {
    if (const auto& post = Installed().postSound) {
        post(event);
    } else {
        shell::SoundSystem::Post(event);
    }
}

void TaskMapServices::ShowTip(std::string_view key) {
    if (const auto& show = Installed().showTip) {
        show(key);
    } else if (ui::UIManager* panels = Installed().panels) {
        panels->ShowTip(platform::l10n::LocalizedString("Match3", std::string(key)));
    }
}

bool TaskMapServices::OpenLink(std::string_view url) {
    if (const auto& open = Installed().openLink) {
        return open(url);
    }
    return shell::OpenHyperlink::OpenURL(url);
}

bool TaskMapServices::IsTaskComplete(int32_t taskId) {
    const player::PlayerData* player = Installed().player;
    // Id 0 is answered false before the player is asked, and so is every id while no player is
    // installed.
    return taskId != 0 && player != nullptr && player->IsCompleteTask(taskId);
}

} // namespace orvel::meta::story::taskmap
