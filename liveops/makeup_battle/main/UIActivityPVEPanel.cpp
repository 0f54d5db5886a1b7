/*
 * Drives the battle's home screen from opening to the push of a match. OnOpen resets the state and
 * starts a routine that waits for the rank request, then fills the labels, milestones and list;
 * isInit marks that point, and Update places the pinned card from then on. A match press runs a
 * second routine, which shows a rank change if there is one and then takes the cached opponent or
 * draws a new one. The rank list lives in the PVE manager and the last shown crown count in the
 * platform context, so both outlast the panel. Server callbacks may arrive after the panel is gone
 * and are written for that.
 */
#include "liveops/makeup_battle/main/UIActivityPVEPanel.h"

#include "liveops/activity/PVEManager.h"
#include "liveops/activity/PveActivityCtr.h"
#include "liveops/makeup_battle/main/UIActivityPVERankUpPanel.h"
#include "liveops/makeup_battle/rank/PVERankItem.h"
#include "liveops/makeup_battle/rank/PveRewardItems.h"
#include "platform/core/CompilerWarnings.h"
#include "platform/core/Context.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/l10n/CompositeFormat.h"
#include "platform/ui/animation/Tween.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/PlainText.h"
#include "platform/ui/widgets/Slider.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "schema/config/PveTables.h"
#include "schema/protocol/UserCardRules.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/counters/DoTweenExtension.h"
#include "ui/framework/loaders/AvatarLoader.h"
#include "ui/framework/loaders/PrefabLoader.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/tooltip/TooltipManager.h"
#include "ui/level/LevelPanelServices.h"

#include "PBKxPlayer.pb.h"
#include "PBKxTask.pb.h"

#include <memory>
#include <utility>

namespace orvel::liveops::makeup_battle {

namespace cfg = ::Orvel::Match3::Config;

namespace {

// A type of its own gives the count its own context slot, apart from other integers kept there.
struct PveLastCrownSeam {
    int32_t count = 0;
};
// Returns a reference into the slot, so callers both read and assign through it. A copy must be
// taken before an assignment if the old count is still needed.
int32_t& LastCrowns() {
    return platform::ContextSlot<PveLastCrownSeam>().count;
}

// Fetched at each use instead of being held by the panel, so a late callback works with the
// services current at that moment.
const PveBattleServices& Services() {
    return PveBattleServices::Current();
}

player::PlayerData* Player() {
    return ui::UIServices::Player();
}

// Gives null when there is no config manager, so callers check one pointer for both a missing
// manager and a missing table.
template <class T> T* Table() {
    shell::ConfigManager* configs = ui::UIServices::Configs();
    return configs != nullptr ? configs->Get<T>() : nullptr;
}

void SetScale(platform::GameObject* object, float scale) {
    if (auto* transform = object != nullptr ? object->GetComponent<platform::ui::Transform>() : nullptr) {
        transform->SetLocalScale({scale, scale, 1.0f});
    }
}

} // namespace

void UIActivityPVEPanel::RegisterType() {
    // The three positions are registered by name so that the asset can fill them; renaming one
    // here breaks its link to the asset.
    platform::ui::ComponentRegistry::Register<UIActivityPVEPanel>(std::string(kClassName), "UIBase")
        .Field("pinnedX", &UIActivityPVEPanel::pinnedX)
        .Field("pinnedTopY", &UIActivityPVEPanel::pinnedTopY)
        .Field("pinnedBottomY", &UIActivityPVEPanel::pinnedBottomY);
}

void UIActivityPVEPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    // The reference names the object, not the component, so the scroll view is fetched from it in
    // a second step. The avatar below works the same way.
    if (auto* list = GetUIRef<platform::GameObject>("rankItemPvpScrollView")) {
        rankItemPvpScrollView = list->GetComponent<PvpScrollView>();
    }
    selfRank = GetUIRef<platform::ui::Text>("selfRank");
    selfName = GetUIRef<platform::ui::Text>("selfName");
    selfScore = GetUIRef<platform::ui::Text>("selfScore");
    selfRewardText = GetUIRef<platform::ui::Text>("selfRewardText");
    RewardSelfScore = GetUIRef<platform::ui::Text>("RewardSelfScore");
    selfRewardIcon = GetUIRef<ui::SpriteLoader>("selfRewardIcon");
    matchBtn = GetUIRef<platform::ui::Button>("matchBtn");
    rewardItem = GetUIRef<PVERewardItem>("rewardItem");
    rewardRoot = GetUIRef<platform::GameObject>("rewardRoot");
    rewardslider = GetUIRef<platform::ui::Slider>("rewardslider");
    if (auto* avatar = GetUIRef<platform::GameObject>("selfavatar")) {
        selfavatar = avatar->GetComponent<ui::AvatarLoader>();
    }
    Offline = GetUIRef<platform::GameObject>("Offline");
    Leaderboard = GetUIRef<platform::GameObject>("Leaderboard");
    CrownEffect = GetUIRef<platform::GameObject>("CrownEffect");
    CrownTarget = GetUIRef<platform::GameObject>("CrownTarget");
    MyMakeUpMoney = GetUIRef<platform::GameObject>("MyMakeUpMoney");
    OwnRankData = GetUIRef<platform::GameObject>("OwnRankData");
    BindButton("closeBtn", [this] { OncloseBtnClick(); });
    BindButton("matchBtn", [this] { OnmatchBtnClick(); });
    BindButton("shopBtn", [this] { OnshopBtnClick(); });
    BindButton("ruleBtn", [this] { OnruleBtnClick(); });
    BindButton("reNameBtn", [this] { OnreNameBtnClick(); });
    BindButton("MyMakeUpMoney", [this] { OnMyMakeUpMoneyClick(); });
}

