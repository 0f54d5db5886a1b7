/*
 * Drives the race's screens from the icon to the result. A click on the icon picks the start panel
 * or the ranking by the controller's current state, and a successful start closes the first and
 * pushes the second. The ranking clones one row template per entry, and for a finished race its
 * play button hands the result back to the controller. The controller is fetched through the
 * player at each use instead of being kept, so the code here copes with it being absent.
 */
#include "liveops/lightning_rush/LightningRushPanels.h"

#include "liveops/activity/ActivityComposition.h"
#include "liveops/activity/RankPVPCtrl.h"
#include "platform/core/Log.h"
#include "platform/ui/input/WindowPosition.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "profile/widgets/AvatarFrame.h"
#include "profile/widgets/UIUserCardBtnTrigger.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/loaders/AvatarLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/tooltip/TooltipManager.h"
#include "ui/level/seams/LevelServices.h"

namespace orvel::liveops::lightning_rush {

namespace {

LightningRushController* RushController() {
    player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr ? LightningRushController::Of(*player) : nullptr;
}

// Without a controller the state reads as Unknown, which opens nothing from the icon and gives the
// rank panel its ordinary, non-result texts.
ELightningRushState StateNow() {
    LightningRushController* rush = RushController();
    return rush != nullptr ? rush->GetState() : ELightningRushState::Unknown;
}

} // namespace

void RegisterLightningRushPanelTypes() {
    profile::widgets::UIUserCardBtnTrigger::RegisterType(); // the rows' heads
    platform::ui::ComponentRegistry::Register<UILightningRustRankItemWidget>(
        std::string(UILightningRustRankItemWidget::kClassName), "UIWidget");
    platform::ui::ComponentRegistry::Register<UILightningRushRank>(std::string(UILightningRushRank::kClassName),
                                                                   "UIBase");
    platform::ui::ComponentRegistry::Register<UILightningRushStart>(std::string(UILightningRushStart::kClassName),
                                                                    "UIBase");
    platform::ui::ComponentRegistry::Register<UILightningRushIconWidget>(
        std::string(UILightningRushIconWidget::kClassName), "UIWidget");
    platform::ui::ComponentRegistry::Register<UILightningRushInfo>(std::string(UILightningRushInfo::kClassName),
                                                                   "UIBase");
}

// ===== a row =====

void UILightningRustRankItemWidget::InitUIRefs() {
    // Init calls this directly as well, so the flag keeps the view and the button from being bound
    // twice.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_View.Bind(*this);
    m_RewardBoxButton = GetUIRef<platform::ui::Button>("RewardBoxButton");
    BindButton("RewardBoxButton", [this] {
        platform::ui::Button* button = m_RewardBoxButton.Get();
        platform::GameObject* box = button != nullptr ? button->GetGameObject() : nullptr;
        // The lists are filled for rank 1 only, so on other rows a click ends here.
        if (box == nullptr || m_RewardItemTypes.empty()) {
            return;
        }
        const int count = static_cast<int>(m_RewardItemTypes.size());
        // The offset shrinks by 40 per reward: 1 item gives 130, 2 give 90, and from 3 on it stays
        // at 50, which is also where the formula would land for 3.
        ui::TooltipManager::Instance()->DisplayTooltip(m_RewardItemTypes, m_RewardItemNums, box, 3,
                                                       count < 3 ? 170 - 40 * count : 50, 110, 0, 1.0f,
                                                       ui::Match3Text("UI_activity_lightningRush_rewardtips1"));
    });
}

void UILightningRustRankItemWidget::Init(int32_t index, const ::pb::PackRankData& rankData) {
    InitUIRefs();
    // The result tells whether this is the player's own row; the avatar frame and the card below
    // depend on it.
    const bool self = m_View.Show(index, rankData, true);
    player::PlayerData* player = ui::UIServices::Player();
    if (self && player != nullptr && player->Data() != nullptr && player->Data()->has_rankpvpdata()) {
        if (activity::RankPVPCtrl* ranked = activity::RankPVPCtrl::Of(*player)) {
            profile::widgets::AvatarFrame::LoadRankChallengeAvatarFrame(ranked->WinNums(), m_View.avatarFrame.Get());
        }
    }
    if (profile::widgets::UIUserCardBtnTrigger* card = m_View.UserCardTrigger.Get()) {
        LightningRushController* rush = RushController();
        // The own row opens by user id and carries no rival card. A rival's row does the reverse:
        // its id is left empty and it gets its own copy of the server card, so it does not depend
        // on the controller's storage afterwards.
        const ::pb::SimpleUser* rival = rush != nullptr && !self ? rush->GetRobotUser(rankData.base().userid()) : nullptr;
        card->UserID = self ? rankData.base().userid() : std::string();
        card->Robot = rival != nullptr ? std::optional<::pb::SimpleUser>(*rival) : std::nullopt;
        // A rival without a card opens nothing.
        card->SetEnabled(self || rival != nullptr);
    }
    // Emptied first so that a row initialised again for a lower rank does not keep the first
    // place's reward.
    m_RewardItemTypes.clear();
    m_RewardItemNums.clear();
    if (index == 1) {
        if (LightningRushController* rush = RushController()) {
            rush->GetReward(m_RewardItemTypes, m_RewardItemNums);
        }
    } else {
        ui::SetActive(m_RewardBoxButton, false);
    }
}

// ===== the rank panel =====

void UILightningRushRank::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_RankItem = GetUIRef<UILightningRustRankItemWidget>("RankItem");
    m_DescText = GetUIRef<platform::ui::Text>("DescText");
    m_PlayText = GetUIRef<platform::ui::Text>("PlayText");
    m_CloseButton = GetUIRef<platform::ui::Button>("CloseButton");
    BindButton("CloseButton", [this] { OnCloseButtonClick(); });
    BindButton("PlayButton", [this] { OnPlayButtonClick(); });
    BindButton("InfoButton", [this] { OnInfoButtonClick(); });
}

