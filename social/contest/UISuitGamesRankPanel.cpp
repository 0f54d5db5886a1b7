/*
 * Shows a contest ranking with the player's own row apart, either to browse the running season or
 * to claim a settled one. OnOpen keeps the open argument in m_param; a ranking inside it is drawn
 * at once, otherwise the server is asked and OnRankReply writes the player's result into the same
 * m_param before OnInitItems draws. The scroll view keeps the row data and fills cells by index,
 * and the own row uses the same item class as the list. A claim runs through the controller with
 * m_claiming as its lock, and a result closed without a claim is queued again.
 */
#include "social/contest/UISuitGamesRankPanel.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/l10n/CompositeFormat.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/ScrollRect.h"
// after its scroll view
#include "platform/ui/widgets/RecycledListView.h"
#include "platform/ui/widgets/Text.h"
#include "platform/ui/widgets/PlainText.h"
#include "player/PlayerData.h"
#include "profile/widgets/UIUserCardBtnTrigger.h"
#include "schema/protocol/UserRules.h"
#include "shell/config/ConfigManager.h"
#include "social/contest/SuitGamesCtrl.h"
#include "social/contest/UISuitGamesPanels.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/framework/canvas/UICanvasData.h"
#include "ui/framework/loaders/AvatarLoader.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/tooltip/TooltipManager.h"

namespace orvel::social::contest {

namespace {

using ui::SetActive;
namespace log = platform::log;

} // namespace

// ===== one row =====

void SuitGamesRankItem::RegisterType() {
    platform::ui::ComponentRegistry::Register<SuitGamesRankItem>(std::string(kClassName), "UIWidget")
        .Field<bool>("updatePos", &SuitGamesRankItem::updatePos);
}

// Place 4 gives "4" whatever the percent is; place 0 with percent 15 gives "<15%".
std::string SuitGamesRankItem::RankNumText(int32_t index, int32_t percent) {
    return index < 1 ? platform::l10n::Format("<{0}%", percent) : std::to_string(index);
}

void SuitGamesRankItem::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("rewardBtn", [this] { OnShowReward(); });
}

// Fills every part of the row at each call, since the same item object can be given other data
// later. Data without an entry stands for the player, whose name, id and look then come from the
// live state.
void SuitGamesRankItem::SetData(const UISuitGamesRankItemData& itemData) {
    InitUIRefs();
    // The data and place are stored first because GetRewardConfigData, called at the end, reads
    // them from the fields.
    cellData = itemData;
    rankIndex = itemData.Index;
    if (auto* text = GetUIRef<platform::ui::Text>("rankNum")) {
        text->SetText(RankNumText(itemData.Index, itemData.percent));
    }
    player::PlayerData* player = ui::UIServices::Player();
    platform::ui::SetPlainName(GetUIRef<platform::ui::Text>("playerName"),
                               itemData.RankData ? itemData.RankData->base().name()
                                                 : (player != nullptr ? player->UserName() : std::string()));
    if (auto* score = GetUIRef<platform::ui::Text>("rankScore")) {
        score->SetText(platform::l10n::Format("{0}", itemData.score));
    }
    std::string userId;
    platform::GameObject* avatarObject = ui::RefObject(*this, "avatarImage");
    auto* avatar = avatarObject != nullptr ? avatarObject->GetComponent<ui::AvatarLoader>() : nullptr;
    if (itemData.RankData) {
        userId = itemData.RankData->base().userid();
        if (avatar != nullptr) {
            avatar->Load(*itemData.RankData);
        }
    } else if (player != nullptr) {
        // There is no entry to load a picture from, so the avatar is built from the player's id
        // and the look held by the controller, or an empty look without one.
        userId = player->UserId();
        SuitGamesCtrl* contest = ContestController();
        const std::vector<int32_t> look = contest != nullptr ? contest->GetSelfMakupDatas() : std::vector<int32_t>();
        if (avatar != nullptr) {
            avatar->Load(userId, schema::protocol::LookText(look));
        }
    }
    if (platform::GameObject* card = ui::RefObject(*this, "cardBtnTrigger")) {
        if (auto* trigger = card->GetComponent<profile::widgets::UIUserCardBtnTrigger>()) {
            // Written even when the id is empty, so the card button cannot keep the user of an
            // earlier row.
            trigger->UserID = userId;
        }
    }
    // Each badge is switched on or off explicitly: an item that showed place 1 and now shows place
    // 12 has to lose its mark.
    SetActive(ui::RefObject(*this, "first"), itemData.Index == 1);
    SetActive(ui::RefObject(*this, "firstBG"), itemData.Index == 1);
    SetActive(ui::RefObject(*this, "second"), itemData.Index == 2);
    SetActive(ui::RefObject(*this, "third"), itemData.Index == 3);
    GetRewardConfigData();
}

