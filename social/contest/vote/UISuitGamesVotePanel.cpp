/*
 * Runs the pair vote, in which the player picks one of two dressed figures, and its info page.
 * Opening borrows both figures and dresses them from the open parameter or from a lookup; closing
 * gives them back. A vote locks the round through curRoundPraised, and its reply brings the next
 * pair, which waits in nextDatas while a timed routine reveals the result. That routine then
 * dresses the new pair, hides the counts and unlocks voting, whereas a failed request unlocks it
 * at once.
 */
#include "social/contest/vote/UISuitGamesVotePanel.h"

#include "social/contest/ShowObject.h"
#include "social/contest/SuitGamesCtrl.h"
#include "social/contest/UISuitGamesPanels.h"

#include "platform/core/CompilerWarnings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/l10n/CompositeFormat.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/input/WindowPosition.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/PlainText.h"
#include "platform/ui/widgets/Text.h"
#include "schema/protocol/ReplyStatus.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/framework/canvas/UICanvasData.h"

namespace orvel::social::contest {

namespace {

// A side other than Left gives "right", VoteSide::None included, so callers pass just the two real
// sides.
const char* SideName(VoteSide side) {
    return side == VoteSide::Left ? "left" : "right";
}

// Builds the prefab name of a side's widget: Left with "PraiseNum" gives "leftPraiseNum". Widgets
// in the prefab have to follow this pattern to be found.
std::string Ref(VoteSide side, std::string_view name) {
    return std::string(SideName(side)) + std::string(name);
}

} // namespace

void UISuitGamesVotePanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UISuitGamesVotePanel>(std::string(kClassName), "UIBase");
}

void UISuitGamesVotePanel::OnOpen() {
    UIBase::OnOpen();
    op = OpenParam{};
    const auto* param = std::any_cast<OpenParam>(&Param());
    if (param != nullptr) {
        op = *param;
    }
    // Clears what an earlier opening left. praise is -1 while there is no vote to show, 0 after a
    // vote for the left and 1 for the right; curRoundPraised is the lock that allows one vote per
    // round.
    nextDatas = op.datas;
    praise = -1;
    curRoundPraised = false;
    BindButton("closeBtn", [this] { OncloseBtnClick(); });
    BindButton("infoBtn", [this] { OninfoBtnClick(); });
    BindButton("leftPraiseBtn", [this] { OnleftPraiseBtnClick(); });
    BindButton("rightPraiseBtn", [this] { OnrightPraiseBtnClick(); });
    block.Bind(*this, /*ignoreFlyAnim=*/true);
    // Borrowed before RefreshUIS, because DressSide puts the looks on these figures.
    m_left.Borrow(ui::RefObject(*this, "leftMakeuptool"), UIName());
    m_right.Borrow(ui::RefObject(*this, "rightMakeuptool"), UIName());
    RefreshUIS();
    // A lookup starts only for an absent or differently typed parameter, not for a list passed in
    // empty. The panel has been drawn once by then and is drawn again when the reply arrives.
    if (param == nullptr) {
        LookUpPair();
    }
}

void UISuitGamesVotePanel::LookUpPair() {
    SuitGamesCtrl* ctrl = ContestController();
    ISuitGamesServer* server = ctrl != nullptr ? ctrl->Server() : nullptr;
    if (server == nullptr || server->IsOffline()) {
        return;
    }
    platform::ObjectRef<UISuitGamesVotePanel> self = this;
    LookUpPartners(kPraiseType, [self](const pb::GetMatchContestPartnerReply& reply) {
        UISuitGamesVotePanel* panel = self.Get();
        // A reply that arrives once a vote has begun is dropped: it would change the pair under
        // the running reveal and overwrite nextDatas.
        if (panel == nullptr || panel->curRoundPraised) {
            return;
        }
        panel->op.datas.assign(reply.partners().begin(), reply.partners().end());
        panel->nextDatas = panel->op.datas;
        panel->RefreshUIS();
    });
}

void UISuitGamesVotePanel::OnClose() {
    // The figures go back before the base class does its own closing.
    m_left.Return();
    m_right.Return();
    UIBase::OnClose();
}

void UISuitGamesVotePanel::Update() {
    block.Tick(static_cast<float>(GetTime().DeltaTime()));
}

// The players come before the praise status, which takes its scores from leftPlayerData and
// rightPlayerData. The round change in PlayVoteAnima does not come through here, because its pair
// is in nextDatas and not in op.datas.
void UISuitGamesVotePanel::RefreshUIS() {
    block.RefreshTheme();
    block.RefreshClaimTimes();
    RefreshVotePlayers(op.datas);
    RefreshPraiseStatus(false, false);
    StartRoutine(LogShown());
}

