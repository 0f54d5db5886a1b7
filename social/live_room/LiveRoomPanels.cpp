/*
 * Binds the live room's small UI pieces to their buttons and fills them from the data they are
 * shown or opened with. Each piece runs its InitUIRefs when it is shown or opened, and m_IsInit
 * keeps the buttons from being bound twice. The panels read a typed parameter and keep a copy,
 * because the button handlers need its callback or room after OnOpen has returned. The rob result
 * also borrows two dressed figures on open, which its OnClose must hand back.
 */
#include "social/live_room/LiveRoomPanels.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/l10n/CompositeFormat.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/RichText.h"
#include "platform/ui/widgets/Text.h"
#include "player/ItemEnums.h"
#include "player/PlayerData.h"
#include "social/live_room/PlayerLiveCtrl.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/LevelPanelServices.h"

namespace orvel::social::live_room {

namespace {

using ui::SetActive;

} // namespace

// ===== the robbery record item =====

void UIPlayerLiveViewItem::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIPlayerLiveViewItem>(std::string(kClassName), "UIWidget");
}

// ShowViewItem calls this on every show, so the flag matters here: the item is reused for one
// robber after another while its button stays bound once.
void UIPlayerLiveViewItem::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("viewBtn", [this] { OnViewClick(); });
}

void UIPlayerLiveViewItem::ShowViewItem(std::string id, std::string name, int32_t tokenNum,
                                        std::function<void(const std::string&)> viewCallback) {
    InitUIRefs();
    m_accountID = std::move(id);
    // A prefab without this text still gets its id and callback and is still shown; the sentence
    // is simply left out.
    if (auto* content = GetUIRef<platform::ui::Text>("content")) {
        platform::l10n::LocalizedString text("Match3", "Been_Robbed");
        // Another player's name: shown as written, never as markup.
        text.SetVariable("name", platform::ui::EscapeRichText(name));
        text.SetVariable("coins", tokenNum);
        content->SetLocalizedString(text);
    }
    _viewCallback = std::move(viewCallback);
    GetGameObject()->SetActive(true);
}

void UIPlayerLiveViewItem::HideViewItem() {
    GetGameObject()->SetActive(false);
}

// Hiding comes before the callback, so a callback that shows this same item again for another
// robber leaves it visible.
void UIPlayerLiveViewItem::OnViewClick() {
    HideViewItem();
    if (_viewCallback) {
        _viewCallback(m_accountID);
    }
}

// ===== the description =====

void LiveDesPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<LiveDesPanel>(std::string(kClassName), "UIBase");
}

void LiveDesPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("closeBtn", [this] { Close(); });
}

void LiveDesPanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
}

// ===== the suit change tips =====

std::string UISuitChangeTipsPanel::SpeedText(int32_t percent) {
    // The value is already in percent: 30 gives "+30%".
    return platform::l10n::Format("+{0}%", percent);
}

void UISuitChangeTipsPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UISuitChangeTipsPanel>(std::string(kClassName), "UIBase");
}

void UISuitChangeTipsPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("cancleBtn", [this] { Close(); });
    BindButton("confirmBtn", [this] { OnconfirmBtnClick(); });
}

void UISuitChangeTipsPanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    // The pointer form of any_cast gives null for a missing or differently typed parameter instead
    // of throwing. In that case the saved copy from an earlier open is dropped, so confirm cannot
    // run an old action.
    const auto* param = std::any_cast<OpenParam>(&Param());
    if (param == nullptr) {
        platform::log::Warning("[Live] {} opened without its bonuses", kUIName);
        openParam.reset();
        return;
    }
    openParam = *param;
    if (auto* from = GetUIRef<platform::ui::Text>("fromSpeed")) {
        from->SetText(SpeedText(param->fromSpeed));
    }
    if (auto* to = GetUIRef<platform::ui::Text>("toSpeed")) {
        to->SetText(SpeedText(param->toSpeed));
    }
}

void UISuitChangeTipsPanel::OnconfirmBtnClick() {
    // The action is copied out first, so it stays alive while it runs even if it changes this
    // panel's state. It runs before the panel closes; with no parameter or an empty action,
    // confirm just closes.
    std::function<void()> action = openParam ? openParam->sureAction : nullptr;
    if (action) {
        action();
    }
    Close();
}

// ===== the rob result =====

void UILiveRobFinishPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UILiveRobFinishPanel>(std::string(kClassName), "UIBase");
}

void UILiveRobFinishPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("closeBtn", [this] { OncloseBtnClick(); });
}

void UILiveRobFinishPanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    const auto* param = std::any_cast<ui::level::LiveRobFinishOpenParam>(&Param());
    player::PlayerData* player = ui::UIServices::Player();
    PlayerLiveCtrl* live = player != nullptr ? PlayerLiveCtrl::Of(*player) : nullptr;
    // A result without its room argument takes the sample path too, since the close button needs
    // that room to return to. Resetting openParam there stops a room kept from an earlier open
    // being entered on close.
    if (param == nullptr || !param->op) {
        // Opened by name (the debug entries): both looks as a sample, nothing granted, no room to go back to.
        platform::log::Warning("[Live] {} opened without the rob's result: a sample without coins", kUIName);
        openParam.reset();
        m_playerLook = live != nullptr ? live->LiveOutfit() : std::vector<int32_t>{};
        m_opponentLook = live != nullptr ? live->defaultCloths : std::vector<int32_t>{};
        m_opponentFigure.Borrow(ui::RefObject(*this, "OpponentMakeUp"), UIName());
        m_playerFigure.Borrow(ui::RefObject(*this, "PlayerMakeUp"), UIName());
        liveops::makeup_battle::DressFigure(m_opponentFigure.Tool(), m_opponentLook);
        liveops::makeup_battle::DressFigure(m_playerFigure.Tool(), m_playerLook);
        return;
    }
    openParam = *param;
    if (auto* money = GetUIRef<platform::ui::Text>("moneyNum")) {
        money->SetText(platform::l10n::Format("{0}", param->robCoins));
    }
    m_opponentLook = param->op->ownerMakeups;
    // Without a controller the look is an empty list, and the figure is still borrowed and dressed
    // with it.
    m_playerLook = live != nullptr ? live->LiveOutfit() : std::vector<int32_t>{};
    m_opponentFigure.Borrow(ui::RefObject(*this, "OpponentMakeUp"), UIName());
    m_playerFigure.Borrow(ui::RefObject(*this, "PlayerMakeUp"), UIName());
    liveops::makeup_battle::DressFigure(m_opponentFigure.Tool(), m_opponentLook);
    liveops::makeup_battle::DressFigure(m_playerFigure.Tool(), m_playerLook);

    // One flag picks text, object and animation together: a win shows "PVP_Victory", MockEgg and
    // the "victory" trigger, a loss "PVP_Defeated", MockHaha and "defeated".
    const bool won = param->IsSuccess;
    auto* animator = GetUIRef<platform::ui::Animator>("animator");
    if (animator != nullptr) {
        animator->SetEnabled(true);
    }
    if (auto* tips = GetUIRef<platform::ui::Text>("Tips")) {
        tips->SetLocalizedString(platform::l10n::LocalizedString("Match3", won ? "PVP_Victory" : "PVP_Defeated"));
    }
    SetActive(ui::RefObject(*this, "MockEgg"), won);
    SetActive(ui::RefObject(*this, "MockHaha"), !won);
    if (animator != nullptr) {
        animator->SetTrigger(won ? "victory" : "defeated");
    }
}

void UILiveRobFinishPanel::OncloseBtnClick() {
    // The shared pointer is copied before Close so the room argument outlives whatever closing
    // does to the panel. The room is pushed last, after BackMeta, so it opens on the meta game and
    // not on the level being left. After a sample open the pointer is null and nothing is pushed.
    std::shared_ptr<ui::level::LiveRoomOpenParam> room = openParam ? openParam->op : nullptr;
    Close();
    ui::level::LevelPanelServices::LevelScreen().BackMeta();
    // The same room argument the level was played with, as the level's quit hands it back.
    if (room) {
        ui::level::UIMatch3Battle::Services().PushPanel(ui::level::UIMatch3Battle::kPlayerLive, room);
    }
}

// Pairs with the two Borrow calls in OnOpen, on both the sample and the result path; the figures
// go back before the base class finishes closing.
void UILiveRobFinishPanel::OnClose() {
    m_playerFigure.Return();
    m_opponentFigure.Return();
    UIBase::OnClose();
}

} // namespace orvel::social::live_room
