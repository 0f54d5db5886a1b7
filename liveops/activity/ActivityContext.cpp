#include "liveops/activity/ActivityContext.h"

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

int64_t SecondsToEnd(const ActivityContext& context, const ::pb::ActivityEntry* entry) {
    return entry != nullptr ? entry->etime() - context.ServerNowUnix() : 0;
}

} // namespace orvel::liveops::activity