// Finds the reward row for the stored place and percent and shows its first item as the icon. At
// most one of the two config pointers is set afterwards, with the place row winning over the
// percent row; OnShowReward relies on both being null when there is no reward.
void SuitGamesRankItem::GetRewardConfigData() {
    rewardConfig = nullptr;
    percentRewardConfig = nullptr;
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const ContestRewardRow row = FindContestRewardRow(configs, rankIndex, static_cast<float>(cellData.percent));
    rewardConfig = row.rank;
    percentRewardConfig = row.rank == nullptr ? row.percent : nullptr;
    // 0 stands for no item: with no row or an empty reward list it stays 0, no item is looked up
    // and the icon is hidden.
    int32_t first = 0;
    if (rewardConfig != nullptr && rewardConfig->reward_size() > 0) {
        // Only the first item id is drawn on the row; the tooltip lists the full reward.
        first = rewardConfig->reward(0);
    } else if (percentRewardConfig != nullptr && percentRewardConfig->reward_size() > 0) {
        first = percentRewardConfig->reward(0);
    }
    const cfg::PBItem* item = first != 0 && configs != nullptr ? configs->GetItem(first) : nullptr;
    platform::GameObject* iconObject = ui::RefObject(*this, "rewardIcon");
    // An id without an item row hides the icon object too, rather than leaving an old picture on
    // it.
    SetActive(iconObject, item != nullptr);
    if (auto* icon = iconObject != nullptr ? iconObject->GetComponent<ui::SpriteLoader>() : nullptr;
        icon != nullptr && item != nullptr) {
        icon->Load("Item/" + item->icon());
    }
}

// Gives pairs of item id and count from whichever config row is set.
std::vector<std::pair<int32_t, int32_t>> SuitGamesRankItem::Rewards() const {
    return ContestRewardItems({.rank = rewardConfig, .percent = percentRewardConfig});
}

void SuitGamesRankItem::OnShowReward() {
    // Neither pointer is set when no reward row matched, so there is nothing to show.
    if (rewardConfig == nullptr && percentRewardConfig == nullptr) {
        return;
    }
    platform::GameObject* anchor = ui::RefObject(*this, "rewardBtn");
    ui::TooltipManager* tooltips = ui::TooltipManager::Instance();
    if (anchor == nullptr || tooltips == nullptr) {
        return;
    }
    // The tooltip takes ids and counts as two lists, so both are filled in the same loop to keep
    // entry n of one matched to entry n of the other.
    std::vector<int> ids;
    std::vector<int> nums;
    for (const auto& [id, count] : Rewards()) {
        ids.push_back(id);
        nums.push_back(count);
    }
    std::string title;
    if (rankIndex != 0) {
        title = ui::Match3TextOf("MakeupCompetition_Tooltips", rankIndex);
    } else {
        player::PlayerData* player = ui::UIServices::Player();
        title = player != nullptr ? player->GetLocalize("MakeupCompetition_Tips6", "Win Rewards") : "Win Rewards";
    }
    tooltips->DisplayTooltip(std::move(ids), std::move(nums), anchor, 3, 247, 100, 0, 1.0f, std::move(title));
}

void SuitGamesRankItem::UpdatePosition(float position) {
    if (!updatePos) {
        return;
    }
    _currentPosition = position;
    (void)_currentPosition;
}

// ===== the list =====

void SuitGamesRankScrollView::RegisterType() {
    platform::ui::ComponentRegistry::Register<SuitGamesRankScrollView>(std::string(kClassName))
        .Field<float>("cellSize", &SuitGamesRankScrollView::cellSize);
}

