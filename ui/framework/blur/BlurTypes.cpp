#include "ui/framework/blur/BlurTypes.h"

#include "ui/framework/blur/BlurImage.h"
#include "ui/framework/blur/BlurSource.h"

namespace orvel::ui {

void RegisterBlurTypes() {
    BlurSource::RegisterType();
    BlurImage::RegisterType();
}

} // namespace orvel::ui
