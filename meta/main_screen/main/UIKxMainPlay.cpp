// The main screen's Play button, its task entry and the task hints.
#include "meta/main_screen/main/UIKxMain.h"

#include "meta/story/pages/UIKxLackofStar.h"
#include "meta/story/play/AnyClickDestroy.h"
#include "meta/story/react/UIReactDialogSystem.h"
#include "meta/story/seams/MainScreenServices.h"
#include "meta/story/seams/StoryServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/l10n/CompositeFormat.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/scene/Transform.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/canvas/UICanvasData.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/widgets/UITaskIndicator.h"
#include "ui/level/seams/LevelServices.h"
#include "ui/level/start/UIMatch3StartPanel.h"

#include "PBItem.pb.h"
#include "PBKxTask.pb.h"

namespace orvel::meta::main_screen {

// Order matters here: a running story task is stopped first, then the reward panel is closed, and
// only then does the level start panel open. With no task running, the Play button and the Star
// icon keep the state they had.
void UIKxMain::OnPlayButtonClick() {
    platform::log::Info("[UI] main screen: play");
    if (story::MainScreenServices::HasTaskRunning()) {
        // A level never starts over a running story task.
        story::StoryServices::Tasks().ForceStop();
        EnablePlayButton(false);
        EnableIcon(EUIMainIcon::Star, false);
    }
    TryClosePanels();
    ui::level::UIMatch3StartPanel::Enter();
}

void UIKxMain::TryClosePanels() {
    ui::UIManager* panels = story::MainScreenServices::Current().panels;
    // Close is called only for a panel that is loaded, so a press with no reward panel open, or
    // with no panel manager installed, does nothing here.
    if (panels != nullptr && panels->IsLoaded(kLimitMakeUpRewardPanel)) {
        panels->Close(kLimitMakeUpRewardPanel);
    }
}

void UIKxMain::OnTaskButtonClick() {
    platform::log::Info("[UI] main screen: task map");
    // The pointer at the next task has done its job.
    if (ui::UITaskIndicator* indicator = taskHint.Get()) {
        indicator->GetGameObject()->SetActive(false);
    }
    story::StoryServices::Tasks().EnterTaskMap(true);
}

void UIKxMain::OnTaskClick() {
    OnTaskButtonClick();
}

void UIKxMain::PlayTaskHint(bool isInMain) {
    // Both hints are hidden before isInMain is looked at, so leaving the main screen clears them
    // too. Everything after the early return runs only on the way in.
    if (platform::GameObject* hint = playLevelHint.Get()) {
        hint->SetActive(false);
    }
    if (platform::GameObject* tips = clickTips.Get()) {
        tips->SetActive(false);
    }
    if (!isInMain) {
        return;
    }
    if (popWindowStep) {
        popWindowStep();
    }
    if (returnMainPanelStep) {
        returnMainPanelStep();
    }
    // Checked after both steps have run, so a task that one of them stores in hintTask is still
    // picked up by this same call.
    if (hintTask != nullptr) {
        StartRoutine(PlayHint(kHintDelaySeconds));
    }
}

platform::Routine UIKxMain::PlayHint(float delaySeconds) {
    co_await platform::Seconds{delaySeconds};
    // A second return within the delay finds the hint already taken: nothing more to show.
    if (std::shared_ptr<const ::Orvel::Match3::Config::PBKxTask> task = std::move(hintTask)) {
        hintTask = nullptr;
        PlayHintTask(*task);
    }
}

void UIKxMain::PlayHintTask(const ::Orvel::Match3::Config::PBKxTask& task) {
    ui::UITaskIndicator* indicator = taskHint.Get();
    // PlayHint has already emptied hintTask by now, so without an indicator this hint is dropped
    // rather than kept for later, and the counter does not move.
    if (indicator == nullptr) {
        return;
    }
    platform::log::Info("[UI] main screen: next task {} (type {})", task.id(), task.tasktype());
    // The indicator is filled before it is activated, so it does not appear with the content of an
    // earlier task.
    indicator->Set(task);
    indicator->GetGameObject()->SetActive(true);
    ++m_TaskHintsShown;
}

// A null sprite is allowed and is replaced by DefaultMoneySprite. The fly text and the Play button
// are handled before the hint lookup, so they work even when there is no playLevelHint to copy.
void UIKxMain::ShowLackOfStar(std::shared_ptr<const platform::ui::Sprite> sprite, int32_t cost) {
    if (sprite == nullptr) {
        sprite = DefaultMoneySprite;
    }
    PlayFlyText(std::move(sprite), story::UIKxLackofStar::LackOfStarText(cost));
    EnablePlayButton(true);
    platform::GameObject* original = playLevelHint.Get();
    if (original == nullptr) {
        return;
    }
    // The original stays in place as a template for later calls. PlayTaskHint may have left it
    // inactive, so the copy is activated explicitly.
    platform::GameObject* copy = platform::ui::Instantiate(*original, original->GetParent());
    copy->SetActive(true);
    copy->AddComponent<story::AnyClickDestroy>();
}

// Picks one of three ways to report the shortage: the fly text of ShowLackOfStar when there is no
// panel manager, the kLackOfStarPanel panel for a token below 1 (0, for example), and otherwise a
// tip naming the item. The sprite is used only in the first case.
void UIKxMain::ShowLackOfPrice(int32_t token, std::shared_ptr<const platform::ui::Sprite> sprite, int32_t cost) {
    ui::UIManager* panels = story::MainScreenServices::Current().panels;
    if (panels == nullptr) {
        ShowLackOfStar(std::move(sprite), cost);
        return;
    }
    if (token < 1) {
        panels->Push(kLackOfStarPanel);
        return;
    }
    shell::ConfigManager* configs = ui::UIServices::Configs();
    // Missing configs or an unknown token leave the item null. The tip is still shown with the
    // cost, but with an empty name.
    const ::Orvel::Match3::Config::PBItem* item = configs != nullptr ? configs->GetItem(token) : nullptr;
    const std::string name = item != nullptr ? ui::level::LevelServices::Text(item->item_name()) : std::string();
    panels->ShowTip(platform::l10n::Format(ui::level::LevelServices::Text("UI_LackOfToken_Tip"), cost, name));
}

void UIKxMain::PlayMatch3ContinueSFX() {
    StartRoutine(PlayContinueSounds());
}

// Runs as a routine so that the second sound can follow kContinueSoundSeconds after the first
// without blocking the caller.
platform::Routine UIKxMain::PlayContinueSounds() {
    story::MainScreenServices::PostSound("BGM_Battle_Continue");
    co_await platform::Seconds{kContinueSoundSeconds};
    story::MainScreenServices::PostSound("BGM_Battle_Resume");
}

void UIKxMain::PreloadReactDialogs() {
    // An existing instance makes repeated calls harmless. When the catalog or root is missing
    // below, nothing is created, so a later call can try again.
    if (story::UIReactDialogSystem::Instance() != nullptr) {
        return;
    }
    platform::assets::AssetCatalog* catalog = ui::UIServices::Catalog();
    ui::UICanvasData* canvas = ui::UICanvasData::Instance();
    platform::ui::Transform* root = canvas != nullptr ? canvas->Root.Get() : nullptr;
    if (catalog == nullptr || root == nullptr) {
        platform::log::Info("[UI] reaction dialogues: no catalog or UI root, no bubbles");
        return;
    }
    story::UIReactDialogSystem::Preload(*catalog, root->GetGameObject());
}

} // namespace orvel::meta::main_screen
