// Registers the platform's own component types and their prefab properties (see ComponentRegistry.h), family by
// family (builtin/).

#include "platform/ui/prefab/builtin/BuiltinProperties.h"

namespace orvel::platform::ui {

void RegisterBuiltinComponents() {
    builtin::RegisterSceneComponents();
    builtin::RegisterWidgetComponents();
    builtin::RegisterLayoutComponents();
    builtin::RegisterRendererComponents();
    builtin::RegisterAnimationComponents();
}

} // namespace orvel::platform::ui
