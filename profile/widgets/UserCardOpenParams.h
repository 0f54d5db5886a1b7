#pragma once
// What the player card opens with, under the card's panel name: the head triggers push it, the card reads
// it. A simulated rival's record wins over the user id; neither: the player's own card.
//
//   panels.Push(kUserCardPanelName, UserCardOpenParams{.userID = id});

#include "PBUser.pb.h"

#include <optional>
#include <string>
#include <string_view>

namespace orvel::profile::widgets {

inline constexpr std::string_view kUserCardPanelName = "UI_UserCard";

struct UserCardOpenParams {
    std::optional<::pb::SimpleUser> robot{};
    std::string userID{};
};

} // namespace orvel::profile::widgets
