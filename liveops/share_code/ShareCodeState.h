#pragma once
// The share codes: the player's own code (a phrase of words the server draws), its stage rewards for the
// friends who activated it, and friends' codes the player activates. Everything lives on the server; the
// player state keeps the copy of the last replies (PlayerData::ShareActivityData). ShareCodeState sends the
// five requests and applies their replies; ShareInfoPollTimer paces the share-data poll.
//
//   ShareCodeState share({.player = p, .configs = c, .server = &server, .screens = &screens});
//   share.UpdateActivityData();                         // the poll (ShareActivityControler every 300 s)
//   share.GenerateCode([](std::string words) { ... });  // the roll panel's draw: the candidate as words
//   share.ActivateFriendCode(typed, [](bool ok) { ... });
//   share.TakeStageReward(stageId, [](bool ok) { ... });
//
// A reply with a CommonReply code above 0 is a refusal: one log line and, where the feature has one, a toast;
// nothing changes. A transport failure ends the request silently. The two gifts (a friend's code activated,
// a stage taken) are journalled before their request and granted by the accepted reply, whether or not the
// state is still there; one whose reply never came is settled by the next share record (the code listed as
// activated, the stage marked taken: granted once). Main thread only.

#include "liveops/activity/ActivitySeams.h"
#include "platform/core/LifetimeToken.h"
#include "platform/core/Task.h"
#include "player/JournalledTake.h"

#include "PBActivitySharedToken.pb.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace orvel::player {
class PlayerData;
}
namespace orvel::shell {
class ConfigManager;
}

namespace orvel::liveops::share_code {

using activity::OnError;
using activity::OnReply;

// The share-code operations of the game server. Without a server nothing is sent.
class IShareCodeServer {
public:
    virtual ~IShareCodeServer() = default;
    virtual void GetSharedTokenData(OnReply<::pb::GetSharedTokenInfoReply> onReply, OnError onError) {}
    virtual void GenSharedToken(OnReply<::pb::GenSharedTokenReply> onReply, OnError onError) {}
    virtual void ConfirmSharedToken(std::string token, OnReply<::pb::ConfirmSharedTokenReply> onReply,
                                    OnError onError) {}
    // The two takes' tasks end with their exchange (invalid where there is none).
    virtual platform::Task<bool> ActivitySharedToken(std::string token, OnReply<::pb::ActiveSharedTokenReply> onReply,
                                                     OnError onError) {
        return {};
    }
    virtual platform::Task<bool> TakeSharedToken(int32_t index, std::string token,
                                                 OnReply<::pb::TakenShardTokenRewardReply> onReply, OnError onError) {
        return {};
    }
    // No session or no network: the presses prompt and nothing is sent.
    virtual bool IsOffline() const { return false; }
};

struct ShareCodeContext {
    player::PlayerData& player;
    shell::ConfigManager& configs;
    IShareCodeServer* server = nullptr;
    activity::IActivityScreens* screens = nullptr;
};

// Time between two share-data polls; the first poll is due at once.
class ShareInfoPollTimer {
public:
    static constexpr double kPollSeconds = 300.0;
    // Adds the frame's time; true when a poll is due (before the frame's time is added, as the poll runs
    // first on the frame that reaches the interval).
    bool Tick(double deltaSeconds) {
        const bool due = m_timer >= kPollSeconds;
        if (due) {
            m_timer = 0.0;
        }
        m_timer += deltaSeconds;
        return due;
    }

private:
    double m_timer = kPollSeconds;
};

class ShareCodeState {
public:
    explicit ShareCodeState(ShareCodeContext context);
    ~ShareCodeState();
    ShareCodeState(const ShareCodeState&) = delete;
    ShareCodeState& operator=(const ShareCodeState&) = delete;

    // Offline: the offline prompt, and true (the press then sends nothing).
    bool PromptIfOffline();

    // "brindle/getsharedtokendata": the player's record replaces the copy. `done` (optional) gets whether
    // it was accepted. Offline nothing is sent and nothing prompts (the poll asks it too).
    void UpdateActivityData(std::function<void(bool ok)> done = {});
    // The four presses below prompt offline and send nothing.
    // "brindle/gensharedtoken": `done` gets the candidate as words (possibly empty); a refusal shows
    // "shared_token_infoerr" and does not call `done`.
    void GenerateCode(std::function<void(std::string words)> done);
    // "brindle/confirmsharedtoken" with the words: the copy's code becomes them. An empty code is not sent.
    void ConfirmCode(std::string words, std::function<void(bool ok)> done);
    // "brindle/activitysharedtoken" with a friend's code as typed: an empty or already activated code shows
    // "activity_friendshare_active_activeRepeat" and is not sent; an accepted one grants the activation gift.
    // Without a server, or with this code's request out, nothing is sent.
    void ActivateFriendCode(std::string typed, std::function<void(bool ok)> done);
    // "brindle/takesharedtoken": without an own code "share_activity_gencode_tip"; an accepted claim grants
    // the stage's gift and takes the reply's claimed stages.
    void TakeStageReward(int32_t stageId, std::function<void(bool ok)> done);
    // Puts a code into the clipboard with "confirm_token_info_success"; without a code nothing is copied and
    // "share_activity_gencode_tip" is shown. True when copied.
    bool CopyCode(std::string_view code);

    // The player's own code; empty until one is confirmed.
    const std::string& OwnCode() const;

private:
    // The reply's code is a refusal: the log line and the toast (none when empty).
    bool Refused(const ::pb::CommonReply& reply, std::string_view request, std::string_view toast) const;
    player::TakeRewards GiftItems(int32_t giftId) const;
    player::TakeRewards StageItems(int32_t stageId) const;
    void ShowGranted(const player::TakeRewards& granted) const;
    // One of the two gifts' takes: its screen's part (the granted gift shown, `done`) while the state lives.
    void RunShareTake(player::TakeRoad road, const player::TakeCopy& copy, const player::SendTake& send,
                      std::function<void(bool ok)> done);
    // Journalled gifts whose reply never came, against the server's share record.
    void SettleJournal(const ::pb::ActivitySharedToken& record);

    ShareCodeContext m_context;
    platform::LifetimeToken m_lifetime;
};

} // namespace orvel::liveops::share_code
