#pragma once
// Registers the prefab types of the main screen and the story panels ("UIMainBase", "UIKxMain"). Idempotent.

namespace orvel::meta::main_screen {

void RegisterMainScreenTypes();

} // namespace orvel::meta::main_screen
