/*
 * Runs the type registration of the start-up screens and of the story, make-up, room, shop,
 * live-ops and social modules, in one fixed sequence. A function-local static guards the sequence,
 * so the first call does the work and later calls return at once. A new prefab type needs its
 * registration added to this sequence, after whatever it depends on.
 */
#include "app/startup/StartupTypes.h"

#include "app/startup/UIKxLogin.h"
#include "app/startup/UIPlayerDataChoice.h"
#include "liveops/LiveOpsComposition.h"
#include "meta/main_screen/MainScreenTypes.h"
#include "meta/makeup/bubble/BubbleTypes.h"
#include "meta/makeup/looks/LooksTypes.h"
#include "meta/makeup/play/PlayTypes.h"
#include "meta/makeup/play/variants/PlayVariantTypes.h"
#include "meta/makeup/steps/StepsTypes.h"
#include "meta/makeup/suits/SuitsTypes.h"
#include "meta/rooms/RoomTypes.h"
#include "meta/rooms/glam/GlamRoomTypes.h"
#include "meta/rooms/glam/selfie/UIGlamRoomSelfie.h"
#include "meta/rooms/limited/LimitedRoomComposition.h"
#include "meta/rooms/limited/UIKxLimitedRoomShop.h"
#include "meta/story/plot/PlotTypes.h"
#include "meta/story/taskmap/TaskMapTypes.h"
#include "meta/story/tutorial/TutorialTypes.h"
#include "shop/ShopServices.h"
#include "shop/accumulate/AccumulateChargeComposition.h"
#include "shop/battlepass/panels/BattlepassPanels.h"
#include "shop/birthday/BirthdayGiftComposition.h"
#include "shop/endless/EndlessGiftComposition.h"
#include "shop/giftpack/UILadderGiftPackBGWidget.h"
#include "shop/makeupgift/MakeUpGiftComposition.h"
#include "shop/themepack/ThemePackComposition.h"
#include "shop/totalpass/TotalPassComposition.h"
#include "social/SocialComposition.h"

namespace orvel::app {

void RegisterStartupTypes() {
    // The language runs this initializer once, even when several threads make the first call
    // together; the others wait until it ends. If a registration throws, the static stays
    // uninitialized and the next call starts again from the top. No registration may call
    // RegisterStartupTypes itself, because re-entering the initialization of a static is undefined
    // behaviour.
    static const bool registered = [] {
        UIKxLogin::RegisterType();
        UIPlayerDataChoice::RegisterType();
        meta::story::RegisterMainScreenTypes();
        meta::story::plot::RegisterPlotTypes();
        meta::story::taskmap::RegisterTaskMapTypes();
        meta::story::tutorial::RegisterTutorialTypes();
        meta::makeup::looks::RegisterLooksTypes();
        meta::makeup::steps::RegisterStepsTypes();
        meta::rooms::glam::RegisterGlamRoomTypes();
        meta::rooms::limited::RegisterLimitedRoomTypes();
        meta::rooms::limited::UIKxLimitedRoomShop::RegisterType();
        meta::makeup::bubble::RegisterBubbleTypes();
        // The steps are registered five calls earlier and the bubbles directly before, so moving
        // either below this line breaks the required order.
        meta::makeup::play::RegisterPlayTypes(); // the make-up chain panels, after the steps and bubbles
        meta::rooms::RegisterRoomTypes();        // the room title panel
        shop::RegisterShopTypes();
        shop::birthday::RegisterBirthdayGiftTypes();
        shop::endless::RegisterEndlessGiftTypes();
        shop::totalpass::RegisterTotalPassTypes();
        shop::giftpack::RegisterGiftPackTypes();
        shop::accumulate::RegisterAccumulateChargeTypes();
        meta::makeup::suits::RegisterSuitsTypes();
        meta::rooms::glam::selfie::UIGlamRoomSelfie::RegisterType();
        shop::makeupgift::MakeUpGiftComposition::RegisterTypes();
        meta::makeup::play::variants::RegisterPlayVariantTypes();
        shop::themepack::RegisterThemePackTypes();
        shop::battlepass::RegisterBattlepassPanelTypes();
        liveops::LiveOpsComposition::RegisterTypes();
        social::SocialComposition::RegisterTypes();
        // The value carries no result; it only gives the static something to be initialized with.
        return true;
    }();
    (void)registered;
}

} // namespace orvel::app