platform::Routine UISuitGamesVotePanel::LogShown() {
    // A frame later, once laid out: where the buttons are, for the scripts that tap by the log.
    co_await platform::NextFrame{};
    // A button that is missing, or hidden itself or through a parent, is logged as "off screen"
    // instead of a position.
    const auto at = [this](std::string_view name) {
        const platform::GameObject* shown = ui::RefObject(*this, name);
        return shown != nullptr && shown->IsActiveInHierarchy() ? platform::ui::WindowPosition(*shown)
                                                                : std::string("off screen");
    };
    SuitGamesCtrl* ctrl = ContestController();
    platform::log::Info(
        "[UI] contest vote shown: left {}, right {}, tickets {}, votes {}/{}, leftPraiseBtn {}, rightPraiseBtn {}, "
        "claimBtn {}, closeBtn {}",
        leftPlayerData && leftPlayerData->has_base() ? leftPlayerData->base().userid() : std::string("none"),
        rightPlayerData && rightPlayerData->has_base() ? rightPlayerData->base().userid() : std::string("none"),
        ctrl != nullptr ? ctrl->Tickets() : 0, ctrl != nullptr ? ctrl->VoteTimes() : 0, block.perReward,
        at("leftPraiseBtn"), at("rightPraiseBtn"), at("claimBtn"), at("closeBtn"));
    ORVEL_GCC12_SUBOBJECT_LINKAGE_BEGIN
}
ORVEL_WARNINGS_END

void UISuitGamesVotePanel::DressSide(VoteSide side, const pb::PackRankData& entry) {
    const bool left = side == VoteSide::Left;
    // Hides the former entry's count until RefreshPraiseStatus has written the new one and decided
    // whether it may show.
    SetShown(ui::RefObject(*this, Ref(side, "PraiseNum")), false);
    (left ? leftPlayerData : rightPlayerData) = entry;
    // The look travels as text in the entry's otherdata and is parsed into the list of numbers the
    // figure is dressed with.
    const std::vector<int32_t> look = liveops::makeup_battle::ParseLookText(entry.otherdata());
    liveops::makeup_battle::DressFigure((left ? m_left : m_right).Tool(), look);
    // An entry without base data gets an empty name, so the former player's name does not remain.
    platform::ui::SetPlainName(GetUIRef<platform::ui::Text>(Ref(side, "Name")),
                               entry.has_base() ? entry.base().name() : std::string());
}

// A short list dresses only the sides it covers: one entry changes the left figure, and an empty
// list leaves the pair on show.
void UISuitGamesVotePanel::RefreshVotePlayers(const std::vector<pb::PackRankData>& list) {
    if (!list.empty()) {
        DressSide(VoteSide::Left, list[0]);
    }
    if (list.size() >= 2) {
        DressSide(VoteSide::Right, list[1]);
    }
}

// Draws both sides for either state of the round; left matters only when praised is true. Callers
// set praise first, since it decides whether the counts appear: after a vote for the right side it
// is 1 and the counts show, while at -1 they stay hidden.
void UISuitGamesVotePanel::RefreshPraiseStatus(bool praised, bool left) {
    for (const VoteSide side : {VoteSide::Left, VoteSide::Right}) {
        SetShown(ui::RefObject(*this, Ref(side, "NoPraise")), true);
        SetShown(ui::RefObject(*this, Ref(side, "Praise")), false);
    }
    const VoteSide voted = !praised ? VoteSide::None : (left ? VoteSide::Left : VoteSide::Right);
    // A missing entry, or one without base data, enters the comparison with a score of 0.
    const int32_t leftScore = leftPlayerData && leftPlayerData->has_base() ? leftPlayerData->base().score() : 0;
    const int32_t rightScore = rightPlayerData && rightPlayerData->has_base() ? rightPlayerData->base().score() : 0;
    const VoteReveal reveal = RevealVote(leftScore, rightScore, voted);
    const bool countsShown = praise >= 0;
    for (const VoteSide side : {VoteSide::Left, VoteSide::Right}) {
        const bool present = side == VoteSide::Left ? leftPlayerData.has_value() : rightPlayerData.has_value();
        if (!present) {
            continue;
        }
        if (auto* count = GetUIRef<platform::ui::Text>(Ref(side, "PraiseNum"))) {
            count->SetText(
                platform::l10n::Format("{0}", side == VoteSide::Left ? reveal.leftCount : reveal.rightCount));
            count->GetGameObject()->SetActive(countsShown);
        }
        // The mark follows reveal.lead, and stays hidden on both sides while no vote is being
        // shown.
        SetShown(ui::RefObject(*this, Ref(side, "youPraised")), praised && reveal.lead == side);
    }
}

