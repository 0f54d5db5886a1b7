/*
 * Keeps the main screen's entry in step with the event and decides what a press opens. On creation
 * the widget binds its children, queues a pop-up for rewards that already wait and then subscribes
 * to the feature's open state; each change is passed on to the expandable child, and an opening
 * checks the rewards again. The controller is looked up at every use and not stored, so with no
 * player there is no pop-up, and a press leads to the offline prompt.
 */
#include "social/guild_collect/UIGuildCollectWidget.h"

#include "meta/main_screen/entries/MainScreenFeatures.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "social/guild_collect/GuildCollectController.h"
#include "social/guild_collect/GuildCollectPanels.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/popups/ViewManager.h"
#include "ui/framework/popups/ViewManagerInstall.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/widgets/ExpandableUIController.h"
#include "ui/level/seams/LevelServices.h"

namespace orvel::social::guild_collect {

namespace {

GuildCollectController* GuildCollect() {
    player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr ? GuildCollectController::Of(*player) : nullptr;
}

// The manager is looked up at the push itself, because the queued reward pop-up runs later than
// its registration. Without a manager the push is dropped.
void PushPanel(std::string_view uiName) {
    if (ui::UIManager* panels = ui::level::LevelServices::Panels()) {
        panels->Push(uiName);
    }
}

} // namespace

void UIGuildCollectWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIGuildCollectWidget>("UIGuildCollectWidget", "UIWidget");
}

// Repeated calls for one holder return the widget it already has and leave its references as they
// are. The holder's own button is preferred to the child's.
UIGuildCollectWidget* UIGuildCollectWidget::AttachTo(platform::GameObject& holder) {
    if (auto* existing = holder.GetComponent<UIGuildCollectWidget>()) {
        return existing;
    }
    auto* button = holder.GetComponent<platform::ui::Button>();
    if (button == nullptr) {
        platform::GameObject* iconButton = holder.Find("IconButton");
        button = iconButton != nullptr ? iconButton->GetComponent<platform::ui::Button>() : nullptr;
    }
    if (button == nullptr) {
        platform::log::Error("[GuildCollect] entry '{}' has no button", holder.GetPath());
        return nullptr;
    }
    // The references are set at construction, before the creation hook binds them.
    platform::ui::UIRefList refs{{"IconButton", platform::ObjectRef<platform::Object>(button)}};
    // Optional: without this reference OnChanged has nothing to fold and skips that step.
    if (auto* expandable = holder.GetComponent<ui::ExpandableUIWidget>()) {
        refs.push_back({"expandableWidget", platform::ObjectRef<platform::Object>(expandable)});
    }
    return holder.AddComponent<UIGuildCollectWidget>(std::move(refs));
}

// The flag lets a second call return at once, so the press handler is bound a single time.
void UIGuildCollectWidget::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    PointNumText = GetUIRef<platform::ui::Text>("PointNumText");
    expandableWidget = GetUIRef<ui::ExpandableUIWidget>("expandableWidget");
    BindButton("IconButton", [this] { OnIconButtonClick(); });
}

void UIGuildCollectWidget::Awake() {
    UIWidget::Awake();
    InitUIRefs();
    CheckReward();
    m_feature = meta::main_screen::MainScreenFeatures::Current().guildCollect;
    if (m_feature != nullptr) {
        m_listener = m_feature->OnChanged.Subscribe([this](bool isOpen) { OnChanged(isOpen); });
    }
}

// The subscription's handler captures this, so it has to end before the widget does.
void UIGuildCollectWidget::OnDestroy() {
    m_listener.Reset(); // the entry may have gone before the screen (at shutdown)
    m_feature = nullptr;

    UIWidget::OnDestroy();
}

// The queued callback captures nothing of the widget, so the pop-up can still open after the icon
// has gone.
bool UIGuildCollectWidget::CheckReward() {
    const GuildCollectController* collect = GuildCollect();
    if (collect == nullptr || collect->GetCouldRewardCount() <= 0) {
        return false;
    }
    ui::ViewManager* views = ui::ViewManagerInstall::Current();
    if (views == nullptr) {
        return false;
    }
    // The queue keeps one reward pop-up per source.
    views->RegisterView(ui::ViewSourceType::GuildCollect, ui::ViewType::Reward,
                        [] { PushPanel(UIGuildCollectMain::kUIName); });
    return true;
}

void UIGuildCollectWidget::OnChanged(bool isOpen) {
    if (isOpen) {
        CheckReward();
    }
    if (ui::ExpandableUIWidget* expandable = expandableWidget.Get()) {
        expandable->SetControl(isOpen);
    }
}

void UIGuildCollectWidget::OnIconButtonClick() {
    const GuildCollectController* collect = GuildCollect();
    const IGuildCollectServer* server = collect != nullptr ? collect->Server() : nullptr;
    if (server == nullptr || server->IsOffline()) {
        if (ui::UIManager* panels = ui::level::LevelServices::Panels()) {
            panels->PromptOffline(true, true);
        }
        return;
    }
    // A null controller leaves server null and has returned above, so collect can be used here.
    // Guild id 0 opens the info panel, 1 and up the main panel.
    PushPanel(collect->GetGuildId() < 1 ? UIGuildCollectInfo::kUIName : UIGuildCollectMain::kUIName);
}

} // namespace orvel::social::guild_collect
