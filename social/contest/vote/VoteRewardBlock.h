#pragma once
// The vote reward block of both vote panels: the theme, the ticket line, the recovery countdown, the reward
// list tooltip and the vote reward claim with its weighted draw. A panel owns one and forwards to it.
//
//   m_block.Bind(*this, /*ignoreFlyAnim=*/true);   // in OnOpen: perReward from the season row
//   m_block.RefreshClaimTimes();                   // after every reply that changed the contest record
//   m_block.Tick(deltaSeconds);                    // every frame: the countdown, and the fetch at its end
//   m_block.OnclaimBtnClick();                     // the claim button
//
// Contest values are read from the contest controller of the player state when used; without a controller
// the block shows nothing and sends nothing. The claim is the controller's (SuitGamesCtrl::TakeVoteReward:
// the pick drawn and journalled before the request, granted by the reply). One claim is in flight at a time.
// Main thread only.

#include "platform/core/ObjectRef.h"

#include <cstdint>
#include <string>

namespace orvel::schema::config {
class ITableRandom;
}
namespace orvel::ui {
class UIBase;
}

namespace orvel::social::contest {

class SuitGamesCtrl;

class VoteRewardBlock {
public:
    static constexpr int32_t kDefaultPerReward = 20;
    static constexpr const char* kRewardTitle = "MakeupCompetition_Tips6";

    // Where the draw takes its numbers; null: a source of the process seeded once from the clock.
    static void SetRandom(schema::config::ITableRandom* random);

    void Bind(ui::UIBase& panel, bool ignoreFlyAnim);
    void RefreshTheme();
    void RefreshClaimTimes();
    void Tick(float deltaSeconds);
    std::string GetRecoverDownTime() const;
    void OnclaimBtnClick();
    void OnrewardBtnClick();

    int32_t perReward = kDefaultPerReward;
    bool isRecoverVoteTimes = false;
    int64_t needrecoverTime = 0;
    float timer = 0;
    float accumulateTimer = 0;
    bool claiming = false;

private:
    SuitGamesCtrl* Ctrl() const;

    ui::UIBase* m_panel = nullptr;
    platform::ObjectRef<ui::UIBase> m_alive;
    bool m_ignoreFlyAnim = true;
};

// The offline prompt of the vote panels (network notice shown, opened not pushed); true when offline.
bool VotePromptIfOffline(SuitGamesCtrl& ctrl);
// A tip of the "Match3" table.
void VoteShowTip(SuitGamesCtrl& ctrl, std::string_view key);

} // namespace orvel::social::contest