// Gives 0 while no player or player data is there, which the rest of the panel treats as having no
// place yet.
int32_t UIActivityPVEPanel::Crowns() const {
    const player::PlayerData* player = Player();
    const auto* data = player != nullptr ? player->Data() : nullptr;
    return data != nullptr ? data->pvebattlenum() : 0;
}

// Gives 0 without a manager or rank data; PinnedCardOf and RankChangeOf both read 0 as unranked.
int32_t UIActivityPVEPanel::Rank() const {
    const activity::PVEManager* manager = Services().Manager();
    return manager != nullptr && manager->pveRankData ? manager->pveRankData->rank() : 0;
}

// ===== opening =====

void UIActivityPVEPanel::OnOpen() {
    InitUIRefs();
    const auto* configs = Table<cfg::PveConfigs>();
    const cfg::PveDataConfig* row = configs != nullptr ? schema::config::PveBattleConfig(*configs) : nullptr;
    // The row is copied into the panel. Without one, the server calls fall back to kPveActivityId
    // and the shop opens with id 0.
    dataConfig = row != nullptr ? std::optional<cfg::PveDataConfig>(*row) : std::nullopt;
    // Unlike m_IsInit, which guards the one-time binding, isInit is cleared at each opening. It
    // keeps Update from pinning the card by the old list while the request runs.
    isInit = false;
    // The state and the object are reset together: UpdatePinnedCard acts on a change of m_Pinned,
    // so a card left active under Hidden would stay on screen.
    m_Pinned = PinnedCard::Hidden;
    ui::SetActive(OwnRankData, false);
    Services().Screens().UnregisterFromView(ui::ViewSourceType::PVE, ui::ViewType::ActivityOpen);
    StartRoutine(ReqPveData());
}

