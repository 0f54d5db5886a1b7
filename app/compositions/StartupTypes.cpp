/*
 * Runs the start-up screens' and the subsystems' type registrations in a fixed order, once per
 * program run.
 */
#include "app/compositions/StartupTypes.h"

#include "app/startup/UIKxLogin.h"
#include "app/startup/UIPlayerDataChoice.h"
#include "liveops/LiveOpsComposition.h"
#include "meta/composition/MetaComposition.h"
#include "shop/ShopComposition.h"
#include "social/SocialComposition.h"

namespace orvel::app {

using meta::composition::MetaComposition;

void RegisterStartupTypes() {
    // A function-local static is initialised on the first call only, so later calls skip the whole
    // list. The lambda returns a value just to have something to initialise.
    static const bool registered = [] {
        UIKxLogin::RegisterType();
        UIPlayerDataChoice::RegisterType();
        MetaComposition::RegisterTypes();
        shop::ShopComposition::RegisterTypes();
        liveops::LiveOpsComposition::RegisterTypes();
        social::SocialComposition::RegisterTypes();
        return true;
    }();
    (void)registered;
}

} // namespace orvel::app