void UILightningRushRank::OnOpen() {
    UIBase::OnOpen();
    InitRank();
    // The state is captured once per opening. The button handlers act on this snapshot, so texts
    // and button behaviour stay in step even if the race changes state while the panel is open.
    m_State = StateNow();
    m_HasReward = false;
    if (m_State != ELightningRushState::Reward) {
        ui::SetKey(m_PlayText, "UI_Play");
        ui::SetKey(m_DescText, "UI_activity_lightningRush_desc1");
        ui::SetActive(m_CloseButton, true);
        return;
    }
    LightningRushController* rush = RushController();
    player::PlayerData* player = ui::UIServices::Player();
    // First place means that the front entry carries the player's id; an empty ranking or a
    // missing player counts as not first and shows the losing text.
    const bool first = rush != nullptr && player != nullptr && !rush->GetRankData().empty() &&
                       rush->GetRankData().front().base().userid() == player->UserId();
    if (first) {
        ui::SetKey(m_PlayText, "UI_PuzzlePanel_desc3");
        ui::SetKey(m_DescText, "UI_activity_lightningRush_result1");
        m_HasReward = true;
    } else {
        ui::SetKey(m_PlayText, "UI_Continue");
        ui::SetKey(m_DescText, "UI_activity_lightningRush_result2");
    }
    ui::SetActive(m_CloseButton, false); // a result is left through "PlayButton"
}

void UILightningRushRank::InitRank() {
    UILightningRustRankItemWidget* templ = m_RankItem.Get();
    LightningRushController* rush = RushController();
    if (templ == nullptr) {
        return;
    }
    // The template stays in the scene but hidden; it serves only as the source and the parent
    // lookup for the copies.
    platform::GameObject* row = templ->GetGameObject();
    row->SetActive(false);
    // Rows of an earlier opening are removed before new ones are made, otherwise the ranking would
    // be listed twice. Rows that are already gone yield null and are skipped.
    for (auto& made : m_Rows) {
        if (platform::GameObject* object = made.Get()) {
            platform::Destroy(object);
        }
    }
    m_Rows.clear();
    if (rush == nullptr) {
        return;
    }
    // A copy on purpose: GetRankData returns a reference into the controller, and initialising the
    // rows calls the controller again while the loop runs.
    const std::vector<::pb::PackRankData> rows = rush->GetRankData();
    for (size_t i = 0; i < rows.size(); ++i) {
        platform::GameObject* copy = platform::ui::Instantiate(*row, row->GetParent());
        auto* item = copy != nullptr ? copy->GetComponent<UILightningRustRankItemWidget>() : nullptr;
        if (item == nullptr) {
            continue;
        }
        // The copy comes from a hidden template, so it has to be switched on.
        copy->SetActive(true);
        copy->SetName("row_" + std::to_string(i + 1));
        // Ranks follow the position in the list: entry 0 becomes rank 1 and "row_1". Tied scores
        // therefore still show different ranks.
        item->Init(static_cast<int32_t>(i + 1), rows[i]);
        m_Rows.emplace_back(copy);
    }
}

void UILightningRushRank::OnCloseButtonClick() {
    // Leaving a result this way dismisses it without calling TakeResult, so nothing is granted
    // here.
    if (m_State == ELightningRushState::Reward) {
        if (LightningRushController* rush = RushController()) {
            rush->ResetRewardState();
        }
    }
    Close();
}

