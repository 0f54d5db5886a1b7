/*
 * Fills the guild event's page with ranking rows, settles a finished event and opens the pages
 * that explain it. Opening the page first asks the server for the event's state, and an open or
 * reward state then brings it up as the running ranking or as the settlement. The guild tab and
 * the member tab share one pool of rows, and each keeps its first successful list for later
 * switches. The player's own guild and member entries, found while rows are filled, live in a
 * static, so a claim's reply can still use them after the page has closed. Reply handlers that
 * need the page or the controller look them up again.
 */
#include "social/gvg/GvgPanels.h"

#include "liveops/activity/ActivityComposition.h"
#include "liveops/activity/ActivityReminderManager.h"
#include "liveops/activity/board/UIActivityEntryEnter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Task.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/input/WindowPosition.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "player/PlayerData.h"
#include "profile/widgets/AvatarFrame.h"
#include "schema/config/GuildTables.h"
#include "schema/protocol/GuildRules.h"
#include "schema/protocol/ReplyStatus.h"
#include "social/guild/GuildControler.h"
#include "social/guild/GuildServices.h"
#include "social/guild/GuildWidgets.h"
#include "social/gvg/GVGController.h"
#include "ui/framework/ClaimReward.h"
#include "ui/framework/GameLogic.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/tooltip/TooltipManager.h"
#include "ui/level/start/UIMatch3StartPanel.h"

#include "PBKxPlayer.pb.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

