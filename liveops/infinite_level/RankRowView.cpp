/*
 * Fills one leaderboard row from a rank entry. Bind must come first, as Show writes through the
 * references looked up there. Show compares user ids to find out whether the row is the player's
 * and hands the answer back to the caller.
 */
#include "liveops/infinite_level/RankRowView.h"

#include "platform/ui/widgets/Text.h"
#include "platform/ui/widgets/PlainText.h"
#include "player/PlayerData.h"
#include "profile/widgets/UIUserCardBtnTrigger.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIWidget.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/framework/loaders/AvatarLoader.h"
#include "ui/framework/seams/UIServices.h"

#include <limits>
#include <string>

namespace orvel::liveops::infinite_level {

void RankRowView::Bind(ui::UIWidget& row) {
    BgSelf = row.GetUIRef<platform::GameObject>("BgSelf");
    TogBg[0] = row.GetUIRef<platform::GameObject>("TogBg1");
    TogBg[1] = row.GetUIRef<platform::GameObject>("TogBg2");
    TogBg[2] = row.GetUIRef<platform::GameObject>("TogBg3");
    RankText = row.GetUIRef<platform::ui::Text>("RankText");
    AvatarLoader = row.GetUIRef<ui::AvatarLoader>("AvatarLoader");
    UserName = row.GetUIRef<platform::ui::Text>("UserName");
    Score = row.GetUIRef<platform::ui::Text>("Score");
    UserCardTrigger = row.GetUIRef<profile::widgets::UIUserCardBtnTrigger>("UserCardTrigger");
    avatarFrame = ui::RefObject(row, "avatarFrame");
}

bool RankRowView::Show(int32_t rankIndex, const ::pb::PackRankData& rankData, bool ownAvatar) {
    // The largest int32_t stands for no place and gives the dash.
    ui::SetText(RankText, rankIndex == std::numeric_limits<int32_t>::max() ? "-" : std::to_string(rankIndex));
    for (int i = 0; i < 3; ++i) {
        // Place 2 turns on TogBg[1] and turns the others off. Place 4 or no place turns off all
        // three, so a row used again keeps no old podium mark.
        ui::SetActive(TogBg[i], rankIndex == i + 1);
    }
    player::PlayerData* player = ui::UIServices::Player();
    const bool self = player != nullptr && rankData.base().userid() == player->UserId();
    ui::SetActive(BgSelf, self);
    ui::SetText(Score, std::to_string(rankData.base().score()));
    platform::ui::SetPlainName(UserName, rankData.base().name());
    if (ui::AvatarLoader* avatar = AvatarLoader.Get()) {
        // self is true only with a player present, which is what allows the dereference below.
        if (self && ownAvatar) {
            avatar->Load(*player);
        } else {
            avatar->Load(rankData);
        }
    }
    return self;
}

} // namespace orvel::liveops::infinite_level
