#pragma once
// Registers the shared components of panels (fly effects, counters, red dots, animation components,
// tooltips, item cells and small components) for prefabs and copies. Called by RegisterViewComponents.

namespace orvel::ui {

void RegisterSharedComponents();

} // namespace orvel::ui
