/*
 * Fills the bound panel's reward widgets from the contest controller and drives the recovery
 * countdown and the claim. `Bind` comes first, because it supplies the panel that the widget
 * lookups go through. `RefreshClaimTimes` works out the wait until the next ticket, `Tick` counts
 * frame time against it, and the fetch at its end calls `RefreshClaimTimes` again, which starts
 * the next round. Replies can arrive after the panel is gone, so their callbacks test a reference
 * to the panel before they touch the block.
 */
#include "social/contest/vote/VoteRewardBlock.h"

#include "platform/core/Context.h"
#include "social/contest/ShowObject.h"
#include "social/contest/SuitGamesCtrl.h"
#include "social/contest/UISuitGamesPanels.h"

#include "liveops/activity/ActivitySeams.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/l10n/CompositeFormat.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "schema/config/ContestTables.h"
#include "schema/config/TableRandom.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/framework/tooltip/TooltipTrigger.h"

#include <random>

namespace orvel::social::contest {

namespace {

struct VoteRewardBlockSeam {
    schema::config::ITableRandom* random = nullptr;
};
VoteRewardBlockSeam& VoteRewardBlockState() {
    return platform::ContextSlot<VoteRewardBlockSeam>();
}

// The source set through `SetRandom` wins; otherwise one engine, seeded from std::random_device on
// first use, serves every later draw. `engine` has to be declared before `own`, which is
// constructed from it.
schema::config::ITableRandom& Random() {
    if (VoteRewardBlockState().random != nullptr) {
        return *VoteRewardBlockState().random;
    }
    static std::mt19937 engine{std::random_device{}()};
    static schema::config::Mt19937TableRandom own{engine};
    return own;
}

// A text of the "Match3" table with its "{0}", "{1}" filled: the UI's string tables first, then the player
// state's copy of the table, then `fallback`.
template <class... Args>
std::string Localize(SuitGamesCtrl& ctrl, std::string_view key, std::string_view fallback, const Args&... args) {
    const platform::ui::UISystem* ui = platform::ui::UISystem::Current();
    const platform::l10n::Localization* localization = ui != nullptr ? ui->GetLocalization() : nullptr;
    if (localization != nullptr && localization->FindEntry("Match3", key) != nullptr) {
        return localization->GetString("Match3", key, args...);
    }
    return platform::l10n::Format(ctrl.Player().GetLocalize(key, fallback), args...);
}

} // namespace

// Only the pointer is stored, so the source must stay alive until it is replaced or reset with
// null.
void VoteRewardBlock::SetRandom(schema::config::ITableRandom* random) {
    VoteRewardBlockState().random = random;
}

// A missing server counts as offline. The answer is true even when no prompt is installed, so
// callers stop on the result and not on whether something was shown.
bool VotePromptIfOffline(SuitGamesCtrl& ctrl) {
    ISuitGamesServer* server = ctrl.Server();
    if (server != nullptr && !server->IsOffline()) {
        return false;
    }
    if (ctrl.Services().promptOffline) {
        ctrl.Services().promptOffline(true, false);
    }
    return true;
}

void VoteShowTip(SuitGamesCtrl& ctrl, std::string_view key) {
    if (liveops::activity::IActivityScreens* screens = ctrl.Screens()) {
        screens->ShowTip(key);
    }
}

SuitGamesCtrl* VoteRewardBlock::Ctrl() const {
    return ContestController();
}

void VoteRewardBlock::Bind(ui::UIBase& panel, bool ignoreFlyAnim) {
    m_panel = &panel;
    // `m_alive` is what the asynchronous replies copy and test; `m_panel` serves the direct calls.
    m_alive = &panel;
    m_ignoreFlyAnim = ignoreFlyAnim;
    // Reset first, so that binding again without a season row does not keep the previous season's
    // number.
    perReward = kDefaultPerReward;
    if (SuitGamesCtrl* ctrl = Ctrl(); ctrl != nullptr && ctrl->makeupContestConfig != nullptr) {
        perReward = ctrl->makeupContestConfig->perreward();
    }
    panel.BindButton("claimBtn", [this] { OnclaimBtnClick(); });
    panel.BindButton("rewardBtn", [this] { OnrewardBtnClick(); });
}

void VoteRewardBlock::RefreshTheme() {
    SuitGamesCtrl* ctrl = Ctrl();
    auto* theme = m_panel != nullptr ? m_panel->GetUIRef<platform::ui::Text>("themeName") : nullptr;
    if (theme == nullptr || ctrl == nullptr) {
        return;
    }
    const cfg::MakeupContestConfigItem* season = ctrl->makeupContestConfig;
    // Without a season the text is emptied rather than left showing an earlier theme.
    theme->SetText(season != nullptr ? Localize(*ctrl, season->theme(), "") : std::string());
}

void VoteRewardBlock::RefreshClaimTimes() {
    timer = 0;
    accumulateTimer = 0;
    SuitGamesCtrl* ctrl = Ctrl();
    if (m_panel == nullptr || ctrl == nullptr) {
        return;
    }
    const int32_t voteTimes = ctrl->VoteTimes();
    const int32_t tickets = ctrl->Tickets();
    const cfg::MakeupContestConfigItem* season = ctrl->makeupContestConfig;
    const int32_t ticketNum = season != nullptr ? season->ticketnum() : 0;
    if (auto* claim = m_panel->GetUIRef<platform::ui::Text>("claimText")) {
        claim->SetText(Localize(*ctrl, "UI_SuitGamesVotePanel_RewardClaim", "{0}/{1}", voteTimes, perReward));
    }
    // With perReward 20, 19 votes show the grey button and 20 or more show the effect, so votes
    // beyond the threshold keep the claim ready.
    const bool ready = voteTimes >= perReward;
    SetShown(ui::RefObject(*m_panel, "grayBtn"), !ready);
    SetShown(ui::RefObject(*m_panel, "rewardFx"), ready);
    if (auto* times = m_panel->GetUIRef<platform::ui::Text>("timesInfo")) {
        times->SetText(Localize(*ctrl, "UI_MakeupCompetition_VotesLeft", "{0}/{1}", tickets, ticketNum));
    }
    isRecoverVoteTimes = tickets < ticketNum;
    auto* countdown = m_panel->GetUIRef<platform::ui::Text>("timerecoverTime");
    if (countdown != nullptr) {
        countdown->GetGameObject()->SetActive(isRecoverVoteTimes);
    }
    // At the ticket limit nothing recovers, so no fetch waits at the end of a countdown.
    needrecoverTime = 0;
    if (isRecoverVoteTimes) {
        // Seconds left on the server's clock: a last calculation at 1000, a recovery time of 600
        // and a current time of 1250 leave 350.
        needrecoverTime = ctrl->LastCaculateTime() + season->recovertime() - ctrl->SeverTimeNow();
        if (countdown != nullptr) {
            countdown->SetText(GetRecoverDownTime());
        }
    }
}

// Computed from the server time on every call, so the text does not drift with the frame timer.
// 350 seconds give "05:50"; minutes are not carried into hours, so 3725 seconds give "62:05".
std::string VoteRewardBlock::GetRecoverDownTime() const {
    SuitGamesCtrl* ctrl = Ctrl();
    if (ctrl == nullptr || ctrl->makeupContestConfig == nullptr) {
        return "00:00";
    }
    const int64_t remaining =
        ctrl->LastCaculateTime() + ctrl->makeupContestConfig->recovertime() - ctrl->SeverTimeNow();
    if (remaining < 1) {
        return "00:00";
    }
    return platform::l10n::Format("{0:D2}:{1:D2}", remaining / 60, remaining % 60);
}

void VoteRewardBlock::Tick(float deltaSeconds) {
    if (needrecoverTime < 1 || m_panel == nullptr) {
        return;
    }
    if (timer > 1.0f) {
        if (auto* countdown = m_panel->GetUIRef<platform::ui::Text>("timerecoverTime")) {
            countdown->SetText(GetRecoverDownTime());
        }
        // Subtracting a second instead of zeroing keeps the overshoot: 1.02 goes on from 0.02, so
        // the redraws do not slip later and later.
        timer -= 1.0f;
    }
    timer += deltaSeconds;
    accumulateTimer += deltaSeconds;
    if (accumulateTimer > static_cast<float>(needrecoverTime)) {
        // Cleared before the fetch goes out, so the next frames return at the top of `Tick` and do
        // not send it again while the reply is pending.
        needrecoverTime = 0;
        if (SuitGamesCtrl* ctrl = Ctrl()) {
            platform::ObjectRef<ui::UIBase> alive = m_alive;
            ctrl->GetActivityData([this, alive] {
                // The block is a member of its panel, so `this` may be used only once the panel is
                // known to exist.
                if (alive.Get() != nullptr) {
                    RefreshClaimTimes();
                }
            });
        }
    }
}

void VoteRewardBlock::OnclaimBtnClick() {
    SuitGamesCtrl* ctrl = Ctrl();
    if (ctrl == nullptr || VotePromptIfOffline(*ctrl)) {
        return;
    }
    if (claiming) {
        return;
    }
    // Checked against the controller's current count, not against the button's look, so a tap on a
    // greyed claim ends in a tip and no request.
    if (ctrl->VoteTimes() < perReward) {
        VoteShowTip(*ctrl, "Tooltips_VoteGetItem");
        return;
    }
    platform::ObjectRef<ui::UIBase> alive = m_alive;
    // The contest's controller draws, journals and grants; the block only follows the claim, which may end
    // before the call returns (a request never sent).
    claiming = true;
    const bool sent = ctrl->TakeVoteReward(Random(), [this, alive](bool) {
        // The outcome is ignored on purpose of the display: success and failure both release the
        // flag and redraw from the controller's values.
        if (alive.Get() != nullptr) {
            claiming = false;
            RefreshClaimTimes();
        }
    });
    // Covers a request that never went out; a flag left set would make every later tap on the
    // claim return early.
    if (!sent) {
        claiming = false;
    }
}

void VoteRewardBlock::OnrewardBtnClick() {
    SuitGamesCtrl* ctrl = Ctrl();
    if (ctrl == nullptr || ctrl->makeupContestConfig == nullptr || m_panel == nullptr) {
        return;
    }
    auto* tips = m_panel->GetUIRef<ui::TooltipTrigger>("toolTips");
    if (tips == nullptr) {
        return;
    }
    const cfg::MakeupContestConfigItem& season = *ctrl->makeupContestConfig;
    // Copied out of the season row because the tooltip is handed the lists by move and the shared
    // config must keep its own.
    std::vector<int> ids(season.votereward().begin(), season.votereward().end());
    std::vector<int> counts(season.voterewardnum().begin(), season.voterewardnum().end());
    tips->DisplayTooltip(std::move(ids), std::move(counts), ui::RefObject(*m_panel, "rewardDetailRoot"), 4, 247, 300, 4,
                         1.0f, Localize(*ctrl, "Tooltips_VoteGetItem", "Tooltips_VoteGetItem"));
}

} // namespace orvel::social::contest