void UILightningRushRank::OnPlayButtonClick() {
    LightningRushController* rush = RushController();
    // Closing is requested before TakeResult raises its pop-up. Since m_State is read afterwards,
    // the panel object has to outlive the Close call.
    Close();
    if (m_State == ELightningRushState::Reward) {
        if (rush != nullptr) {
            // Called for a lost race too, because it also clears the rivals; the controller
            // decides whether a reward is due, not m_HasReward.
            rush->TakeResult();
        }
        return;
    }
    ui::UIManager* manager = Manager();
    // With the match panel already present, closing the ranking is all that happens; otherwise the
    // player is taken to the level start panel.
    if (manager == nullptr || manager->GetPanel("UI_Match3") == nullptr) {
        ui::level::LevelServices::EnterStartPanel();
    }
}

void UILightningRushRank::OnInfoButtonClick() {
    if (ui::UIManager* manager = Manager()) {
        manager->Open(UILightningRushInfo::kUIName);
    }
}

// ===== the start panel and the rules =====

void UILightningRushStart::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("CloseButton", [this] { OnCloseButtonClick(); });
    BindButton("StartButton", [this] { OnStartButtonClick(); });
}

void UILightningRushStart::OnOpenCompleted() {
    UIBase::OnOpenCompleted();
    // For the scripts that click by the log.
    if (auto* close = GetUIRef<platform::ui::Button>("CloseButton")) {
        platform::log::Info("[UI] lightning rush shown, close {}", platform::ui::WindowPosition(*close->GetGameObject()));
    }
}

void UILightningRushStart::OnStartButtonClick() {
    LightningRushController* rush = RushController();
    if (rush == nullptr || rush->GetState() != ELightningRushState::Unstart) {
        AfterStart(); // another path started the race already
        return;
    }
    // Ignores further clicks while a start request is still waiting for its answer.
    if (m_Starting) {
        return;
    }
    m_Starting = true;
    // The answer may arrive after the panel is gone, so the callback holds an object reference and
    // checks it instead of capturing this.
    platform::ObjectRef<UILightningRushStart> self = this;
    rush->FireStart([self](bool started) {
        UILightningRushStart* panel = self.Get();
        if (panel == nullptr) {
            return;
        }
        // Reset on success and on refusal alike, so that the button works again after a failed
        // attempt.
        panel->m_Starting = false;
        if (started) {
            panel->AfterStart();
        } // a refusal has shown its notice; the panel stays open
    });
}

// Takes the manager before closing, then reads the state afresh: the ranking opens only if the
// race is really running. If it has moved on to another state, the panel just closes.
void UILightningRushStart::AfterStart() {
    ui::UIManager* manager = Manager();
    Close();
    if (manager != nullptr && StateNow() == ELightningRushState::Start) {
        manager->Push(UILightningRushRank::kUIName);
    }
}

UILightningRushIconWidget* UILightningRushIconWidget::AttachTo(platform::GameObject& holder) {
    // Makes repeated calls harmless: a holder that already has the widget gets the same one back.
    if (auto* existing = holder.GetComponent<UILightningRushIconWidget>()) {
        return existing;
    }
    platform::GameObject* iconButton = holder.Find("IconButton");
    auto* button = iconButton != nullptr ? iconButton->GetComponent<platform::ui::Button>() : nullptr;
    if (button == nullptr) {
        platform::log::Error("[LightningRush] icon '{}' has no IconButton", holder.GetPath());
        return nullptr;
    }
    // The references are set at construction, before the creation hook binds them.
    return holder.AddComponent<UILightningRushIconWidget>(platform::ui::UIRefList{
        {"IconButton", platform::ObjectRef<platform::Object>(button)},
        {"expandagleWidget", platform::ObjectRef<platform::Object>(&holder)}});
}

void UILightningRushIconWidget::InitUIRefs() {
    if (!m_IsInit) {
        m_IsInit = true;
        BindButton("IconButton", [this] { OnIconButtonClick(); });
    }
}

void UILightningRushIconWidget::OnIconButtonClick() {
    ui::UIManager* panels = ui::level::LevelServices::Panels();
    auto* activities = activity::ActivityComposition::Installed();
    // Checked before the state, so an offline click shows the notice whatever the race is doing.
    // Without an installed activity composition the check is skipped.
    if (activities != nullptr && activities->Server().IsOffline()) {
        activities->Screens().PromptOffline();
        return;
    }
    if (panels == nullptr) {
        return;
    }
    // Read at the click, not when the icon was shown, so the choice matches the race as it stands
    // now.
    switch (StateNow()) {
    case ELightningRushState::Unstart:
        panels->Push(UILightningRushStart::kUIName);
        break;
    case ELightningRushState::Start:
    case ELightningRushState::Reward:
        panels->Push(UILightningRushRank::kUIName);
        break;
    default:
        break; // Unknown, Finish and Closed: the icon is hidden
    }
}

void UILightningRushInfo::InitUIRefs() {
    // A repeated call must not bind the close button a second time.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("CloseButton", [this] { Close(); });
}

} // namespace orvel::liveops::lightning_rush
