#pragma once
// Registers the framework's view, skeleton and touch-effect components (recycling and paged views, the
// skeleton players, the touch effects, the views demo panel) so that prefabs can name them. Part of
// RegisterFrameworkTypes; repeated calls register again (the registry replaces entries).

namespace orvel::ui {

void RegisterViewComponents();

} // namespace orvel::ui
