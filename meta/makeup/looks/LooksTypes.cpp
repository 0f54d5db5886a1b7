/*
 * Registers the three prefab components from the initialiser of a function-local static, which the
 * language runs once, so later calls do nothing.
 */
#include "meta/makeup/looks/LooksTypes.h"

#include "meta/makeup/looks/CaptureTool.h"
#include "meta/makeup/looks/MakeUpLoader.h"
#include "meta/makeup/looks/MakeUpTool.h"

namespace orvel::meta::makeup::looks {

void RegisterLooksTypes() {
    static const bool registered = [] {
        MakeUpTool::RegisterType();
        MakeUpLoader::RegisterType();
        CaptureTool::RegisterType();
        return true;
    }();
    (void)registered;
}

} // namespace orvel::meta::makeup::looks