// Takes over the rows and tells the recycled list how many there are. The rows are stored before
// the count is set, since FillCell reads m_rows for the index it is given.
void SuitGamesRankScrollView::UpdateData(std::vector<UISuitGamesRankItemData> rows) {
    m_rows = std::move(rows);
    platform::ui::RecycledListView* list = Scroller();
    if (list == nullptr) {
        log::Error("[SuitGamesRankScrollView] {}: no RecycledListView beside the list", GetGameObject()->GetPath());
        return;
    }
    list->SetTotalCount(static_cast<int>(m_rows.size()));
}

// An index outside the current rows leaves the cell as it is: with 50 rows, 0 to 49 are filled and
// 50 is ignored.
void SuitGamesRankScrollView::FillCell(platform::GameObject& cell, int index) {
    if (index < 0 || static_cast<size_t>(index) >= m_rows.size()) {
        return;
    }
    if (auto* row = cell.GetComponent<SuitGamesRankItem>()) {
        row->UpdateContent(m_rows[static_cast<size_t>(index)]);
    }
}

// ===== the panel =====

void UISuitGamesRankPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UISuitGamesRankPanel>(std::string(kClassName), "UIBase");
}

void UISuitGamesRankPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("closeBtn", [this] { OncloseBtnClick(); });
    BindButton("claimBtn", [this] { OnclaimBtnClick(); });
    BindButton("infoBtn", [this] { OninfoBtnClick(); });
}

// Resets the state of the previous opening, stores the argument and fills in the theme. The
// ranking then comes from the argument or from a request.
void UISuitGamesRankPanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    m_claiming = false;
    m_reported = false;
    // The pointer form of any_cast gives null instead of throwing when the argument is missing or
    // of another type; the panel then opens with the defaults, which means browse mode.
    const auto* param = std::any_cast<OpenParam>(&Param());
    m_param = param != nullptr ? *param : OpenParam{};
    SuitGamesCtrl* contest = ContestController();
    if (auto* theme = GetUIRef<platform::ui::Text>("themeName")) {
        // A settled season names its own theme, since the controller's config row belongs to the
        // season it currently holds.
        if (m_param.calculateVersion > 0) {
            theme->SetText(ContestThemeName(m_param.calculateVersion));
        } else {
            const cfg::MakeupContestConfigItem* row = contest != nullptr ? contest->makeupContestConfig : nullptr;
            theme->SetText(row != nullptr ? ContestThemeName(row->id()) : std::string());
        }
    }
    // A result closed unclaimed comes back later (OncloseBtnClick): the player is never held by it.
    SetActive(ui::RefObject(*this, "closeBtn"), true);
    SetActive(ui::RefObject(*this, "actResultRoot"), m_param.isCalculate);
    // Tests whether a ranking was given, not whether it has rows: an empty list is drawn as it is
    // and causes no request.
    if (m_param.rankDatas) {
        OnInitItems(*m_param.rankDatas);
        return;
    }
    ISuitGamesServer* server = contest != nullptr ? contest->Server() : nullptr;
    if (server == nullptr) {
        return;
    }
    // The panel may be closed before the reply comes, so the callback checks this reference first.
    platform::ObjectRef<UISuitGamesRankPanel> self = this;
    server->GetRank(
        static_cast<uint32_t>(kContestActivityId),
        [](const std::string& error) {
            log::Warning("get rank {} info error :{}", "ACTIVITY_ID_CONTEST_MATCH", error);
        },
        [self](const ::pb::GetUserRankDataReply& reply) {
            if (UISuitGamesRankPanel* panel = self.Get()) {
                panel->OnRankReply(reply);
            }
        });
}

void UISuitGamesRankPanel::Update() {
    if (m_reported) {
        return;
    }
    // For the scripts that tap by the log, once laid out.
    m_reported = true;
    log::Info("[UI] contest rank panel shown: result {}, place {}, percent {}, claimBtn {}, closeBtn {}",
              m_param.isCalculate, m_param.rankIndex, m_param.percent, RefPosition("claimBtn"),
              RefPosition("closeBtn"));
}

