#pragma once
// Registers the UI framework's component and animator behaviour types, so that prefabs and controllers can
// name them. Once at start-up (repeated calls do nothing), before the first panel is built.
//
//   orvel::ui::RegisterFrameworkTypes();

namespace orvel::ui {

void RegisterFrameworkTypes();

} // namespace orvel::ui