platform::Routine UIActivityPVEPanel::ReqPveData() {
    // Hidden until the routine ends, so no match can start before selfTexture and selfmakeUpDatas
    // are filled.
    ui::SetActive(matchBtn, false);
    activity::IActivityServer& server = Services().Server();
    // Offline there is no request and no wait; the routine goes straight on with whatever rank
    // data the manager already holds.
    if (!server.IsOffline()) {
        // The reply may come after the screen went: it still becomes the held list.
        auto finished = std::make_shared<bool>(false);
        const uint32_t id = static_cast<uint32_t>(dataConfig ? dataConfig->id() : activity::PVEManager::kPveActivityId);
        server.GetRank(
            id, 0, 0,
            [finished](const ::pb::GetUserRankDataReply& reply) {
                *finished = true;
                // The manager is looked up when the reply comes, and the callbacks capture the
                // flag but not this, so neither touches the panel.
                activity::PVEManager* manager = Services().Manager();
                if (reply.commonreply().code() != 0) {
                    platform::log::Info("RankPve get all rank info error :code {}", reply.commonreply().code());
                } else if (manager != nullptr) {
                    manager->pveRankData = reply;
                }
            },
            [finished](std::string_view error) {
                *finished = true;
                platform::log::Info("RankPve get all rank info error :{}", error);
            });
        // The frame keeps `finished`; the wait reads it through a plain pointer.
        const bool* done = finished.get();
        co_await platform::Until{[done] { return *done; }};
    }
    isInit = true;
    // The base opening step runs here and not in OnOpen, which puts it after the wait for the
    // server. Moving it up would start it before the rank data has arrived.
    UIBase::OnOpen();
    player::PlayerData* player = Player();
    platform::ui::SetPlainName(selfName, player != nullptr ? player->UserName() : std::string());
    if (const auto* data = player != nullptr ? player->Data() : nullptr) {
        selfmakeUpDatas.assign(data->playerpvemakeupitems().begin(), data->playerpvemakeupitems().end());
    }
    // Captured once per opening and reused by each match pushed from it, so it has to follow the
    // copy of the make-up items above.
    selfTexture = Services().Capture(selfmakeUpDatas);
    InitRewardItems();
    InitRankItems();
    const bool offline = server.IsOffline();
    ui::SetActive(Offline, offline);
    ui::SetActive(Leaderboard, !offline);
    ui::SetActive(matchBtn, true);
    ORVEL_GCC12_SUBOBJECT_LINKAGE_BEGIN
}
ORVEL_WARNINGS_END

void UIActivityPVEPanel::InitRewardItems() {
    // The items of the previous fill are passed in and replaced by the returned list, so
    // m_Milestones must keep its content between openings.
    m_Milestones = FillMilestoneTrack(rewardItem.Get(), rewardRoot.Get(), rewardslider.Get(), Crowns(), m_Milestones);
}

void UIActivityPVEPanel::InitRankItems() {
    const activity::PVEManager* manager = Services().Manager();
    // Without rank data the score is left alone too: PlayNumberAnimation is not reached, the last
    // shown count stays, and the crowns fly in at a later opening that has data.
    if (manager == nullptr || !manager->pveRankData) {
        return;
    }
    player::PlayerData* player = Player();
    platform::ui::SetPlainName(selfName, player != nullptr ? player->UserName() : std::string());
    PlayNumberAnimation();
    const int32_t rank = manager->pveRankData->rank();
    // Crowns decide here, not the rank: a player with 0 crowns sees dashes even if the server sent
    // a rank.
    if (Crowns() != 0) {
        ui::SetText(selfRank, std::to_string(rank));
        ui::SetText(selfRewardText, "Reward");
        ui::SetActive(selfRewardIcon, true);
        const auto* rewards = Table<cfg::PveRankRewards>();
        const int32_t reward = rewards != nullptr ? activity::FindRankReward(rewards->rewards(), rank) : 0;
        shell::ConfigManager* configs = ui::UIServices::Configs();
        // A reward of 0 means that no reward was found for the rank. The item is then null and the
        // icon keeps its earlier picture.
        const cfg::PBItem* item = reward != 0 && configs != nullptr ? configs->GetItem(reward) : nullptr;
        if (ui::SpriteLoader* icon = selfRewardIcon.Get(); icon != nullptr && item != nullptr) {
            icon->Load("Item/" + item->icon());
        }
    } else {
        ui::SetText(selfRank, "--");
        ui::SetText(selfRewardText, "--");
        ui::SetActive(selfRewardIcon, false);
    }
    if (PvpScrollView* list = rankItemPvpScrollView.Get()) {
        list->UpdateData(PvpScrollView::Numbered(manager->pveRankData->rankdata()));
    }
}

