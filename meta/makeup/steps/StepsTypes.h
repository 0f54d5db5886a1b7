#pragma once
// Registers the make-up steps' components for prefabs: "MakeUpBase", "MakeUpDiy", "ScratchCard",
// "MakeUpTouchBoard" and "TaskMakeUpTool". Call once at start-up, after the platform's own types.

namespace orvel::meta::makeup::steps {

void RegisterStepsTypes();

} // namespace orvel::meta::makeup::steps
