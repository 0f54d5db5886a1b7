/*
 * Runs the registration of five effect components in turn; it has to happen before a prefab that
 * names one of these types is loaded.
 */
#include "ui/framework/effects/EffectTypes.h"

#include "ui/framework/effects/BackgroundAdaptiveComponent.h"
#include "ui/framework/effects/ColorGradient.h"
#include "ui/framework/effects/MaxSizeFitter.h"
#include "ui/framework/effects/UIMaterialProperties.h"
#include "ui/framework/effects/UIProgressBar.h"

namespace orvel::ui {

void RegisterEffectTypes() {
    UIProgressBar::RegisterType();
    ColorGradient::RegisterType();
    UIMaterialProperties::RegisterType();
    MaxSizeFitter::RegisterType();
    BackgroundAdaptiveComponent::RegisterType();
}

} // namespace orvel::ui