// ===== the crown score =====

void UIActivityPVEPanel::PlayNumberAnimation() {
    const int32_t now = Crowns();
    // Say 12 was shown last and the count is now 15: the labels start at 12 and the flight counts
    // from 12 to 15. With 0 stored, 15 is shown at once and stored without a flight.
    const CrownShow show = CrownShowOf(LastCrowns(), now);
    if (LastCrowns() == 0) {
        LastCrowns() = now;
    }
    // N0 groups the thousands and drops decimals, so 12345 reads as 12,345 where the comma is the
    // group sign.
    const platform::l10n::FormatArg args[] = {show.shown};
    const std::string shown = platform::l10n::FormatArgs("{0:N0}", args);
    ui::SetText(selfScore, shown);
    ui::SetText(RewardSelfScore, shown);
    if (show.fly) {
        // The old count is copied before the slot is overwritten. The new one is stored as the
        // flight starts, not as it ends, so closing the panel midway does not replay the crowns at
        // the next opening.
        const int32_t from = LastCrowns();
        LastCrowns() = now;
        StartRoutine(CrownFlight(from, now));
    }
}

platform::Routine UIActivityPVEPanel::CrownFlight(int32_t from, int32_t end) {
    // At the start m_Pinned is still Hidden from OnOpen, as Update has not yet run with isInit
    // set. The target is picked after this pause, when the card has had time to take its place.
    co_await platform::Seconds{0.2};
    platform::GameObject* effect = CrownEffect.Get();
    // The crowns fly to the pinned card while it is shown, otherwise to the own row in the list.
    // With neither target the clone appears but does not move, and the score still counts up.
    platform::GameObject* target = m_Pinned != PinnedCard::Hidden ? CrownTarget.Get() : nullptr;
    if (target == nullptr && rankItemPvpScrollView.Get() != nullptr) {
        target = rankItemPvpScrollView->GetContext().selfRankCrownPosition.Get();
    }
    if (effect != nullptr) {
        // A clone flies so that the original keeps its position as the starting point for the next
        // flight.
        platform::GameObject* clone = platform::ui::Instantiate(*effect, effect->GetParent());
        auto* transform = clone != nullptr ? clone->GetComponent<platform::ui::Transform>() : nullptr;
        const auto* from3 = effect->GetComponent<platform::ui::Transform>();
        if (transform != nullptr && from3 != nullptr) {
            clone->SetActive(true);
            transform->SetPosition(from3->GetPosition());
            if (const auto* to = target != nullptr ? target->GetComponent<platform::ui::Transform>() : nullptr) {
                platform::ui::Tweens::DOMove(transform, to->GetPosition(), 1.0f);
            }
            // The delay equals the length of the move above; a shorter one would remove the crowns
            // before they land.
            platform::Destroy(clone, 1.0f);
        }
    }
    // Counting starts as the crowns land, 1.2 seconds after the routine began. The score jumps to
    // 1.4 times its size and shrinks back over the same half second in which it counts.
    co_await platform::Seconds{1.0};
    platform::ui::Text* score = selfScore.Get();
    if (score != nullptr) {
        SetScale(score->GetGameObject(), 1.4f);
        ui::DoTweenExtension::DoCounter(*score, from, end, 0.5f);
        platform::ui::Tweens::DOScale(score->GetGameObject()->GetComponent<platform::ui::Transform>(), 1.0f, 0.5f);
    }
    if (platform::ui::Text* reward = RewardSelfScore.Get()) {
        ui::DoTweenExtension::DoCounter(*reward, from, end, 0.5f);
    }
}

