/*
 * Makes the blur components known to prefabs by calling each class's own RegisterType in turn.
 */
#include "ui/framework/blur/BlurTypes.h"

#include "ui/framework/blur/BlurImage.h"
#include "ui/framework/blur/BlurSource.h"
#include "ui/framework/blur/BlurSpriteRenderer.h"

namespace orvel::ui {

void RegisterBlurTypes() {
    BlurSource::RegisterType();
    BlurImage::RegisterType();
    BlurSpriteRenderer::RegisterType();
}

} // namespace orvel::ui
