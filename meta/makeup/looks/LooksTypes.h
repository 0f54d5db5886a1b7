#pragma once
// Registers the looks' prefab components (MakeUpTool, MakeUpLoader, CaptureTool) once; safe to call again.

namespace orvel::meta::makeup::looks {

void RegisterLooksTypes();

} // namespace orvel::meta::makeup::looks
