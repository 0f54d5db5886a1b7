#include "app/startup/StartupTypes.h"

#include "app/startup/UIKxLogin.h"
#include "app/startup/UIPlayerDataChoice.h"
#include "meta/makeup/bubble/BubbleTypes.h"
#include "meta/makeup/looks/LooksTypes.h"
#include "meta/makeup/steps/StepsTypes.h"
#include "meta/rooms/RoomTypes.h"
#include "meta/rooms/limited/LimitedRoomComposition.h"
#include "meta/rooms/limited/UIKxLimitedRoomShop.h"
#include "meta/story/StoryTypes.h"
#include "meta/story/plot/PlotTypes.h"
#include "meta/story/taskmap/TaskMapTypes.h"
#include "meta/story/tutorial/TutorialTypes.h"
#include "shop/ShopServices.h"
#include "shop/battlepass/panels/BattlepassPanels.h"

namespace orvel::app {

void RegisterStartupTypes() {
    static const bool registered = [] {
        UIKxLogin::RegisterType();
        UIPlayerDataChoice::RegisterType();
        meta::story::RegisterStoryTypes();
        meta::story::plot::RegisterPlotTypes();
        meta::story::taskmap::RegisterTaskMapTypes();
        meta::story::tutorial::RegisterTutorialTypes();
        meta::makeup::looks::RegisterLooksTypes();
        meta::makeup::steps::RegisterStepsTypes();
        meta::rooms::limited::RegisterLimitedRoomTypes();
        meta::rooms::limited::UIKxLimitedRoomShop::RegisterType();
        meta::makeup::bubble::RegisterBubbleTypes();
        meta::rooms::RegisterRoomTypes(); // the room title panel
        shop::RegisterShopTypes();
        shop::battlepass::RegisterBattlepassPanelTypes();
        return true;
    }();
    (void)registered;
}

} // namespace orvel::app
