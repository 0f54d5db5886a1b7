#pragma once
// Registers the framework's presentation components (recycling and paged views, the skeleton players, the
// touch effects, the number counters, the views demo panel) so that prefabs can name them. Part of
// RegisterFrameworkTypes; repeated calls register again (the registry replaces entries).

namespace orvel::ui {

void RegisterViewComponents();

} // namespace orvel::ui
