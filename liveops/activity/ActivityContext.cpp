/*
 * Resolves the optional server and screen seams to do-nothing defaults, so callers need no null
 * checks, and carries out reward claims. The member claim passes its raw screens pointer on to the
 * free function, which grants first and shows the pop-up second.
 */
#include "liveops/activity/ActivityContext.h"

#include "player/Grants.h"
#include "player/PlayerData.h"

namespace orvel::liveops::activity {

IActivityServer& ActivityContext::Server() const {
    static IActivityServer none;
    return server != nullptr ? *server : none;
}

IActivityScreens& ActivityContext::Screens() const {
    static IActivityScreens none;
    return screens != nullptr ? *screens : none;
}

int64_t ActivityContext::ServerNowUnix() const {
    return player.SeverTimeNow();
}

void ActivityContext::ClaimReward(std::span<const std::pair<int32_t, int32_t>> rewards, player::EItemReason reason,
                                  std::string_view titleKey, const std::function<void()>& mark) const {
    activity::ClaimReward(player, screens, rewards, reason, titleKey, mark);
}

void ClaimReward(player::PlayerData& player, IActivityScreens* screens,
                 std::span<const std::pair<int32_t, int32_t>> rewards, player::EItemReason reason,
                 std::string_view titleKey, const std::function<void()>& mark) {
    player::Grants(player).Claim(rewards, reason, mark);
    // An empty list still goes through Claim with its `mark`; only the pop-up is skipped.
    if (screens != nullptr && !rewards.empty()) {
        screens->ShowReward(rewards, titleKey);
    }
}

int64_t SecondsToEnd(const ActivityContext& context, const ::pb::ActivityEntry* entry) {
    // With an end of 1000 and a server clock of 1060 this gives -60.
    return entry != nullptr ? entry->etime() - context.ServerNowUnix() : 0;
}

} // namespace orvel::liveops::activity