// ===== the pinned own card =====

void UIActivityPVEPanel::Update() {
    UIBase::Update();
    UpdatePinnedCard();
}

void UIActivityPVEPanel::UpdatePinnedCard() {
    const PvpScrollView* list = rankItemPvpScrollView.Get();
    const activity::PVEManager* manager = Services().Manager();
    // Both parts are needed: the manager may hold a list from an earlier visit while isInit is
    // still false for this one.
    const bool ready = isInit && manager != nullptr && manager->pveRankData;
    const PinnedCard place = PinnedCardOf({.ready = ready,
                                           .rank = Rank(),
                                           .crowns = Crowns(),
                                           .rows = list != nullptr ? VisibleRows{list->firstIndex, list->lastIndex}
                                                                   : VisibleRows{}});
    // This runs each frame, so the steps below are kept for frames in which the place changes.
    if (place == m_Pinned) {
        return;
    }
    const bool wasShown = m_Pinned != PinnedCard::Hidden;
    m_Pinned = place;
    if (place == PinnedCard::Hidden) {
        ui::SetActive(OwnRankData, false);
        return;
    }
    // Loading the avatar belongs to the change from hidden to shown. A card going from Top to
    // Bottom is already loaded and just moves.
    if (!wasShown) {
        ui::SetActive(OwnRankData, true);
        if (ui::AvatarLoader* avatar = selfavatar.Get(); avatar != nullptr && Player() != nullptr) {
            avatar->Load(*Player());
        }
    }
    // The card moves with its side: a fling may carry the own row across the view within one frame.
    if (auto* transform = OwnRankData.Get() != nullptr ? OwnRankData->GetComponent<platform::ui::Transform>() : nullptr) {
        transform->SetLocalPosition({pinnedX, place == PinnedCard::Top ? pinnedTopY : pinnedBottomY, 0.0f});
    }
}

// ===== buttons =====

void UIActivityPVEPanel::OncloseBtnClick() {
    Close();
    // Opened from a battle's result: the level screen behind goes too.
    if (ui::level::ILevelScreen& level = ui::level::LevelPanelServices::LevelScreen(); level.IsLoaded()) {
        level.Close();
    }
}

void UIActivityPVEPanel::OnshopBtnClick() {
    if (ui::UIManager* manager = Manager()) {
        manager->Open(kShopPanel, PveShopOpenRequest{.shopid = dataConfig ? dataConfig->shopid() : 0, .suitID = 0});
    }
}

void UIActivityPVEPanel::OnruleBtnClick() {
    if (ui::UIManager* manager = Manager()) {
        manager->Open(kRulePanel);
    }
}

void UIActivityPVEPanel::OnreNameBtnClick() {
    if (ui::UIManager* manager = Manager()) {
        manager->Push(kRenamePanel);
    }
}

void UIActivityPVEPanel::OnMyMakeUpMoneyClick() {
    const int32_t rank = Rank();
    const auto* rewards = Table<cfg::PveRankRewards>();
    // The reward is looked up by the same rule as the icon in InitRankItems, so the tooltip and
    // the icon name the same item. Rank is 0 while no data is held, and a reward of 0 shows no
    // tooltip.
    const int32_t reward = rewards != nullptr ? activity::FindRankReward(rewards->rewards(), rank) : 0;
    if (reward == 0 || MyMakeUpMoney.Get() == nullptr) {
        return;
    }
    ui::TooltipManager::Instance()->DisplayTooltip({reward}, {1}, MyMakeUpMoney.Get(), 3, 300, 0, 3, 0.9f,
                                                   ui::Match3TextOf("PVP_rewardtips6", rank));
}

// ===== the match =====

void UIActivityPVEPanel::SetMatchClickable(bool clickable) {
    if (platform::ui::Button* button = matchBtn.Get()) {
        button->SetInteractable(clickable);
    }
}

