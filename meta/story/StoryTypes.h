#pragma once
// Registers the prefab types of the main screen and the story panels ("UIMainBase", "UIKxMain"). Idempotent.

namespace orvel::meta::story {

void RegisterStoryTypes();

} // namespace orvel::meta::story