// Writes the reply into m_param, so the own row is drawn the same way as from an open argument.
// This has to happen before OnInitItems, which reads the place, percent and score from there.
void UISuitGamesRankPanel::OnRankReply(const ::pb::GetUserRankDataReply& reply) {
    if (reply.commonreply().code() != 0) {
        return; // the request layer reports the code
    }
    m_param.rankIndex = reply.rank();
    m_param.percent = reply.percent();
    m_param.score = reply.selfscore();
    SuitGamesCtrl* contest = ContestController();
    // The own entry comes from the controller, not from the reply. Without one the own row falls
    // back to the live player's name and look.
    m_param.selfPackRankData = contest != nullptr ? contest->packRankData : std::nullopt;
    if (contest != nullptr) {
        // Keeps the controller's place in step, so the main panel shows the same number at its
        // next refresh.
        contest->playerRank = reply.rank();
    }
    OnInitItems(std::vector<::pb::PackRankData>(reply.rankdata().begin(), reply.rankdata().end()));
}

// Draws the own row from m_param and the list from the argument, so m_param must be complete
// before the call.
void UISuitGamesRankPanel::OnInitItems(const std::vector<::pb::PackRankData>& list) {
    SetActive(ui::RefObject(*this, "noRank"), false);
    platform::GameObject* self = ui::RefObject(*this, "selfItem");
    SetActive(self, true);
    if (auto* own = self != nullptr ? self->GetComponent<SuitGamesRankItem>() : nullptr) {
        own->SetData({.Index = m_param.rankIndex,
                      .RankData = m_param.selfPackRankData,
                      .percent = m_param.percent,
                      .score = m_param.score});
    }
    std::vector<UISuitGamesRankItemData> rows;
    rows.reserve(list.size());
    // The place is taken from the position in the list, which therefore has to be sorted best
    // first: element 0 gets place 1 and element 9 gets place 10. The percent stays 0 because a row
    // with a place shows its number instead.
    for (size_t i = 0; i < list.size(); ++i) {
        rows.push_back(
            {.Index = static_cast<int32_t>(i + 1), .RankData = list[i], .percent = 0, .score = list[i].base().score()});
    }
    platform::GameObject* view = ui::RefObject(*this, "scrollView");
    if (auto* scroll = view != nullptr ? view->GetComponent<SuitGamesRankScrollView>() : nullptr) {
        scroll->UpdateData(std::move(rows));
    }
}

// Sends the claim and leaves the panel open until the answer. It does nothing in browse mode.
void UISuitGamesRankPanel::OnclaimBtnClick() {
    // One claim at a time: a second tap before the reply would pay the result twice.
    if (m_claiming || !m_param.isCalculate) {
        return;
    }
    SuitGamesCtrl* contest = ContestController();
    if (contest == nullptr) {
        return;
    }
    platform::ObjectRef<UISuitGamesRankPanel> self = this;
    // A copy for the log line in the callback, as m_param is replaced if the panel opens again
    // before the reply.
    const OpenParam claimed = m_param;
    // The controller journals, takes and grants; the panel only closes on the server's yes (which may come
    // before the call returns).
    m_claiming = true;
    const bool sent = contest->TakeResultReward(m_param, [self, claimed](int32_t code) {
        UISuitGamesRankPanel* panel = self.Get();
        if (panel == nullptr) {
            return;
        }
        // Released for every code, so after a refusal the panel stays open and the player can
        // press claim again.
        panel->m_claiming = false;
        if (code == 0) {
            log::Info("[UI] contest result claimed: place {}, percent {}", claimed.rankIndex, claimed.percent);
            // Close is called directly, not OncloseBtnClick, which would queue the result just
            // claimed once more.
            panel->Close();
        }
    });
    // Nothing was sent, so no reply will release the lock and the button would stay dead.
    if (!sent) {
        m_claiming = false;
    }
}

void UISuitGamesRankPanel::OninfoBtnClick() {
    if (ui::UIManager* manager = Manager()) {
        manager->Open(kInfoPanel);
    }
}

// Handles the close button only. An unclaimed result is handed back to the controller before the
// panel closes, with the full argument, so that it can be shown again as it was. Browse mode has
// nothing to hand back and just closes.
void UISuitGamesRankPanel::OncloseBtnClick() {
    if (ui::UICanvasData* canvas = ui::UICanvasData::Instance()) {
        canvas->EnableUIBlur();
    }
    if (SuitGamesCtrl* contest = ContestController(); contest != nullptr && m_param.isCalculate && !m_claiming) {
        // A claim in flight settles the result itself.
        log::Info("[UI] contest result closed unclaimed: queued again");
        contest->QueueResultPanel(m_param);
    }
    Close();
}

} // namespace orvel::social::contest
