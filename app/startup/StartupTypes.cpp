#include "app/startup/StartupTypes.h"

#include "app/startup/MainScreenStandIn.h"
#include "app/startup/UIKxLogin.h"
#include "app/startup/UIPlayerDataChoice.h"

namespace orvel::app {

void RegisterStartupTypes() {
    static const bool registered = [] {
        UIKxLogin::RegisterType();
        UIPlayerDataChoice::RegisterType();
        MainScreenStandIn::RegisterType();
        return true;
    }();
    (void)registered;
}

} // namespace orvel::app
