#pragma once
// Registers the blur components (BlurSource, BlurImage, BlurSpriteRenderer) so prefabs can name them.
// RegisterFrameworkTypes calls it.

namespace orvel::ui {

void RegisterBlurTypes();

} // namespace orvel::ui
