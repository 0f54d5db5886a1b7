/*
 * Fills one list row from a server entry and finishes it over later frames. SetData resolves the
 * widgets, picks the reward bracket, writes the texts and starts the head's load with the image
 * cleared and transparent; Update then waits for a texture and fades it in. The reward button
 * works later from what the last SetData stored, plus the panel's own place as it stands at the
 * tap. A row may be filled again, since each fill replaces the entry's data and restarts the head.
 */
#include "social/rank/panel/PlayerRankItem.h"

#include "platform/core/GameObject.h"
#include "platform/ui/animation/Tween.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/CanvasGroup.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "platform/ui/widgets/PlainText.h"
#include "player/PlayerData.h"
#include "profile/widgets/AvatarFrame.h"
#include "profile/widgets/UIUserCardBtnTrigger.h"
#include "social/rank/PlayerRankController.h"
#include "social/rank/panel/RankPanelRules.h"
#include "social/rank/panel/UIPlayerRankPanel.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/loaders/AvatarLoader.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/tooltip/TooltipManager.h"

#include <fmt/format.h>

namespace orvel::social::rank {

namespace {
constexpr std::string_view kRewardIconFolder = "Item_90/";
} // namespace

void PlayerRankItem::RegisterType() {
    platform::ui::ComponentRegistry::Register<PlayerRankItem>(std::string(kClassName), "UIWidget");
}

void PlayerRankItem::InitUIRefs() {
    // SetData calls this on every fill, so the guard keeps the widget lookups and the button
    // binding to one run per row.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    rank = GetUIRef<platform::ui::Text>("rank");
    playerName = GetUIRef<platform::ui::Text>("playerName");
    score = GetUIRef<platform::ui::Text>("score");
    rewardBtn = GetUIRef<platform::GameObject>("rewardBtn");
    detailRoot = GetUIRef<platform::GameObject>("detailRoot");
    selfBg = GetUIRef<platform::GameObject>("selfBg");
    selfFx = GetUIRef<platform::GameObject>("selfFx");
    endLevel = GetUIRef<platform::GameObject>("endLevel");
    avatarFrame = GetUIRef<platform::GameObject>("avatarFrame");
    avatarImage = GetUIRef<platform::ui::RawImage>("avatarImage");
    if (avatarImage.Get() != nullptr) {
        avatar = avatarImage->GetComponent<ui::AvatarLoader>();
    }
    rewardIcon = GetUIRef<ui::SpriteLoader>("rewardIcon");
    if (auto* card = GetUIRef<platform::GameObject>("cardBtnTrigger")) {
        cardBtnTrigger = card->GetComponent<profile::widgets::UIUserCardBtnTrigger>();
    }
    platform::GameObject* self = GetGameObject();
    m_canvasGroup = self->GetComponent<platform::ui::CanvasGroup>();
    // FadeIn needs a canvas group to fade the row as a whole; a prefab without one gets it here.
    if (m_canvasGroup.Get() == nullptr) {
        m_canvasGroup = self->AddComponent<platform::ui::CanvasGroup>();
    }
    BindButton("rewardBtn", [this] { OnGetReward(); });
}

void PlayerRankItem::InitPlayerRankRewardConfig(const std::vector<const cfg::PBEVPLaerderboardRewardItem*>* rewardList,
                                                int32_t index) {
    // The bracket is borrowed from the reward list, not copied. Its config must stay alive while
    // the row can still open its tip.
    m_itemConfig = PlayerRankController::GetPlayerRankRewardConfig(rewardList, index);
    m_lastRank = m_itemConfig != nullptr ? LastRankOf(*m_itemConfig) : 0;
}

void PlayerRankItem::SetData(const ::pb::PackRankData& rankData,
                             const std::vector<const cfg::PBEVPLaerderboardRewardItem*>* rewardList, int32_t index,
                             UIPlayerRankPanel* rankPanel) {
    // Resolved here as well, because the panel may fill a fresh copy before the widget's own
    // start-up has found its parts.
    InitUIRefs();
    m_rankpanel = rankPanel;
    m_index = index;
    InitPlayerRankRewardConfig(rewardList, index);
    const ::pb::BaseRankData& base = rankData.base();
    ui::SetActive(endLevel, rankData.endlevel());
    ui::SetText(rank, fmt::format("{}", index));
    m_userID = base.userid();
    const player::PlayerData* player = ui::UIServices::Player();
    // An entry without a user id never counts as the player's, even if the player's own id is
    // empty too.
    m_isself = player != nullptr && !m_userID.empty() && m_userID == player->UserId();
    ui::SetActive(selfBg, m_isself);

    // The earlier entry's picture goes; the loader ends its subscription before it takes the new one.
    if (platform::ui::RawImage* image = avatarImage.Get()) {
        // A fade still running from the earlier entry would raise the alpha again over the empty
        // image, so it is stopped before the reset.
        platform::ui::Tweens::Kill(image);
        image->SetTexture(std::shared_ptr<const platform::render::Texture2D>{});
        image->SetColor(platform::ui::Color{1, 1, 1, 0});
        // Set only after the old texture is gone; otherwise Update would take the earlier player's
        // picture for the new one and fade that in.
        m_WaitingForAvatar = true;
    }
    if (ui::AvatarLoader* loader = avatar.Get()) {
        loader->Load(rankData);
    }
    profile::widgets::AvatarFrame::LoadRankChallengeAvatarFrame(base.pvestagescores(), avatarFrame.Get());
    platform::ui::SetPlainName(playerName, base.name());
    ui::SetText(score, fmt::format("{}", base.score()));
    if (ui::SpriteLoader* icon = rewardIcon.Get()) {
        // A place that no bracket pays shows neither icon nor button. Both are switched on each
        // fill, so a refilled row doesn't keep the earlier state.
        ui::SetActive(icon->GetGameObject(), m_itemConfig != nullptr);
        if (m_itemConfig != nullptr) {
            icon->Load(std::string(kRewardIconFolder) + m_itemConfig->rewardres());
        }
    }
    ui::SetActive(rewardBtn, m_itemConfig != nullptr);
    if (profile::widgets::UIUserCardBtnTrigger* card = cardBtnTrigger.Get()) {
        card->UserID = m_userID;
    }
}

void PlayerRankItem::FadeIn() {
    if (platform::ui::CanvasGroup* group = m_canvasGroup.Get()) {
        // Stopping the running fade first lets a repeated call start cleanly from 0 instead of
        // having two tweens write the same alpha.
        platform::ui::Tweens::Kill(group);
        group->SetAlpha(0.0f);
        platform::ui::Tweens::DOFade(group, 1.0f, kFadeSeconds);
    }
}

void PlayerRankItem::PlayFX() {
    ui::SetActive(selfFx, true);
}

std::string PlayerRankItem::RewardTipTitle() const {
    const UIPlayerRankPanel* panel = m_rankpanel.Get();
    // Without a panel the player's place counts as 0. No bracket ends below that, so another
    // player's row then gets the title that names the row's own place.
    const RewardTipText title =
        RewardTipTitleOf(m_isself, m_index, panel != nullptr ? panel->selfIndex() : 0, m_lastRank);
    // Only the own row at place 1 has a title without a number. It is also the only one with a
    // fallback text, which is shown as it stands while there is no player to translate it.
    if (!title.argument) {
        player::PlayerData* player = ui::UIServices::Player();
        return player != nullptr ? player->GetLocalize(title.key, title.fallback) : title.fallback;
    }
    return ui::Match3TextOf(title.key, *title.argument);
}

void PlayerRankItem::OnGetReward() {
    // The tip needs a bracket to list and an anchor to hang from; without either the tap does
    // nothing.
    if (m_itemConfig == nullptr || detailRoot.Get() == nullptr) {
        return;
    }
    // Copies of the bracket's lists, so they can be moved into the tip while the config row stays
    // untouched.
    std::vector<int> ids(m_itemConfig->itemtype().begin(), m_itemConfig->itemtype().end());
    std::vector<int> nums(m_itemConfig->itemnum().begin(), m_itemConfig->itemnum().end());
    ui::TooltipManager::Instance()->DisplayTooltip(std::move(ids), std::move(nums), detailRoot.Get(), kTipWidthLimit,
                                                   kTipOffsetW, kTipOffsetH, kTipConstraintCount, 1.0f,
                                                   RewardTipTitle());
}

// The picture arrives through the avatar cache: it fades in once it is there.
void PlayerRankItem::Update() {
    platform::ui::RawImage* image = avatarImage.Get();
    // Cheap to run each frame: once the picture is in, or if the row has no image, it stops here.
    // If the picture never arrives, the head stays transparent.
    if (!m_WaitingForAvatar || image == nullptr || image->GetTextureObject() == nullptr) {
        return;
    }
    // Cleared before the fade so that it starts once per fill and not anew each frame.
    m_WaitingForAvatar = false;
    platform::ui::Tweens::DOFade(image, 1.0f, kAvatarFadeSeconds);
}

} // namespace orvel::social::rank
