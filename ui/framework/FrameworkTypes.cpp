#include "ui/framework/FrameworkTypes.h"

#include "ui/framework/UIBase.h"
#include "ui/framework/UIStateMachineBehaviour.h"
#include "ui/framework/UIWidget.h"
#include "ui/framework/ViewComponents.h"
#include "ui/framework/blur/BlurTypes.h"
#include "ui/framework/effects/EffectTypes.h"

namespace orvel::ui {

void RegisterFrameworkTypes() {
    static const bool registered = [] {
        UIWidget::RegisterType();
        UIBase::RegisterType();
        UIStateMachineBehaviour::RegisterType();
        RegisterViewComponents();
        RegisterBlurTypes();
        RegisterEffectTypes();
        return true;
    }();
    (void)registered;
}

} // namespace orvel::ui
