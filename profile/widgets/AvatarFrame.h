#pragma once
// The frame around a head that shows the shown player's grade in the ranked make-up battle, picked from the
// player's challenge stars by the rows of PBRankPVPRank (ascending MinStar): the last row whose MinStar is at
// most the score. Drawn as the sprite "RankPVP/" + the row's Frame on a child "avatarFrame" of the head.
//
//   AvatarFrame::LoadRankChallengeAvatarFrame(user.pvestagescores(), headObject);
//
// While the battle is closed or locked for the player nothing changes (a frame shown before stays); a score
// that matches no row hides the frame. Main thread only.

#include "PBKxActivityRankPVP.pb.h"

#include <cstdint>
#include <string>

namespace orvel::platform {
class GameObject;
}

namespace orvel::profile::widgets {

class AvatarFrame {
public:
    static constexpr std::string_view kChildName = "avatarFrame";
    static constexpr std::string_view kSpriteFolder = "RankPVP/";

    // The frame name of a score; empty when no row matches.
    static std::string FrameOf(const ::Orvel::Match3::Config::PBRankPVPRank& rows, int32_t score);
    static void LoadRankChallengeAvatarFrame(int32_t score, platform::GameObject* head);
};

} // namespace orvel::profile::widgets
