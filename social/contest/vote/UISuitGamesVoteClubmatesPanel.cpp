/*
 * Draws the guild mates a player can vote for and sends those votes. The panel turns the entries
 * of its open parameter, or of a lookup reply when it was opened without one, into shared row
 * data, and the scroll view hands that data to the recycled cells. A row and its pending request
 * share one data object, so a vote that succeeds after the cell has moved on is still recorded on
 * the right entry. The success handler then starts the row's effect, updates the controller and
 * calls back to the panel, which redraws its reward block.
 */
#include "social/contest/vote/UISuitGamesVoteClubmatesPanel.h"

#include "social/contest/ShowObject.h"
#include "social/contest/SuitGamesCtrl.h"
#include "social/contest/UISuitGamesPanels.h"
#include "social/contest/vote/UISuitGamesVotePanel.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/l10n/CompositeFormat.h"
#include "platform/ui/animation/Tween.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/RecycledListView.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "platform/ui/widgets/Text.h"
#include "platform/ui/widgets/PlainText.h"
#include "profile/widgets/UIUserCardBtnTrigger.h"
#include "schema/protocol/ReplyStatus.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/framework/canvas/UICanvasData.h"
#include "ui/framework/seams/UIServices.h"

namespace orvel::social::contest {

namespace {

// An unset reference is skipped, so a prefab may leave the widget out. Raw pointers, as passed for
// praiseObj, do not match this template and take another overload.
template <class T> void SetShown(const platform::ObjectRef<T>& target, bool shown) {
    if (T* object = target.Get()) {
        object->GetGameObject()->SetActive(shown);
    }
}

} // namespace

// ---- row ----

void SuitGamesVoteClubmatesItem::RegisterType() {
    // The strings are the names that tie prefab data to these fields, so a spelling such as
    // aninmation can change only together with the prefabs.
    platform::ui::ComponentRegistry::Register<SuitGamesVoteClubmatesItem>(std::string(kClassName))
        .Field("playerName", &SuitGamesVoteClubmatesItem::playerName)
        .Field("rankScore", &SuitGamesVoteClubmatesItem::rankScore)
        .Field("avatarImage", &SuitGamesVoteClubmatesItem::avatarImage)
        .Field("cardBtnTrigger", &SuitGamesVoteClubmatesItem::cardBtnTrigger)
        .Field("praiseObj", &SuitGamesVoteClubmatesItem::praiseObj)
        .Field("noPraiseBtn", &SuitGamesVoteClubmatesItem::noPraiseBtn)
        .Field("praiseBtn", &SuitGamesVoteClubmatesItem::praiseBtn)
        .Field("aninmation", &SuitGamesVoteClubmatesItem::aninmation);
}

// Listeners are added once per cell, not once per entry: a cell is reused for many entries, and
// the vote handler reads m_itemData at the time of the click.
void SuitGamesVoteClubmatesItem::Awake() {
    if (platform::ui::Button* vote = noPraiseBtn.Get()) {
        vote->OnClick().AddListener([this] { OnNoPraiseClick(); });
    }
    if (platform::ui::Button* voted = praiseBtn.Get()) {
        voted->OnClick().AddListener([this] { OnPraisedClick(); });
    }
}

// A cell that is hidden and shown again without new data subscribes anew, since OnDisable dropped
// its subscription. Before the first SetData there is no entry to follow.
void SuitGamesVoteClubmatesItem::OnEnable() {
    if (m_itemData != nullptr) {
        FollowAvatar();
    }
}

void SuitGamesVoteClubmatesItem::OnDisable() {
    StopFollowingAvatar();
}

void SuitGamesVoteClubmatesItem::OnDestroy() {
    StopFollowingAvatar();
}

// Binds the cell to an entry that may differ from the one it showed before, so status, name,
// score, picture and card id are set again.
void SuitGamesVoteClubmatesItem::SetData(std::shared_ptr<UISuitGamesVoteClubmatesItemData> data) {
    m_itemData = std::move(data);
    if (m_itemData == nullptr) {
        return;
    }
    index = m_itemData->Index;
    UpdatePraiseStatus();
    const pb::BaseRankData& base = m_itemData->RankData.base();
    platform::ui::SetPlainName(playerName, base.name());
    if (platform::ui::Text* score = rankScore.Get()) {
        score->SetText(platform::l10n::Format("{0}", base.score()));
    }
    // Must run before FollowAvatar: unsubscribing needs the old id, which FollowAvatar overwrites.
    // Going from user "a" to "b" drops the subscription for "a" here and lets FollowAvatar take
    // one for "b"; the same user keeps the current one.
    if (_rankData != base.userid()) {
        StopFollowingAvatar();
    }
    // A fade still running for the former picture would raise the alpha again, so it is stopped
    // before the image is made transparent. The image stays that way until the avatar callback
    // fades it in.
    if (platform::ui::RawImage* picture = avatarImage.Get()) {
        platform::ui::Tweens::Kill(picture);
        picture->SetColor({1, 1, 1, 0});
    }
    FollowAvatar();
    if (profile::widgets::UIUserCardBtnTrigger* card = cardBtnTrigger.Get()) {
        card->UserID = base.userid();
    }
}

// Subscribes if the row has no subscription yet, then asks for the picture. It reads m_itemData,
// so SetData must store the entry first.
void SuitGamesVoteClubmatesItem::FollowAvatar() {
    if (m_itemData == nullptr || !ui::UIServices::HasAvatarCache()) {
        return;
    }
    const pb::PackRankData& entry = m_itemData->RankData;
    ui::IAvatarCache& avatars = ui::UIServices::AvatarCache();
    if (m_avatarSubscription == 0) {
        _rankData = entry.base().userid();
        // The callback may run after the row is gone, hence the checked reference, or after the
        // row has passed to another user, hence the copied id to compare with.
        const platform::ObjectRef<SuitGamesVoteClubmatesItem> self(this);
        const std::string shown = _rankData;
        m_avatarSubscription = avatars.Subscribe(_rankData, false, [self, shown](auto picture) {
            SuitGamesVoteClubmatesItem* row = self.Get();
            // A picture of an entry the row no longer shows never reaches it.
            if (row == nullptr || row->_rankData != shown || picture == nullptr) {
                return;
            }
            if (platform::ui::RawImage* image = row->avatarImage.Get()) {
                image->SetTexture(std::move(picture));
                platform::ui::Tweens::DOFade(image, 1.0f, kAvatarFadeSeconds);
            }
        });
    }
    // Asked for even when the subscription was kept: SetData has made the image transparent, and
    // only the callback brings it back. It follows Subscribe so that a picture delivered at once
    // finds its listener.
    avatars.RequestAvatar(_rankData, entry.otherdata(), false);
}

// May be called repeatedly, as zero means no subscription. The number is cleared even when the
// cache has already gone, so a later FollowAvatar starts afresh.
void SuitGamesVoteClubmatesItem::StopFollowingAvatar() {
    if (m_avatarSubscription != 0 && ui::UIServices::HasAvatarCache()) {
        ui::UIServices::AvatarCache().Unsubscribe(_rankData, false, m_avatarSubscription);
    }
    m_avatarSubscription = 0;
}

// The count and the vote button exclude each other: a mate's score stays hidden until the player
// has voted for them. A row without data counts as not voted.
void SuitGamesVoteClubmatesItem::UpdatePraiseStatus() {
    const bool praised = m_itemData != nullptr && m_itemData->isPraised;
    SetShown(praiseObj.Get(), praised);
    SetShown(rankScore, praised);
    SetShown(noPraiseBtn, !praised);
}

// The checks run in order: offline prompt, missing data, then tickets. An offline player therefore
// gets the prompt and not the ticket tip.
void SuitGamesVoteClubmatesItem::OnNoPraiseClick() {
    SuitGamesCtrl* ctrl = ContestController();
    if (ctrl == nullptr || VotePromptIfOffline(*ctrl)) {
        return;
    }
    if (m_itemData == nullptr) {
        return;
    }
    if (ctrl->Tickets() == 0) {
        VoteShowTip(*ctrl, schema::protocol::kContestNoTicketsTip);
        return;
    }
    // The request keeps its own share of the data. If the cell shows another entry when the reply
    // comes, the flag still lands on the entry voted for, and the comparison with row->m_itemData
    // keeps the effect off the wrong row.
    const std::shared_ptr<UISuitGamesVoteClubmatesItemData> data = m_itemData;
    const platform::ObjectRef<SuitGamesVoteClubmatesItem> self(this);
    ctrl->Server()->Vote(
        data->RankData.base().userid(), kPraiseType,
        [](const std::string& error) { platform::log::Warning("GetMatchContestPraiseRequest  error :{}", error); },
        [self, data](const pb::MatchContestPraiseReply& reply) {
            SuitGamesCtrl* contest = ContestController();
            if (!schema::protocol::ReplySucceeded(reply)) {
                if (contest != nullptr && contest->Services().showErrCode) {
                    // A failed reply that carries no code is reported as -1.
                    contest->Services().showErrCode(schema::protocol::ReplyCode(reply).value_or(-1));
                }
                return;
            }
            // Set before the effect starts, because PlayVoteAnima calls UpdatePraiseStatus, which
            // reads this flag to swap the button for the count.
            data->isPraised = true;
            if (contest != nullptr) {
                contest->TryUpdateRedData();
            }
            if (SuitGamesVoteClubmatesItem* row = self.Get(); row != nullptr && row->m_itemData == data) {
                row->StartRoutine(row->PlayVoteAnima());
            }
            // The controller takes the new contest record before praiseCallback runs, so the
            // reward block is redrawn after the update.
            if (contest != nullptr && reply.has_matchcontest()) {
                contest->UpdateMatchContestData(&reply.matchcontest());
            }
            if (data->praiseCallback) {
                data->praiseCallback();
            }
        });
}

void SuitGamesVoteClubmatesItem::OnPraisedClick() {
    if (SuitGamesCtrl* ctrl = ContestController()) {
        VoteShowTip(*ctrl, schema::protocol::kContestMateVotedTip);
    }
}

// Switching the effect off and on restarts it if it is still active from an earlier run. With a
// fetched score of 41 the row shows 42 at once, without another lookup, and the effect is hidden
// again after 1.5 seconds.
platform::Routine SuitGamesVoteClubmatesItem::PlayVoteAnima() {
    SetShown(aninmation.Get(), false);
    SetShown(aninmation.Get(), true);
    if (platform::ui::Text* score = rankScore.Get(); score != nullptr && m_itemData != nullptr) {
        // The +1 is the text's only: the row data keep the fetched count.
        score->SetText(platform::l10n::Format("{0}", m_itemData->RankData.base().score() + 1));
        score->GetGameObject()->SetActive(true);
    }
    UpdatePraiseStatus();
    co_await platform::Seconds{kVoteEffectSeconds};
    SetShown(aninmation.Get(), false);
}

// ---- list ----

void SuitGamesScrollView::RegisterType() {
    platform::ui::ComponentRegistry::Register<SuitGamesScrollView>(std::string(kClassName))
        .Field("scroller", &SuitGamesScrollView::scroller)
        .Field("cellPrefab", &SuitGamesScrollView::cellPrefab);
}

// Installs the updater once, on the first UpdateData that finds a list. Later calls just replace
// m_rows, which the updater reads when a cell is filled.
void SuitGamesScrollView::Bind() {
    platform::ui::RecycledListView* list = scroller.Get();
    if (m_bound || list == nullptr) {
        return;
    }
    m_bound = true;
    list->SetCellUpdater([this](platform::GameObject& cell, int index) {
        // An index outside the current rows leaves the cell unchanged.
        if (index < 0 || static_cast<size_t>(index) >= m_rows.size()) {
            return;
        }
        if (auto* row = cell.GetComponent<SuitGamesVoteClubmatesItem>()) {
            row->UpdateContent(m_rows[static_cast<size_t>(index)]);
        }
    });
}

void SuitGamesScrollView::UpdateData(std::vector<std::shared_ptr<UISuitGamesVoteClubmatesItemData>> rows) {
    Bind();
    // The rows are replaced before the count is set, so that cells filled in response read the new
    // data.
    m_rows = std::move(rows);
    if (platform::ui::RecycledListView* list = scroller.Get()) {
        list->SetTotalCount(static_cast<int>(m_rows.size()));
    }
}

// This index counts from 0, unlike Index in the row data: RowAt(0) gives the row whose data has
// Index 1. The result is null when the list has no cell for it.
SuitGamesVoteClubmatesItem* SuitGamesScrollView::RowAt(int index) const {
    platform::ui::RecycledListView* list = scroller.Get();
    platform::GameObject* cell = list != nullptr ? list->GetCellObject(index) : nullptr;
    return cell != nullptr ? cell->GetComponent<SuitGamesVoteClubmatesItem>() : nullptr;
}

// ---- panel ----

void UISuitGamesVoteClubmatesPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UISuitGamesVoteClubmatesPanel>(std::string(kClassName), "UIBase");
}