namespace orvel::social::gvg {

namespace {

using guild::GuildServices;
using guild::Label;
using guild::LoadSprite;
using guild::NameLabel;
using guild::ObjectOf;
using guild::Show;

// Turns an id sent as text into a number, with 0 for no id. The whole text must be the number:
// "42" gives 42, while an empty text, "42a", " 42" and a value too large for int32_t give 0.
// Callers test for 0 before they compare with the own guild, so two missing ids do not count as a
// match.
int32_t ParseGuildId(std::string_view text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

int32_t OwnGuildId() {
    return guild::GuildControler::Instance().guildID();
}

void ShowErrCode(int32_t code) {
    GuildServices::ShowErrCode(code);
}

// A tab without the object or without the mark component is left as it is, so switching tabs does
// not depend on the mark.
void SetMark(ui::UIWidget& widget, std::string_view ref, bool open) {
    platform::GameObject* object = ObjectOf(widget, ref);
    auto* mark = object != nullptr ? object->GetComponent<liveops::activity::UIActivityEntryMark>() : nullptr;
    if (mark == nullptr) {
        return;
    }
    if (open) {
        mark->SetMarkOpen();
    } else {
        mark->SetMarkClose();
    }
}

// The pop-ups of a settlement the controller granted (both rewards in one save before either shows), then
// the claim's record.
void ShowClaim(std::vector<std::pair<int32_t, int32_t>> guild, std::vector<std::pair<int32_t, int32_t>> member) {
    // Without the claim flow the pop-ups are left out, but the event below is still posted. An
    // empty list brings no pop-up, so a player with only a member reward sees just that one.
    if (ui::GameLogic::HasFlow(typeid(ui::ClaimReward))) {
        ui::ClaimReward& flow = ui::GameLogic::GetFlow<ui::ClaimReward>();
        if (!guild.empty()) {
            (void)flow.ShowGranted({.Rewards = std::move(guild), .TitleKey = "UI_gvgReward"});
        }
        if (!member.empty()) {
            (void)flow.ShowGranted({.Rewards = std::move(member), .TitleKey = "UI_GVG_memberrewardtext"});
        }
    }
    if (GVGController* live = LiveGvg()) {
        // The entry lives in a static, so the pointer handed on stays valid when the page is
        // already gone. It is null when the own guild was not found among the ranked ones.
        const UIActivityGVGPanel::SelfEntries& self = UIActivityGVGPanel::Self();
        live->PostEvent(EGVGReason::GVGClaim, self.selfPackRankData ? &*self.selfPackRankData : nullptr,
                        self.selfRankIndex);
    }
}

} // namespace

// The controller hangs on the player state and is null while there is no player. It is looked up
// anew at each use, and a reply handler has to check it again because the state can change between
// request and reply.
GVGController* LiveGvg() {
    player::PlayerData* player = GuildServices::Player();
    return player != nullptr ? GVGController::Of(*player) : nullptr;
}

// ===== the row =====

void GVGRankItem::RegisterType() {
    platform::ui::ComponentRegistry::Register<GVGRankItem>("GVGRankItem", "UIWidget");
}

void GVGRankItem::InitUIRefs() {
    if (m_isInit) {
        return;
    }
    m_isInit = true;
    BindButton("rewardBtn", [this] { OnGetReward(); });
    // Bound once per row object, however often the pooled row is filled.
    BindButton("GuildInfo", [this] {
        // The kind is read at the tap and not at binding, because the same row object can show a
        // guild now and a member after the next tab switch. Only a guild leads to a detail panel.
        if (m_kind == Kind::Guild) {
            OnClick();
        }
    });
}

// The index is the place in the full ranking, counted from 1. From place 4 on all three
// backgrounds are hidden, which also clears what an earlier fill of the pooled row left on.
void GVGRankItem::ShowPlace(int32_t index) {
    m_place = index;
    Label(*this, "rankNum", fmt::format("{}", index));
    Show(*this, "top1Bg", index == 1);
    Show(*this, "top2Bg", index == 2);
    Show(*this, "top3Bg", index == 3);
}

// Picks the chest for a row. The reward is kept even when the score is below 1, because the
// tooltip reads it; a place without a reward clears it, and the tooltip then stays away. With a
// score of 5, another guild's row shows the closed chest, while the own row shows the closed or
// the open one, depending on whether the reward was taken.
void GVGRankItem::ShowChests(const cfg::PBKxGVGRewardItem* row, int32_t score, bool own) {
    m_reward.reset();
    if (row == nullptr) {
        Show(*this, "rewardLoader", false);
        Show(*this, "openRewardLoader", false);
        return;
    }
    m_reward = *row;
    LoadSprite(*this, "rewardLoader", schema::config::GvgChestSprite(*row, false));
    LoadSprite(*this, "openRewardLoader", schema::config::GvgChestSprite(*row, true));
    Show(*this, "rewardLoader", score >= 1);
    Show(*this, "openRewardLoader", score >= 1);
    if (score < 1) {
        Show(*this, "rewardLoader", false);
        Show(*this, "openRewardLoader", false);
        return;
    }
    // Both chests are visible at this point and one has to go. The own row decides by the claim
    // and sets its glow as well; other rows drop the open chest.
    if (own) {
        RefreshRewardStatus(score);
    } else {
        Show(*this, "openRewardLoader", false);
    }
}

// Fills the row as a guild. The row comes from a pool shared with member rows and the separator,
// so the parts those two switch are set again here; a part left out would still show the row's
// previous use. The index serves both as the place shown and as the key into the reward table.
void GVGRankItem::SetData(const ::pb::PackRankData& rankData, int32_t index, ShowRewardFn showReward) {
    InitUIRefs();
    m_kind = Kind::Guild;
    // A pooled row that was the separator before is a plain row again.
    Show(*this, "nocontribute", false);
    Show(*this, "root", true);
    Show(*this, "iconLoader", false);
    m_data = rankData;
    m_showReward = std::move(showReward);
    ShowPlace(index);
    const ::pb::BaseRankData& base = rankData.base();
    NameLabel(*this, "playerName", GuildServices::Filter(base.name()));
    Label(*this, "rankScore", fmt::format("{}", base.score()));
    m_guildId = ParseGuildId(base.userid());
    // SetMemberData turns this button and its image off. Without turning both on again, a reused
    // row would no longer open the guild's detail.
    if (auto* button = GetUIRef<platform::ui::Button>("GuildInfo")) {
        button->SetInteractable(true);
        if (auto* image = button->GetGameObject()->GetComponent<platform::ui::Image>()) {
            image->SetEnabled(true);
        }
    }
    // The badge id arrives as text in headurl(). An empty text means badge 1, a text that is no
    // number gives 0, and an id without a configured badge falls back to the first item of the
    // table. With no table or an empty one, no sprite is loaded.
    const int32_t badgeId = base.headurl().empty() ? 1 : ParseGuildId(base.headurl());
    const guild::GuildControler& guilds = guild::GuildControler::Instance();
    const cfg::PBKxGuildIconItem* badge = guilds.GetGuildIconConfig(badgeId);
    if (badge == nullptr && guilds.guildIconConfig() != nullptr && !guilds.guildIconConfig()->items().empty()) {
        badge = &guilds.guildIconConfig()->items(0);
    }
    if (badge != nullptr) {
        LoadSprite(*this, "iconLoader", schema::config::GuildSprite(badge->iconres()));
    }
    if (auto* icon = platform::ui::RectTransform::Of(ObjectOf(*this, "iconLoader"))) {
        icon->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    // The test for 0 keeps a row with an unreadable id from being marked as the own guild when the
    // player has no guild, since both ids would be 0.
    const bool own = m_guildId != 0 && m_guildId == OwnGuildId();
    Show(*this, "selfBg", own);
    Show(*this, "normalBg", !own);
    Show(*this, "fxObj", false);
    Show(*this, "avatarFrame", false);
    const GVGController* gvg = LiveGvg();
    const cfg::PBKxGVGRewardItem* row = nullptr;
    if (gvg != nullptr) {
        // The rewards are keyed by place. A place the table does not list leaves the row null, and
        // ShowChests then hides both chests.
        const auto found = gvg->rewardItems().find(index);
        row = found != gvg->rewardItems().end() ? &found->second : nullptr;
    }
    ShowChests(row, base.score(), own);
    Show(*this, "iconLoader", true);
}

// Fills the row as a guild member, with praise() as the score for both the text and the chest. The
// guild data in m_data is not touched, so the score has to be handed on explicitly:
// RefreshRewardStatus with its -1 would read the guild score of an earlier fill.
void GVGRankItem::SetMemberData(const ::pb::GuildMember& member, int32_t index, ShowRewardFn showReward) {
    InitUIRefs();
    m_kind = Kind::Member;
    Show(*this, "nocontribute", false);
    Show(*this, "root", true);
    m_memberData = member;
    m_showReward = std::move(showReward);
    ShowPlace(index);
    const ::pb::SimpleUser& user = member.basedata();
    const std::string& self = guild::PlayerId();
    // The account id must not be empty, so a member without an id is never taken for the player.
    // The own name and picture then come from the local player state instead of the reply, while
    // other members' names go through the filter.
    const bool own = !user.accountid().empty() && user.accountid() == self;
    const player::PlayerData* player = GuildServices::Player();
    NameLabel(*this, "playerName", own && player != nullptr ? player->UserName() : GuildServices::Filter(user.name()));
    Label(*this, "rankScore", fmt::format("{}", user.praise()));
    m_userId = user.accountid();
    // A member row opens no detail, so the button and its image are switched off. SetData switches
    // them on again when the row goes back to a guild.
    if (auto* button = GetUIRef<platform::ui::Button>("GuildInfo")) {
        button->SetInteractable(false);
        if (auto* image = button->GetGameObject()->GetComponent<platform::ui::Image>()) {
            image->SetEnabled(false);
        }
    }
    Show(*this, "iconLoader", false);
    Show(*this, "avatarFrame", true);
    if (platform::GameObject* head = ObjectOf(*this, "avatarFrame")) {
        profile::widgets::AvatarFrame::LoadRankChallengeAvatarFrame(user.pvestagescores(), head);
    }
    // The previous member's picture subscription ends here; the row's removal ends this one.
    const std::string avatar =
        own && player != nullptr && player->Data() != nullptr ? player->Data()->avatar_data() : user.avatar();
    guild::LoadHead(*this, "avatarFrame", user.accountid(), avatar);
    Show(*this, "selfBg", own);
    Show(*this, "normalBg", !own);
    Show(*this, "fxObj", false);
    const GVGController* gvg = LiveGvg();
    const cfg::PBKxGVGRewardItem* row = nullptr;
    if (gvg != nullptr) {
        const auto found = gvg->memberrewardItems().find(index);
        row = found != gvg->memberrewardItems().end() ? &found->second : nullptr;
    }
    // The own member row glows as the own guild's row does while its reward can be taken.
    m_guildId = own ? OwnGuildId() : 0;
    ShowChests(row, user.praise(), own);
}

// Turns the row into the divider before the members without a score. The rest of the row sits
// under root and is hidden with it; the two fill methods reverse both switches.
void GVGRankItem::SetNoContribute() {
    m_kind = Kind::Separator;
    Show(*this, "nocontribute", true);
    Show(*this, "root", false);
}

// Chooses the chest and the glow of the own row. A score of -1 stands for the guild score stored
// by SetData. With a score of 8 and nothing taken, the closed chest shows, and in the reward state
// the glow joins it; once hasCaculate() is true, the open chest replaces it and the glow ends.
// With a score of 0 neither chest shows.
void GVGRankItem::RefreshRewardStatus(int32_t score) {
    if (score == -1) {
        score = m_data.base().score();
    }
    const GVGController* gvg = LiveGvg();
    const bool taken = gvg != nullptr && gvg->hasCaculate();
    Show(*this, "rewardLoader", !taken && score > 0);
    Show(*this, "openRewardLoader", taken && score > 0);
    Show(*this, "fxObj",
         gvg != nullptr && gvg->state() == GVGController::kActivityRwd && m_guildId != 0 && m_guildId == OwnGuildId() &&
             !taken);
}

void GVGRankItem::OnGetReward() {
    DisplayTooltip();
}

// Works from the reward that ShowChests stored, so a tap on a row whose place has no reward does
// nothing.
void GVGRankItem::DisplayTooltip() {
    if (!m_reward) {
        return;
    }
    ui::TooltipManager* tooltips = ui::TooltipManager::Instance();
    if (tooltips == nullptr) {
        return;
    }
    tooltips->DisplayTooltip(std::vector<int>(m_reward->itemtype().begin(), m_reward->itemtype().end()),
                             std::vector<int>(m_reward->itemnum().begin(), m_reward->itemnum().end()),
                             ObjectOf(*this, "detailRoot"), 3, 267, 110, 0, 1.0f,
                             GuildServices::Localize("UI_GVG_rewardtips1", "Reward for each member"));
}

// Asks for the guild's detail and opens its panel with the reply. The handlers capture nothing of
// the row, so the reply still opens the guild that was tapped when the row has been refilled or
// removed meanwhile.
void GVGRankItem::OnClick() {
    const GVGController* gvg = LiveGvg();
    if (gvg == nullptr) {
        return;
    }
    ++m_detailRequests;
    gvg->Server().GetGuildDetail(
        m_guildId,
        [](const ::pb::GetGuildDetailReply& reply) {
            // A refusal and a failed exchange are told apart: a refusal shows the server's code,
            // while a failure further down brings the offline prompt.
            if (!schema::protocol::ReplySucceeded(reply)) {
                ShowErrCode(reply.commonreply().code());
                return;
            }
            if (ui::UIManager* panels = GuildServices::Panels()) {
                panels->Push("UI_OtherGuildInfoPanel", std::any(reply.guild()));
            }
        },
        [](std::string_view error) {
            platform::log::Warning("[GVG] the guild detail did not come: {}", error);
            if (ui::UIManager* panels = GuildServices::Panels()) {
                panels->PromptOffline(true, true);
            }
        });
}

// ===== the event page =====

UIActivityGVGPanel::SelfEntries& UIActivityGVGPanel::Self() {
    // One set serves all instances of the page. The two refresh methods fill an entry only while
    // it is empty, so the first match stays in place through later redraws.
    static SelfEntries entries;
    return entries;
}

void UIActivityGVGPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIActivityGVGPanel>(std::string(kClassName), "UIBase");
}

void UIActivityGVGPanel::InitUIRefs() {
    if (m_isInit) {
        return;
    }
    m_isInit = true;
    BindButton("closeBtn", [this] { OncloseBtnClick(); });
    BindButton("ruleBtn", [this] { OnruleBtnClick(); });
    BindButton("rankButton", [this] { OnrankButtonClick(); });
    BindButton("memberButton", [this] { OnmemberButtonClick(); });
    BindButton("claimButton", [this] { OnClickClaim(); });
    BindButton("continueButton", [this] { OnClickContinue(); });
    // This object is only the pattern PoolRow copies. Left active, it would stand in the list as a
    // row without data.
    if (platform::GameObject* templ = ObjectOf(*this, "rankItem")) {
        templ->SetActive(false);
    }
}

// Does not call the base class's OnOpen. That call waits in ReqActivityState until the server has
// reported a state that allows the page, so a closed event never gets that far. The settlement
// pop-up is hidden first, before it is known which view follows.
void UIActivityGVGPanel::OnOpen() {
    InitUIRefs();
    Show(*this, "SettlementPopup", false);
    ReqActivityState();
    if (GVGController* gvg = LiveGvg()) {
        // The reminder is cleared at once, whatever state the server reports afterwards.
        gvg->SetOpenReminder(false);
    }
}

void UIActivityGVGPanel::OnOpenCompleted() {
    UIBase::OnOpenCompleted();
    // For the scripts that tap by the log.
    platform::GameObject* close = ObjectOf(*this, "closeBtn");
    platform::GameObject* member = ObjectOf(*this, "memberButton");
    platform::log::Info("[UI] guild versus guild page shown: close {}, members tab {}",
                        close != nullptr ? platform::ui::WindowPosition(*close) : std::string("off screen"),
                        member != nullptr ? platform::ui::WindowPosition(*member) : std::string("off screen"));
}

void UIActivityGVGPanel::ReqActivityState() {
    GVGController* gvg = LiveGvg();
    if (gvg == nullptr) {
        platform::log::Warning("[GVG] no event controller: the page stays closed");
        return;
    }
    // The page can be destroyed before the reply comes. The reference then gives null and the
    // reply is dropped, where a captured this would dangle.
    platform::ObjectRef<UIActivityGVGPanel> self(this);
    gvg->Server().GetActivityState(
        gvg->RequestActivityId(),
        [self](const ::pb::GetActivityStateReply& reply) {
            UIActivityGVGPanel* panel = self.Get();
            GVGController* live = LiveGvg();
            if (panel == nullptr || live == nullptr) {
                return;
            }
            if (!schema::protocol::ReplySucceeded(reply)) {
                ShowErrCode(reply.commonreply().code());
                return;
            }
            // The controller has to take the new state before the switch, because the choice of
            // view below and the two show methods read the controller's state and not the reply.
            // In the other order they would decide by the state known before this request.
            live->RefreshGVGState(live->RequestActivityId(), reply.state(), reply.activitydata());
            platform::log::Info("[GVG] the page's activity state: {}", static_cast<int32_t>(reply.state()));
            switch (reply.state()) {
            case ::pb::GetActivityStateReply::ActivityOpen:
            case ::pb::GetActivityStateReply::ActivityRwd:
                // Here the base opening that OnOpen held back takes place. The view then follows
                // the controller's refreshed state: the open state shows the running ranking, and
                // anything else reaching this branch shows the settlement.
                panel->UIBase::OnOpen();
                panel->m_opened = true;
                if (live->state() != GVGController::kActivityOpen) {
                    panel->ShowSettlement();
                } else {
                    panel->ShowRunning();
                }
                panel->m_noContributeFlag = -1;
                break;
            case ::pb::GetActivityStateReply::ActivityClose:
                if (ui::UIManager* panels = GuildServices::Panels()) {
                    panels->ShowTip(platform::l10n::LocalizedString("Match3", "ERRORCODE_139"));
                }
                // Nothing to show: the page goes again rather than staying without its input.
                panel->Close();
                break;
            default:
                // Results being computed: the page leaves the player on the screen below.
                panel->Close();
                break;
            }
        },
        [self](std::string_view error) {
            // Without an answer there is no way to choose a view, so the page closes if it still
            // exists.
            platform::log::Warning("OnReqGVGActivityState  error :{}", error);
            if (UIActivityGVGPanel* panel = self.Get()) {
                panel->Close();
            }
        });
}

// Shows the ranking of a running event and starts on the guild tab, which draws the stored list or
// requests it. The timer and the finish mark exclude each other, so exactly one of the two roots
// is on.
void UIActivityGVGPanel::ShowRunning() {
    const GVGController* gvg = LiveGvg();
    const bool running = gvg != nullptr && gvg->state() == GVGController::kActivityOpen;
    Show(*this, "timerRoot", running);
    Show(*this, "finishRoot", !running);
    OnrankButtonClick();
    Show(*this, "SettlementPopup", false);
    if (gvg != nullptr && gvg->activityData() != nullptr) {
        if (auto* reminders = liveops::activity::ActivityReminderManager::Instance()) {
            reminders->UpdateReminder(*gvg->activityData());
        }
    }
}

void UIActivityGVGPanel::ShowSettlement() {
    const GVGController* gvg = LiveGvg();
    const bool running = gvg != nullptr && gvg->state() == GVGController::kActivityOpen;
    Show(*this, "timerRoot", running);
    Show(*this, "finishRoot", !running);
    // The member data (and with it the own reward) is known before the guild ranking decides on the claim.
    platform::ObjectRef<UIActivityGVGPanel> self(this);
    // The order matters for the claim button. Drawing the members sets m_canGetReward from the own
    // score, and drawing the guilds reads it. Loaded the other way round, the guild ranking would
    // find the flag still false and leave the claim button off.
    InitGuildMembersItems([self] {
        if (UIActivityGVGPanel* panel = self.Get()) {
            panel->OnrankButtonClick();
        }
    });
    // The pop-up appears at once, without waiting for either list. The close button is hidden,
    // which leaves the way out to the claim and continue buttons; both of their handlers close the
    // page.
    Show(*this, "SettlementPopup", true);
    Show(*this, "closeBtn", false);
}

void UIActivityGVGPanel::OnrankButtonClick() {
    SetMark(*this, "rankButton", true);
    SetMark(*this, "memberButton", false);
    // Set before the load, because the reply handler reads it to decide whether the guild rows may
    // be drawn or the member tab has taken over.
    m_membersShown = false;
    InitGuildRankItems();
}

void UIActivityGVGPanel::OnmemberButtonClick() {
    SetMark(*this, "rankButton", false);
    SetMark(*this, "memberButton", true);
    m_membersShown = true;
    // The empty callback marks an ordinary tab switch: the reply is drawn only while this tab is
    // still shown. The settlement passes a callback, and that makes the reply draw in any case.
    InitGuildMembersItems({});
}

// Rows are hidden and not destroyed, so the next list reuses them. The pool therefore keeps the
// size of the longest list drawn so far.
void UIActivityGVGPanel::HidePool() {
    for (GVGRankItem* row : m_pool) {
        row->GetGameObject()->SetActive(false);
    }
}

// Gives the active row at a position and grows the pool up to it: with 2 rows in the pool,
// position 4 makes three copies. The result is null when the template, the root or the row
// component is missing, and callers have to check for that.
GVGRankItem* UIActivityGVGPanel::PoolRow(size_t position) {
    while (m_pool.size() <= position) {
        platform::GameObject* templ = ObjectOf(*this, "rankItem");
        platform::GameObject* root = ObjectOf(*this, "rankRoot");
        if (templ == nullptr || root == nullptr) {
            return nullptr;
        }
        platform::GameObject* copy = platform::ui::Instantiate(*templ, root);
        if (auto* rect = platform::ui::RectTransform::Of(copy)) {
            rect->SetLocalScale({1.0f, 1.0f, 1.0f});
        }
        auto* row = copy->GetComponent<GVGRankItem>();
        if (row == nullptr) {
            // A copy without the row component never enters the pool, so HidePool could not reach
            // it later. It is destroyed before giving up.
            platform::Destroy(copy);
            return nullptr;
        }
        m_pool.push_back(row);
    }
    GVGRankItem* row = m_pool[position];
    row->GetGameObject()->SetActive(true);
    return row;
}

// Reports the own guild's entry and place, or null when none was found. Callers post it after they
// have handled their list, because drawing the guilds is what fills the entry. A switch to a tab
// whose list is already stored posts it again.
void UIActivityGVGPanel::PostEnd() {
    if (GVGController* gvg = LiveGvg()) {
        const SelfEntries& self = Self();
        gvg->PostEvent(EGVGReason::GVGEnd, self.selfPackRankData ? &*self.selfPackRankData : nullptr,
                       self.selfRankIndex);
    }
}

void UIActivityGVGPanel::InitGuildRankItems() {
    HidePool();
    // The first successful reply fills the list, and later switches redraw it without a request. A
    // refused or failed request leaves it unset, so the next switch asks again; a successful but
    // empty reply counts as loaded. The rows are hidden before this test, so the other tab's rows
    // do not stay up during the wait.
    if (m_rankList) {
        refreshGuildRank();
        PostEnd();
        return;
    }
    GVGController* gvg = LiveGvg();
    if (gvg == nullptr) {
        return;
    }
    platform::ObjectRef<UIActivityGVGPanel> self(this);
    gvg->Server().GetRank(
        static_cast<uint32_t>(gvg->RequestActivityId()),
        [self](const ::pb::GetUserRankDataReply& reply) {
            UIActivityGVGPanel* panel = self.Get();
            if (panel == nullptr || !schema::protocol::ReplySucceeded(reply)) {
                return;
            }
            panel->m_rankList.emplace(reply.rankdata().begin(), reply.rankdata().end());
            // A reply that comes after the player turned to the members' tab waits for the clubs' tab.
            if (!panel->m_membersShown) {
                panel->refreshGuildRank();
            }
            panel->PostEnd();
        },
        [](std::string_view error) { platform::log::Warning("Rankgvg get all rank info error :{}", error); });
}

// Draws the guilds that have points; m_rankList must be set. A guild without points gets no row
// but still counts for the place: scores of 50, 0 and 30 fill pool rows 0 and 1 with places 1 and
// 3.
void UIActivityGVGPanel::refreshGuildRank() {
    m_rankItems.clear();
    HidePool();
    SelfEntries& self = Self();
    const int32_t ownGuild = OwnGuildId();
    size_t filled = 0;
    const std::vector<::pb::PackRankData>& list = *m_rankList;
    for (size_t i = 0; i < list.size(); ++i) {
        const ::pb::PackRankData& entry = list[i];
        const int32_t place = static_cast<int32_t>(i) + 1;
        if (!entry.has_base() || entry.base().score() <= 0) {
            continue;
        }
        GVGRankItem* row = PoolRow(filled);
        if (row == nullptr) {
            break;
        }
        ++filled;
        row->SetData(entry, place, [](GVGRankItem&) {});
        // Keyed by place and not by pool position. OnClickClaim looks up the own place here, so it
        // finds the own guild only if that guild received a row.
        m_rankItems[place] = row;
        if (ownGuild != 0 && ParseGuildId(entry.base().userid()) == ownGuild && !self.selfPackRankData) {
            self.selfPackRankData = entry;
            self.selfRankIndex = place;
        }
    }
    Show(*this, "noText", filled == 0);
    const GVGController* gvg = LiveGvg();
    // The claim button needs all of these: the controller allows a reward, nothing has been taken
    // yet, and the own member entry has a score. The last comes from refreshGuildMemberList, so
    // the members must have been drawn before. If one is missing, both buttons stay as they are.
    if (gvg != nullptr && gvg->canGetReward() && !gvg->hasCaculate() && m_canGetReward) {
        Show(*this, "claimButton", true);
        Show(*this, "continueButton", false);
    }
}

// Keeps its list as the guild tab does. The callback runs once the rows and m_canGetReward are up
// to date; with a stored list that happens before this method returns. A refused or failed request
// does not run it.
void UIActivityGVGPanel::InitGuildMembersItems(std::function<void()> callback) {
    HidePool();
    // The separator is placed only while this is negative. A value left over from the previous
    // drawing would suppress it and leave a gap at its old position.
    m_noContributeFlag = -1;
    if (m_memberList) {
        refreshGuildMemberList();
        if (callback) {
            callback();
        }
        PostEnd();
        return;
    }
    GVGController* gvg = LiveGvg();
    if (gvg == nullptr) {
        return;
    }
    platform::ObjectRef<UIActivityGVGPanel> self(this);
    gvg->Server().GetMembers(
        OwnGuildId(),
        [self, callback](const ::pb::GetGuildMemberListReply& reply) {
            UIActivityGVGPanel* panel = self.Get();
            if (panel == nullptr || !schema::protocol::ReplySucceeded(reply)) {
                return;
            }
            // A score list that does not match the members shows no member ranking.
            std::optional<schema::protocol::GvgMemberRows> rows = schema::protocol::GvgMemberPanelRows(reply);
            // An empty list also counts as loaded, so the next tab switch does not ask for it
            // again.
            panel->m_memberList = rows ? std::move(rows->members) : std::vector<::pb::GuildMember>();
            // The settlement reads the own reward from the member rows before it turns to the clubs; a reply
            // that comes after the player turned to the clubs' tab only stores the list.
            if (panel->m_membersShown || callback) {
                panel->refreshGuildMemberList();
            }
            if (callback) {
                callback();
            }
            panel->PostEnd();
        },
        [](std::string_view error) { platform::log::Warning("Rankgvg get all rank info error :{}", error); });
}

// Draws the members in the order of the list, with one separator before the first whose score is
// below 1. Scores of 7, 3, 0 and 0 fill pool rows 0 and 1, put the separator in row 2 and the last
// two members in rows 3 and 4. Their places stay 3 and 4, since the separator does not count.
// Needs m_memberList to be set and m_noContributeFlag to be -1.
void UIActivityGVGPanel::refreshGuildMemberList() {
    Show(*this, "noText", false);
    HidePool();
    SelfEntries& self = Self();
    const std::string& playerId = guild::PlayerId();
    const std::vector<::pb::GuildMember>& list = *m_memberList;
    for (size_t i = 0; i < list.size(); ++i) {
        const ::pb::GuildMember& member = list[i];
        const int32_t place = static_cast<int32_t>(i) + 1;
        if (member.basedata().praise() < 1 && m_noContributeFlag < 0) {
            if (GVGRankItem* separator = PoolRow(i)) {
                separator->SetNoContribute();
            }
            m_noContributeFlag = static_cast<int32_t>(i);
        }
        // The comparison includes the member that brought the separator: its own position now
        // holds the separator, so it moves down by one like those after it.
        const bool afterSeparator = m_noContributeFlag >= 0 && m_noContributeFlag <= static_cast<int32_t>(i);
        GVGRankItem* row = PoolRow(afterSeparator ? i + 1 : i);
        if (row != nullptr) {
            row->SetMemberData(member, place, [](GVGRankItem&) {});
        }
        // An empty player id matches nobody, which keeps a member without an account id from being
        // stored as the player.
        if (!playerId.empty() && member.basedata().accountid() == playerId && !self.selfMemberRankData) {
            self.selfMemberRankIndex = place;
            self.selfMemberRankData = member;
        }
    }
    // Only a player who scored has something to claim. This flag decides over the claim button and
    // over what the claim and continue handlers do.
    if (self.selfMemberRankData && self.selfMemberRankData->basedata().praise() > 0) {
        m_canGetReward = true;
    }
}

// The pool also holds hidden rows from longer lists, so the active ones are what the current tab
// shows. A separator is among them.
std::vector<const GVGRankItem*> UIActivityGVGPanel::ShownRows() const {
    std::vector<const GVGRankItem*> shown;
    for (const GVGRankItem* row : m_pool) {
        if (row->GetGameObject()->IsActiveSelf()) {
            shown.push_back(row);
        }
    }
    return shown;
}

void UIActivityGVGPanel::OnClickClaim() {
    GVGController* gvg = LiveGvg();
    const SelfEntries& self = Self();
    // A claim needs an own member score, a row for the own guild and no claim already under way.
    // Otherwise the tap only closes the page.
    if (gvg == nullptr || !m_canGetReward || !m_rankItems.contains(self.selfRankIndex) || m_claiming) {
        Close();
        return;
    }
    // One claim in flight: a second tap before the reply sends nothing more.
    m_claiming = true;
    platform::ObjectRef<UIActivityGVGPanel> panel(this);
    const SelfEntries& own = Self();
    // The controller journals and takes both rewards and grants them with the reply, whether or not this page
    // is up; the page only shows them.
    gvg->TakeSettlementReward(
        own.selfRankIndex, own.selfMemberRankIndex,
        [panel](std::vector<std::pair<int32_t, int32_t>> guild, std::vector<std::pair<int32_t, int32_t>> member) {
            // The page closes right after sending, so it may be gone by the time the reply comes.
            // Only the flag depends on the page; the pop-ups are shown either way.
            if (UIActivityGVGPanel* open = panel.Get()) {
                open->m_canGetReward = false;
            }
            ShowClaim(std::move(guild), std::move(member));
        });
    gvg->OnOpen.Invoke();
    Close();
}

void UIActivityGVGPanel::OnClickContinue() {
    GVGController* gvg = LiveGvg();
    // A player with a reward still to claim leaves without a message, so the server is not told of
    // a refusal while the reward is open.
    if (m_canGetReward || gvg == nullptr) {
        Close();
        return;
    }
    // The server is told in the background that this player takes nothing; the page goes after 100 ms.
    gvg->Server().TakeReward(
        gvg->RequestActivityId(), 0, true,
        [](const ::pb::TakeActivityRankRewardReply& reply) {
            if (!schema::protocol::ReplySucceeded(reply)) {
                return;
            }
            // The new data goes in before OnOpen is raised, so its listeners read the state after
            // the reply. The page is not needed for this and is not captured.
            if (GVGController* live = LiveGvg()) {
                live->SetGvgData(reply.gvgdata());
                live->OnOpen.Invoke();
            }
        },
        [](std::string_view error) { platform::log::Warning("TakeActivityRankRewardRequst  error :{}", error); });
    Close();
}

// Opens the description page, UIGVGDescPanel, and leaves the event page open beneath the call.
void UIActivityGVGPanel::OnruleBtnClick() {
    if (ui::UIManager* panels = GuildServices::Panels()) {
        panels->Open(UIGVGDescPanel::kUIName);
    }
}

void UIActivityGVGPanel::OncloseBtnClick() {
    Close();
}

// ===== the introduction, description and rules pages =====

void UIGVGInfo::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIGVGInfo>(std::string(kClassName), "UIBase");
}

void UIGVGInfo::InitUIRefs() {
    if (m_isInit) {
        return;
    }
    m_isInit = true;
    BindButton("CloseBtn", [this] { OnCloseBtnClick(); });
    BindButton("PlayBtn", [this] { OnPlayBtnClick(); });
    // The pill under the text, shown to players without a club, leads to the recommended clubs.
    if (GetUIRef<platform::ui::Button>("guildTips") != nullptr) {
        BindButton("guildTips", [this] { TryEnterGuild(); });
    }
}

void UIGVGInfo::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    // Decided anew at each opening, so the pill is gone the next time once the player has joined a
    // guild.
    Show(*this, "guildTips", OwnGuildId() < 1);
}

