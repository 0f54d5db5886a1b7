#pragma once
// Registers the level panels' component types, so that their prefabs can name them. Once at start-up
// (repeated calls do nothing), after the UI framework's types.
//
//   orvel::ui::level::RegisterLevelPanelTypes();

namespace orvel::ui::level {

void RegisterLevelPanelTypes();

} // namespace orvel::ui::level