void UISuitGamesVotePanel::Vote(VoteSide side) {
    SuitGamesCtrl* ctrl = ContestController();
    if (ctrl == nullptr || VotePromptIfOffline(*ctrl)) {
        return;
    }
    const std::optional<pb::PackRankData>& entry = side == VoteSide::Left ? leftPlayerData : rightPlayerData;
    // Without an entry there is nobody to vote for, and a set lock means that a request or its
    // reveal is still running.
    if (!entry || curRoundPraised) {
        return;
    }
    if (ctrl->Tickets() == 0) {
        VoteShowTip(*ctrl, schema::protocol::kContestNoTicketsTip);
        return;
    }
    // Locked before the request leaves, so a second click on either button sends nothing. The lock
    // is released by a transport error, by a failed reply or, after a success, at the end of
    // PlayVoteAnima.
    curRoundPraised = true;
    platform::ObjectRef<UISuitGamesVotePanel> self = this;
    const bool left = side == VoteSide::Left;
    ctrl->Server()->Vote(
        entry->has_base() ? entry->base().userid() : std::string(), kPraiseType,
        [self](const std::string& error) {
            platform::log::Warning("GetMatchContestPraiseRequest  error :{}", error);
            if (UISuitGamesVotePanel* panel = self.Get()) {
                panel->curRoundPraised = false;
            }
        },
        [self, left](const pb::MatchContestPraiseReply& reply) {
            SuitGamesCtrl* contest = ContestController();
            UISuitGamesVotePanel* panel = self.Get();
            if (!schema::protocol::ReplySucceeded(reply)) {
                if (panel != nullptr) {
                    panel->curRoundPraised = false;
                }
                if (contest != nullptr && contest->Services().showErrCode) {
                    contest->Services().showErrCode(schema::protocol::ReplyCode(reply).value_or(-1));
                }
                return;
            }
            // The vote counted on the server: the record is taken even when the panel has gone.
            if (panel != nullptr) {
                // The next pair is only stored here, as the voted pair stays on show during the
                // reveal. praise is set before PlayVoteAnima starts because RefreshPraiseStatus
                // needs it to show the counts.
                panel->nextDatas.assign(reply.partners().begin(), reply.partners().end());
                panel->praise = left ? 0 : 1;
            }
            if (contest != nullptr) {
                contest->TryUpdateRedData();
            }
            if (panel != nullptr) {
                platform::log::Info("[UI] contest vote: voted {}", left ? "left" : "right");
                panel->StartRoutine(panel->PlayVoteAnima(left));
            }
            if (contest != nullptr && reply.has_matchcontest()) {
                contest->UpdateMatchContestData(&reply.matchcontest());
            }
            // Comes last so that the reward block is redrawn after the controller has taken the
            // new contest record.
            if (panel != nullptr) {
                panel->RefreshClaimTimes();
            }
        });
}

// Plays one round's ending in three waits: bubble and counts appear at once, the results after
// kRevealSeconds, the change animations kResultSeconds later, and the next pair kChangeSeconds
// after that.
platform::Routine UISuitGamesVotePanel::PlayVoteAnima(bool left) {
    const VoteSide voted = left ? VoteSide::Left : VoteSide::Right;
    // Clears both sides first, so nothing left over from an earlier round shows beside the new
    // bubble.
    for (const VoteSide side : {VoteSide::Left, VoteSide::Right}) {
        SetShown(ui::RefObject(*this, Ref(side, "LikeBubble")), false);
        SetShown(ui::RefObject(*this, Ref(side, "Result")), false);
    }
    SetShown(ui::RefObject(*this, Ref(voted, "LikeBubble")), true);
    RefreshPraiseStatus(true, left);
    co_await platform::Seconds{kRevealSeconds};
    SetShown(ui::RefObject(*this, "leftResult"), true);
    SetShown(ui::RefObject(*this, "rightResult"), true);
    co_await platform::Seconds{kResultSeconds};
    SetShown(ui::RefObject(*this, "leftResult"), false);
    SetShown(ui::RefObject(*this, "rightResult"), false);
    if (auto* anima = GetUIRef<platform::ui::Animator>("leftPlayerAnima")) {
        anima->Play("PlayerMakeUpTool_change");
    }
    if (auto* anima = GetUIRef<platform::ui::Animator>("rightPlayerAnima")) {
        anima->Play("OpponentMakeUpTool_change");
    }
    co_await platform::Seconds{kChangeSeconds};
    // The pair is swapped only after the change animations have had their time. DressSide also
    // replaces the stored entries, so the next vote goes to the new players.
    RefreshVotePlayers(nextDatas);
    // Back to -1 before the status is refreshed, or the new pair's counts would show before the
    // player has voted.
    praise = -1;
    SetShown(ui::RefObject(*this, "leftLikeBubble"), false);
    SetShown(ui::RefObject(*this, "rightLikeBubble"), false);
    RefreshPraiseStatus(false, false);
    // Unlocked only once the new pair is in place, so a click during the reveal cannot send a
    // second vote for the former pair.
    curRoundPraised = false;
    StartRoutine(LogShown());
}

void UISuitGamesVotePanel::OninfoBtnClick() {
    if (ui::UIManager* ui = Manager()) {
        ui->Open(UISuitGamesVoteInfoPanel::kUIName, {});
    }
}

void UISuitGamesVotePanel::OncloseBtnClick() {
    if (ui::UICanvasData* canvas = ui::UICanvasData::Instance()) {
        canvas->EnableUIBlur();
    }
    // Outside the condition, so a missing canvas does not keep the panel open.
    Close();
}

void UISuitGamesVoteInfoPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UISuitGamesVoteInfoPanel>(std::string(kClassName), "UIBase");
}

void UISuitGamesVoteInfoPanel::OnOpen() {
    UIBase::OnOpen();
    BindButton("closeBtn", [this] { Close(); });
}

} // namespace orvel::social::contest