void UISuitGamesVoteClubmatesPanel::OnOpen() {
    UIBase::OnOpen();
    op = OpenParam{};
    // The pointer form of any_cast gives null for a missing or differently typed parameter instead
    // of throwing. Only that case starts a lookup below; a list passed in empty is taken as it is.
    const auto* param = std::any_cast<OpenParam>(&Param());
    if (param != nullptr) {
        op = *param;
    }
    BindButton("closeBtn", [this] { OncloseBtnClick(); });
    BindButton("infoBtn", [this] { OninfoBtnClick(); });
    block.Bind(*this, /*ignoreFlyAnim=*/false);
    RefreshUIS();
    if (param == nullptr) {
        LookUpMates();
    }
}

// Without a reachable server the panel keeps the empty display drawn by OnOpen. The reply may
// arrive after the panel is gone, so it goes through a checked reference before it replaces the
// list and redraws.
void UISuitGamesVoteClubmatesPanel::LookUpMates() {
    SuitGamesCtrl* ctrl = ContestController();
    ISuitGamesServer* server = ctrl != nullptr ? ctrl->Server() : nullptr;
    if (server == nullptr || server->IsOffline()) {
        return;
    }
    const platform::ObjectRef<UISuitGamesVoteClubmatesPanel> self(this);
    LookUpPartners(SuitGamesVoteClubmatesItem::kPraiseType, [self](const pb::GetMatchContestPartnerReply& reply) {
        if (UISuitGamesVoteClubmatesPanel* panel = self.Get()) {
            panel->op.datas.assign(reply.partners().begin(), reply.partners().end());
            panel->RefreshUIS();
        }
    });
}

