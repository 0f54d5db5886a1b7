/*
 * Fills one reusable row of a battle rank list, and finds the player's own place and the reward of
 * a place. Running chooses the battle, and both OwnBattleRank and BattleRankReward go through it,
 * so place and reward follow the same choice. SetData first undoes what the cell showed for its
 * former entry, then applies the new one. The picture comes later: SetData makes the image
 * transparent, and Update fades it in when the texture is there.
 */
#include "liveops/makeup_battle/rank/PVERankItem.h"

#include "liveops/activity/PVEManager.h"
#include "liveops/activity/PveActivityCtr.h"
#include "liveops/activity/RankPVPCtrl.h"
#include "liveops/makeup_battle/rank/PveBattleServices.h"
#include "platform/core/GameObject.h"
#include "platform/ui/animation/Tween.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "platform/ui/widgets/PlainText.h"
#include "player/PlayerData.h"
#include "profile/widgets/UIUserCardBtnTrigger.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/loaders/AvatarLoader.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/tooltip/TooltipManager.h"

#include "PBKxActivityRankPVP.pb.h"
#include "PBKxPve.pb.h"

namespace orvel::liveops::makeup_battle {

namespace cfg = ::Orvel::Match3::Config;

namespace {

enum class RunningBattle { None, Pve, RankedPvp };

RunningBattle Running(int32_t rankId) {
    player::PlayerData* player = ui::UIServices::Player();
    if (player == nullptr) {
        return RunningBattle::None;
    }
    // The ranked battle's own id needs only its controller, whether the battle is open or not. Any
    // other id goes to a battle that is open, and if both are, the one asked first below wins.
    if (rankId == activity::RankPVPCtrl::kActivityId) {
        return activity::RankPVPCtrl::Of(*player) != nullptr ? RunningBattle::RankedPvp : RunningBattle::None;
    }
    if (const auto* pve = activity::PveActivityCtr::Of(*player); pve != nullptr && pve->IsActivityOpen()) {
        return RunningBattle::Pve;
    }
    if (const auto* pvp = activity::RankPVPCtrl::Of(*player); pvp != nullptr && pvp->IsActivityOpen()) {
        return RunningBattle::RankedPvp;
    }
    return RunningBattle::None;
}

} // namespace

int32_t OwnBattleRank(int32_t rankId) {
    switch (Running(rankId)) {
    case RunningBattle::Pve: {
        const activity::PVEManager* manager = PveBattleServices::Current().Manager();
        // 0 stands for no place, and is also the answer while no rank data has come in. SetData
        // relies on this.
        return manager != nullptr && manager->pveRankData ? manager->pveRankData->rank() : 0;
    }
    case RunningBattle::RankedPvp: {
        // There are no null checks here because Running answers RankedPvp only after it has found
        // both the player and this controller.
        const auto* pvp = activity::RankPVPCtrl::Of(*ui::UIServices::Player());
        return pvp->RankPvpData ? pvp->RankPvpData->rank() : 0;
    }
    case RunningBattle::None:
        break;
    }
    return 0;
}

// Each battle has its own reward table. The result is an item id; 0 means no reward, also when the
// config manager or the table is missing or no battle is running.
int32_t BattleRankReward(int32_t rank, int32_t rankId) {
    shell::ConfigManager* configs = ui::UIServices::Configs();
    if (configs == nullptr) {
        return 0;
    }
    switch (Running(rankId)) {
    case RunningBattle::Pve: {
        const auto* table = configs->Get<cfg::PveRankRewards>();
        return table != nullptr ? activity::FindRankReward(table->rewards(), rank) : 0;
    }
    case RunningBattle::RankedPvp: {
        const auto* table = configs->Get<cfg::PBRankPVPRewards>();
        return table != nullptr ? activity::FindRankReward(table->configs(), rank) : 0;
    }
    case RunningBattle::None:
        break;
    }
    return 0;
}

void PVERankItem::RegisterType() {
    platform::ui::ComponentRegistry::Register<PVERankItem>(std::string(kClassName), "UIWidget");
}

void PVERankItem::InitUIRefs() {
    // SetData calls this for every entry it shows, so the lookups and the button binding are done
    // the first time only.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    rankNum = GetUIRef<platform::ui::Text>("rankNum");
    playerName = GetUIRef<platform::ui::Text>("playerName");
    rankScore = GetUIRef<platform::ui::Text>("rankScore");
    avatarImage = GetUIRef<platform::ui::RawImage>("avatarImage");
    if (avatarImage.Get() != nullptr) {
        avatar = avatarImage->GetComponent<ui::AvatarLoader>();
    }
    if (auto* card = GetUIRef<platform::GameObject>("cardBtnTrigger")) {
        cardBtnTrigger = card->GetComponent<profile::widgets::UIUserCardBtnTrigger>();
    }
    gradient = GetUIRef<platform::GameObject>("gradient");
    crownTransform = GetUIRef<platform::GameObject>("crownTransform");
    first = GetUIRef<platform::GameObject>("first");
    firstBG = GetUIRef<platform::GameObject>("firstBG");
    second = GetUIRef<platform::GameObject>("second");
    third = GetUIRef<platform::GameObject>("third");
    rankRewardIcon = GetUIRef<ui::SpriteLoader>("rankRewardIcon");
    MakeUpMoneyBtn = GetUIRef<platform::GameObject>("MakeUpMoneyBtn");
    BindButton("MakeUpMoneyBtn", [this] { OnClickMakeUpMoney(); });
}

void PVERankItem::UpdateContent(const RankItemData& data, PvpScrollView::Context& context) {
    // The context is shared with the list: it brings the rank id in and takes the position of the
    // own row's crown back out.
    SetData(data, &context);
}

void PVERankItem::SetData(const RankItemData& data, PvpScrollView::Context* context) {
    InitUIRefs();
    _index = data.Index;
    // Kept together with _index for OnClickMakeUpMoney, which looks the reward up again from the
    // two.
    m_RankId = context != nullptr ? context->rankId : 0;
    const ::pb::BaseRankData& base = data.RankData.base();
    ui::SetText(rankNum, std::to_string(_index));
    platform::ui::SetPlainName(playerName, base.name());
    ui::SetText(rankScore, std::to_string(base.score()));

    // The earlier entry's picture goes; the loader ends its subscription before it takes the new one.
    if (platform::ui::RawImage* image = avatarImage.Get()) {
        // The fade is stopped first: one still running for the earlier entry would go on raising
        // the alpha that is set to 0 here.
        platform::ui::Tweens::Kill(image);
        image->SetTexture(std::shared_ptr<const platform::render::Texture2D>{});
        image->SetColor(platform::ui::Color{1, 1, 1, 0});
        m_WaitingForAvatar = true;
    }
    if (profile::widgets::UIUserCardBtnTrigger* card = cardBtnTrigger.Get()) {
        card->UserID = base.userid();
    }
    // A reused cell may still show the mark of its last place, so all are hidden before one is
    // chosen below.
    ui::SetActive(first, false);
    ui::SetActive(second, false);
    ui::SetActive(third, false);
    ui::SetActive(firstBG, false);

    player::PlayerData* player = ui::UIServices::Player();
    // OwnBattleRank gives 0 without a place, so a row with index 0 must not be compared with it.
    // With own place 5, the row with index 5 is the own one.
    m_Own = _index != 0 && OwnBattleRank(m_RankId) == _index;
    ui::SetActive(gradient, m_Own);
    if (ui::AvatarLoader* loader = avatar.Get()) {
        // The own row takes its picture from the player's data, the other rows from the list
        // entry.
        if (m_Own && player != nullptr) {
            loader->Load(*player);
        } else {
            loader->Load(data.RankData);
        }
    }
    if (context != nullptr) {
        // The crown position follows the own row. A cell that is no longer the own row clears it
        // only if it still points to this cell; if another cell has become the own row in the
        // meantime, that cell's position has to stay.
        if (m_Own) {
            context->selfRankCrownPosition = crownTransform;
        } else if (context->selfRankCrownPosition.Get() == crownTransform.Get()) {
            context->selfRankCrownPosition = nullptr; // this cell was the own row before it was recycled
        }
    }
    // This runs after the highlight was set, because first place switches it off again. For an own
    // first place m_Own stays true although the gradient is hidden.
    if (_index == 3) {
        ui::SetActive(third, true);
    } else if (_index == 2) {
        ui::SetActive(second, true);
    } else if (_index == 1) {
        ui::SetActive(firstBG, true);
        ui::SetActive(first, true);
        ui::SetActive(gradient, false); // the podium background stands in for the highlight
    }

    m_Reward = BattleRankReward(_index, m_RankId);
    shell::ConfigManager* configs = ui::UIServices::Configs();
    // A reward of 0, a missing config manager and an item the config does not know all end in
    // null. The icon and the button are then both hidden, so a reused cell does not offer its
    // former reward.
    const cfg::PBItem* item = m_Reward != 0 && configs != nullptr ? configs->GetItem(m_Reward) : nullptr;
    if (ui::SpriteLoader* icon = rankRewardIcon.Get()) {
        ui::SetActive(icon->GetGameObject(), item != nullptr);
        if (item != nullptr) {
            icon->Load("Item/" + item->icon());
        }
    }
    ui::SetActive(MakeUpMoneyBtn, item != nullptr);
}

void PVERankItem::OnClickMakeUpMoney() {
    platform::GameObject* anchor = MakeUpMoneyBtn.Get();
    if (anchor == nullptr) {
        return;
    }
    const RankTip tip = Tip();
    // Looked up at the press, so it follows the battle running at that moment and not the m_Reward
    // stored when the row was filled.
    const int32_t reward = BattleRankReward(_index, m_RankId);
    ui::TooltipManager::Instance()->DisplayTooltip({reward}, {1}, anchor, 3, 300, 0, 3, 0.9f,
                                                   ui::Match3TextOf(tip.key, tip.argument));
}

// The picture arrives through the avatar cache: it fades in once it is there.
void PVERankItem::Update() {
    platform::ui::RawImage* image = avatarImage.Get();
    // The flag lets the fade start once per filled entry; without it each later frame would start
    // another. Until the texture is there the image keeps the alpha of 0 from SetData.
    if (!m_WaitingForAvatar || image == nullptr || image->GetTextureObject() == nullptr) {
        return;
    }
    m_WaitingForAvatar = false;
    platform::ui::Tweens::DOFade(image, 1.0f, kAvatarFadeSeconds);
}

} // namespace orvel::liveops::makeup_battle