// m_Matching, not the button's state, is what blocks a second match: the button stays clickable
// while the rank change screen is open.
void UIActivityPVEPanel::OnmatchBtnClick() {
    if (m_Matching) {
        return; // one match at a time
    }
    StartRoutine(MatchRoutine());
}

// Once m_Matching is set, each way out has to clear it and enable the button again, or no further
// match can start. The exit through ReqOpponentData hands that duty to its callbacks.
platform::Routine UIActivityPVEPanel::MatchRoutine() {
    const PveBattleServices& services = Services();
    if (services.Server().IsOffline()) {
        services.Screens().PromptOffline();
        co_return;
    }
    m_Matching = true;
    co_await OpenRankChangeIfNeed();
    SetMatchClickable(false);
    player::PlayerData* player = Player();
    const auto* pve = player != nullptr ? activity::PveActivityCtr::Of(*player) : nullptr;
    // Checked after the rank change screen, since the activity may end while the player looks at
    // it.
    if (pve == nullptr || !pve->IsActivityOpen()) {
        services.Screens().ShowTip("ui_activity_notopen");
        SetMatchClickable(true);
        m_Matching = false;
        co_return;
    }
    const auto* data = player->Data();
    // The cached opponent counts when both the name and the user record are there; with one of
    // them missing a new opponent is drawn.
    if (data == nullptr || data->lastopponentname().empty() || !data->has_lastopponent()) {
        ReqOpponentData();
        co_return;
    }
    opponentName = data->lastopponentname();
    std::vector<int32_t> look(data->lastopponentmakeupdatas().begin(), data->lastopponentmakeupdatas().end());
    // The picture is made while look still holds its values; they are moved into the match
    // parameter below.
    opponentTexture = services.Capture(look);
    SetMatchClickable(true);
    // The match state is released before the push, so the panel can start another match when the
    // player comes back to it.
    m_Matching = false;
    PushMatch({.selfTex = selfTexture,
               .opponentTex = opponentTexture,
               .makeUpDatas = std::move(look),
               .opponentName = opponentName,
               .picture_url = {},
               .simpleUser = std::make_shared<::pb::SimpleUser>(data->lastopponent()),
               .selfmakeUpDatas = selfmakeUpDatas});
}

// MatchRoutine waits for this, so the opponent step begins after the rank change screen is done.
// Last rank 0 and rank 40 stores 40 silently; last rank 40 and rank 35 opens the screen.
platform::Routine UIActivityPVEPanel::OpenRankChangeIfNeed() {
    activity::PVEManager* manager = Services().Manager();
    if (manager == nullptr || !manager->pveRankData) {
        co_return;
    }
    const int32_t rank = manager->pveRankData->rank();
    const int32_t last = manager->GetLastRank();
    switch (RankChangeOf(last, rank)) {
    case RankChangeStep::Nothing:
        co_return;
    case RankChangeStep::StoreOnly:
        manager->UpdateLastRank(rank);
        co_return;
    case RankChangeStep::ShowChange:
        break;
    }
    ui::UIManager* panels = Manager();
    if (panels == nullptr) {
        co_return;
    }
    panels->Open(kRankUpPanel,
                 UIActivityPVERankUpPanel::OpenParam{.CurrentRank = rank, .CurrentScore = Crowns(), .PrevRank = last});
    // The panel may not exist right after Open, so its pointer is fetched once Get finds it.
    co_await platform::Until{[panels] { return panels->Get<UIActivityPVERankUpPanel>(kRankUpPanel) != nullptr; }};
    // Stored once the screen exists. If there was no manager to open it, the old rank stays and
    // the change is offered again at the next match.
    manager->UpdateLastRank(rank);
    UIActivityPVERankUpPanel* change = panels->Get<UIActivityPVERankUpPanel>(kRankUpPanel);
    co_await change->Task();
    ORVEL_GCC12_SUBOBJECT_LINKAGE_BEGIN
}
ORVEL_WARNINGS_END

