#pragma once
// The common part of the events' leaderboard rows (the infinite level's board, the lightning rush's race):
// the place ("-" for a player off the board), the podium backgrounds of places 1 to 3, the player's own
// row mark, the name as written (rich text off), the score and the avatar.
//
//   m_View.Bind(*this);                          // in the row's InitUIRefs
//   m_View.Show(rank, row, /*ownAvatar*/ true);  // the player's own row shows her own avatar
//
// Main thread only.

#include "platform/core/GameObject.h"
#include "platform/core/ObjectRef.h"

#include "PBRanklist.pb.h"

#include <cstdint>

namespace orvel::platform::ui {
class Text;
}
namespace orvel::ui {
class AvatarLoader;
class UIWidget;
} // namespace orvel::ui
namespace orvel::profile::widgets {
class UIUserCardBtnTrigger;
}

namespace orvel::liveops::infinite_level {

struct RankRowView {
    // Binds "BgSelf", "TogBg1".."TogBg3", "RankText", "AvatarLoader", "UserName", "Score", the head's card
    // trigger "UserCardTrigger" and the head "avatarFrame" (the object whose child "avatarFrame" draws the
    // grade frame).
    void Bind(ui::UIWidget& row);
    // Fills the row; true when it is the player's own.
    bool Show(int32_t rankIndex, const ::pb::PackRankData& rankData, bool ownAvatar);

    platform::ObjectRef<platform::GameObject> BgSelf;
    platform::ObjectRef<platform::GameObject> TogBg[3];
    platform::ObjectRef<platform::ui::Text> RankText;
    platform::ObjectRef<ui::AvatarLoader> AvatarLoader;
    platform::ObjectRef<platform::ui::Text> UserName;
    platform::ObjectRef<platform::ui::Text> Score;
    platform::ObjectRef<profile::widgets::UIUserCardBtnTrigger> UserCardTrigger;
    platform::ObjectRef<platform::GameObject> avatarFrame;
};

} // namespace orvel::liveops::infinite_level