void UISuitGamesVoteClubmatesPanel::Update() {
    block.Tick(static_cast<float>(GetTime().DeltaTime()));
}

void UISuitGamesVoteClubmatesPanel::RefreshUIS() {
    block.RefreshTheme();
    block.RefreshClaimTimes();
    RefreshGuildPlayers();
    SuitGamesCtrl* ctrl = ContestController();
    platform::log::Info("[UI] contest guild-mate vote shown: {} mates, tickets {}, votes {}/{}", op.datas.size(),
                        ctrl != nullptr ? ctrl->Tickets() : 0, ctrl != nullptr ? ctrl->VoteTimes() : 0,
                        block.perReward);
}

// Builds new row data on each call and asks the controller which mates already have the player's
// vote; without a controller the rows all offer the vote. Three entries get Index 1, 2 and 3.
void UISuitGamesVoteClubmatesPanel::RefreshGuildPlayers() {
    platform::GameObject* none = ui::RefObject(*this, "none");
    if (op.datas.empty()) {
        SetShown(none, true);
        return;
    }
    SetShown(none, false);
    SuitGamesCtrl* ctrl = ContestController();
    std::vector<std::shared_ptr<UISuitGamesVoteClubmatesItemData>> rows;
    const platform::ObjectRef<UISuitGamesVoteClubmatesPanel> self(this);
    for (size_t i = 0; i < op.datas.size(); ++i) {
        const pb::PackRankData& entry = op.datas[i];
        rows.push_back(std::make_shared<UISuitGamesVoteClubmatesItemData>(UISuitGamesVoteClubmatesItemData{
            .Index = static_cast<int32_t>(i) + 1,
            .RankData = entry,
            .isPraised = ctrl != nullptr && ctrl->GetPlayerIsPraised(entry.base().userid()),
            .praiseCallback = [self] {
                // A pending vote can keep the row data, and this callback with it, alive longer
                // than the panel, so the panel is checked first.
                if (UISuitGamesVoteClubmatesPanel* panel = self.Get()) {
                    panel->RefreshClaimTimes();
                }
            }}));
    }
    if (auto* list = GetUIRef<SuitGamesScrollView>("scrollview")) {
        list->UpdateData(std::move(rows));
    }
}

void UISuitGamesVoteClubmatesPanel::OninfoBtnClick() {
    if (ui::UIManager* ui = Manager()) {
        ui->Open(UISuitGamesVoteInfoPanel::kUIName, {});
    }
}

void UISuitGamesVoteClubmatesPanel::OncloseBtnClick() {
    if (ui::UICanvasData* canvas = ui::UICanvasData::Instance()) {
        canvas->EnableUIBlur();
    }
    // Outside the condition, so the panel closes even when there is no canvas.
    Close();
}

} // namespace orvel::social::contest
