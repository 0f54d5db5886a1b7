#pragma once
// The contest's pair vote: two entries side by side, each a dressed figure with its entrant's name; a tap on
// a side votes for it (one ticket). After the vote both counts show with the vote added, the leading side is
// marked, the figures turn and the next pair (sent with the vote's reply) comes in. The vote reward block
// (tickets, recovery countdown, reward list, claim) sits below. `UISuitGamesVoteInfoPanel` is its rules page.
//
//   ui.Push("UI_SuitGamesVotePanel", UISuitGamesVotePanel::OpenParam{.datas = reply.partners()});
//
// Opened without an OpenParam the panel asks the server for its first pair itself. One vote is in flight
// or shown at a time: taps during it are ignored; a failed vote reopens the turn with the same pair. A reply
// without a next pair leaves the pair in place. Registered in prefabs as "UISuitGamesVotePanel" (children
// bound by name in `m_UIRefs`). Main thread only.

#include "social/contest/SuitGamesRankData.h"
#include "social/contest/vote/VoteRewardBlock.h"
#include "social/contest/vote/VoteRules.h"
#include "ui/framework/UIBase.h"

#include "liveops/makeup_battle/looks/BattleLooks.h"
#include "platform/core/Routine.h"

#include "PBCommon.pb.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::social::contest {

class UISuitGamesVotePanel : public ui::UIBase {
public:
    // The lookup reply's Partners (shared with the main panel that opens it).
    using OpenParam = SuitGamesVoteOpenParam;
    static constexpr std::string_view kClassName = "UISuitGamesVotePanel";
    static constexpr std::string_view kUIName = "UI_SuitGamesVotePanel";
    static constexpr int32_t kPraiseType = 0;
    static constexpr float kRevealSeconds = 0.7f;
    static constexpr float kResultSeconds = 1.2f;
    static constexpr float kChangeSeconds = 0.7f;
    static void RegisterType();

    // --- operations ---
    void RefreshUIS();
    void RefreshClaimTimes() { block.RefreshClaimTimes(); }
    void RefreshVotePlayers(const std::vector<pb::PackRankData>& list);
    void RefreshPraiseStatus(bool praised, bool left);
    std::string GetRecoverDownTime() const { return block.GetRecoverDownTime(); }
    void OnleftPraiseBtnClick() { Vote(VoteSide::Left); }
    void OnrightPraiseBtnClick() { Vote(VoteSide::Right); }
    void OnClickLeftPlayer() { OnleftPraiseBtnClick(); }
    void OnClickRightPlayer() { OnrightPraiseBtnClick(); }
    platform::Routine PlayVoteAnima(bool left);
    void OnclaimBtnClick() { block.OnclaimBtnClick(); }
    void OnrewardBtnClick() { block.OnrewardBtnClick(); }
    void OninfoBtnClick();
    void OncloseBtnClick();

    // --- state ---
    OpenParam op;
    std::optional<pb::PackRankData> leftPlayerData, rightPlayerData;
    std::vector<pb::PackRankData> nextDatas;
    int32_t praise = -1;
    bool curRoundPraised = false;
    VoteRewardBlock block;
    meta::makeup::looks::MakeUpTool* LeftFigure() const { return m_left.Tool(); }
    meta::makeup::looks::MakeUpTool* RightFigure() const { return m_right.Tool(); }

protected:
    void OnOpen() override;
    void OnClose() override;
    void Update() override;

private:
    // Opened without a pair (by name, from the debug entries): the pair is asked for as the main panel does.
    void LookUpPair();
    platform::Routine LogShown();
    void Vote(VoteSide side);
    void DressSide(VoteSide side, const pb::PackRankData& entry);

    liveops::makeup_battle::BattleFigure m_left, m_right;
};

// The vote's rules page; its close button closes it.
class UISuitGamesVoteInfoPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UISuitGamesVoteInfoPanel";
    static constexpr std::string_view kUIName = "UI_SuitGamesVoteInfoPanel";
    static void RegisterType();

protected:
    void OnOpen() override;
};

} // namespace orvel::social::contest
