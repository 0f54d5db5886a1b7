/*
 * Puts the vote panels, guild-mate rows, list and shop components into the component registry with
 * one call, so prefabs can name them; a component added to these screens needs its own line here.
 */
#include "social/contest/vote/ContestPlayTypes.h"

#include "social/contest/shop/UISuitGamesShopBuyItem.h"
#include "social/contest/shop/UISuitGamesShopPanel.h"
#include "social/contest/vote/UISuitGamesVoteClubmatesPanel.h"
#include "social/contest/vote/UISuitGamesVotePanel.h"

namespace orvel::social::contest {

void RegisterContestPlayTypes() {
    UISuitGamesVotePanel::RegisterType();
    UISuitGamesVoteInfoPanel::RegisterType();
    UISuitGamesVoteClubmatesPanel::RegisterType();
    SuitGamesVoteClubmatesItem::RegisterType();
    SuitGamesScrollView::RegisterType();
    UISuitGamesShopPanel::RegisterType();
    UISuitGamesShopBuyItem::RegisterType();
}

} // namespace orvel::social::contest