void UIGVGInfo::OnOpenCompleted() {
    UIBase::OnOpenCompleted();
    platform::GameObject* play = ObjectOf(*this, "PlayBtn");
    platform::log::Info("[UI] guild versus guild introduction shown: play {}",
                        play != nullptr ? platform::ui::WindowPosition(*play) : std::string("off screen"));
}

// Closes the page first and then leads on by membership. A player without a guild goes to the
// guild entry, and one with a guild gets the start panel. During a running level the page only
// closes, so no second start is offered over it.
void UIGVGInfo::OnPlayBtnClick() {
    Close();
    if (OwnGuildId() < 1) {
        guild::GuildControler::Instance().EnterGuild();
        return;
    }
    const player::PlayerData* player = GuildServices::Player();
    if (player != nullptr && !player->InMatch3()) {
        ui::level::UIMatch3StartPanel::Enter();
    }
}

void UIGVGInfo::OnCloseBtnClick() {
    Close();
}

// Tests the membership again, because the player may have joined a guild after OnOpen showed the
// pill.
void UIGVGInfo::TryEnterGuild() {
    GVGController* gvg = LiveGvg();
    if (OwnGuildId() != 0 || gvg == nullptr) {
        return;
    }
    gvg->Server().GetRecommendGuilds(
        [](const ::pb::GetRecommendGuildListReply& reply) {
            if (!schema::protocol::ReplySucceeded(reply)) {
                ShowErrCode(reply.commonreply().code());
                return;
            }
            // The list is stored before the panel is pushed, so it is already in place when the
            // panel opens.
            guild::GuildControler::Instance().MutableRecommendGuildList() = reply.guildlist();
            if (ui::UIManager* panels = GuildServices::Panels()) {
                panels->Push("UI_guild_entry");
            }
        },
        {});
}

void UIGVGDescPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIGVGDescPanel>(std::string(kClassName), "UIBase");
}

void UIGVGDescPanel::InitUIRefs() {
    if (m_isInit) {
        return;
    }
    m_isInit = true;
    // The asset carries the text; its close button is an ordinary one.
    if (GetUIRef<platform::ui::Button>("closeBtn") != nullptr) {
        BindButton("closeBtn", [this] { Close(); });
    }
}

void UIGVGDescPanel::OnOpenCompleted() {
    UIBase::OnOpenCompleted();
    // A page whose asset has no close button still logs its line, with "off screen" in place of
    // the position.
    platform::GameObject* close = ObjectOf(*this, "closeBtn");
    platform::log::Info("[UI] guild versus guild description shown: close {}",
                        close != nullptr ? platform::ui::WindowPosition(*close) : std::string("off screen"));
}

void UIGVGRule::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIGVGRule>(std::string(kClassName), "UIBase");
}

void UIGVGRule::InitUIRefs() {
    if (m_isInit) {
        return;
    }
    m_isInit = true;
    BindButton("closeBtn", [this] { OncloseBtnClick(); });
}

void UIGVGRule::OncloseBtnClick() {
    Close();
}

void RegisterGvgTypes() {
    // The initializer of a local static runs once, so further calls register nothing a second
    // time.
    static const bool registered = [] {
        // The countdown and the tab marks the page's asset uses.
        liveops::activity::RegisterActivityTypes();
        GVGRankItem::RegisterType();
        UIActivityGVGPanel::RegisterType();
        UIGVGInfo::RegisterType();
        UIGVGDescPanel::RegisterType();
        UIGVGRule::RegisterType();
        return true;
    }();
    (void)registered;
}

} // namespace orvel::social::gvg