void UIActivityPVEPanel::ReqOpponentData() {
    const PveBattleServices& services = Services();
    // An unset drawOpponent is handled like being offline, because calling an empty function would
    // throw.
    if (services.Server().IsOffline() || !services.drawOpponent) {
        services.Screens().PromptOffline();
        SetMatchClickable(true);
        m_Matching = false;
        return;
    }
    // The callbacks hold a reference that they test for null and not a bare this, as the panel may
    // be destroyed before the server answers.
    platform::ObjectRef<UIActivityPVEPanel> self = this;
    const int32_t id = dataConfig ? dataConfig->id() : activity::PVEManager::kPveActivityId;
    // A draw ends once: a late error after its reply (or the other way round) changes nothing.
    auto ended = std::make_shared<bool>(false);
    // The exchange returns the former value: the first call gets false and goes on, later ones get
    // true and leave. The tip appears even when the panel is gone; the button and flag are
    // restored if it is still there.
    const auto failed = [self, ended] {
        if (std::exchange(*ended, true)) {
            return;
        }
        UIActivityPVEPanel* panel = self.Get();
        PveBattleServices::Current().Screens().ShowTip("pve_haveerr");
        if (panel != nullptr) {
            panel->SetMatchClickable(true);
            panel->m_Matching = false;
        }
    };
    services.drawOpponent(
        id,
        [self, failed, ended](const ::pb::GetUserPVERankReply& reply) {
            // The code is checked before this callback sets ended. failed() does its own exchange,
            // and with the flag already set it would return without showing the tip or releasing
            // the match.
            if (reply.commonreply().code() != 0) {
                failed();
                return;
            }
            if (std::exchange(*ended, true)) {
                return;
            }
            UIActivityPVEPanel* panel = self.Get();
            // With the panel gone the drawn opponent is dropped: it is neither cached for the
            // player nor pushed.
            if (panel == nullptr) {
                return;
            }
            const PveBattleServices& services = PveBattleServices::Current();
            panel->opponentName = reply.rankdata().base().name();
            // One list serves the picture, the cache and the match. The move into the parameter
            // comes last, since the first two need its values.
            std::vector<int32_t> look = schema::protocol::OpponentMakeUp(reply);
            panel->opponentTexture = services.Capture(look);
            if (player::PlayerData* player = Player()) {
                player->ClearPveOpponentData();
                // This fills the cache that MatchRoutine reads. The old opponent is cleared first
                // so that nothing of it remains beside the new one.
                player->SavePveOpponentMakeUpData(reply.simpleuser(), look, panel->opponentName);
            }
            panel->SetMatchClickable(true);
            panel->m_Matching = false;
            // The reply is just borrowed for the length of the callback, so the user record is
            // copied into a shared object that the match can keep.
            panel->PushMatch({.selfTex = panel->selfTexture,
                              .opponentTex = panel->opponentTexture,
                              .makeUpDatas = std::move(look),
                              .opponentName = panel->opponentName,
                              .picture_url = {},
                              .simpleUser = std::make_shared<::pb::SimpleUser>(reply.simpleuser()),
                              .selfmakeUpDatas = panel->selfmakeUpDatas});
        },
        [failed](std::string_view error) {
            platform::log::Info("[PVE] opponent draw failed: {}", error);
            failed();
        });
}

// Both ways to an opponent, cached or drawn, end here. Without a manager the parameter is dropped
// and no screen opens.
void UIActivityPVEPanel::PushMatch(PveMatchOpenParam param) {
    if (ui::UIManager* manager = Manager()) {
        manager->Push(kMatchPanel, std::move(param));
    }
}

int32_t UIActivityPVEPanel::LastCrownCount() {
    return LastCrowns();
}

// Setting 0 makes the next opening show the current crowns at once; another count that differs
// from the current one makes them fly in.
void UIActivityPVEPanel::SetLastCrownCount(int32_t count) {
    LastCrowns() = count;
}

} // namespace orvel::liveops::makeup_battle
