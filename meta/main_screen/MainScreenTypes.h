#pragma once
// Registers the prefab types of the main screen and the story panels ("UIMainBase", "UIKxMain"). Idempotent.

namespace orvel::meta::story {

void RegisterMainScreenTypes();

} // namespace orvel::meta::story
