/*
 * Leaves the whole validity test to the inherited IsValidKind.
 */
#include "ui/level/giftpack/Match3NormalPayGiftPack.h"

namespace orvel::ui::level {

bool Match3NormalPayGiftPack::IsValid() const {
    return IsValidKind();
}

} // namespace orvel::ui::level
