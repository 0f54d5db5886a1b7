#pragma once
// Registers the layout and material effect components (UIProgressBar, ColorGradient, UIMaterialProperties,
// UIMaterialProperties_Universal, MaxSizeFitter, BackgroundAdaptiveComponent) so prefabs can name them.
// RegisterFrameworkTypes calls it.

namespace orvel::ui {

void RegisterEffectTypes();

} // namespace orvel::ui
