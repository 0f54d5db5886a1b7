/*
 * Adds no condition of its own to the inherited IsValidKind.
 */
#include "ui/level/giftpack/Match3TypeNormalPayGiftPack.h"

namespace orvel::ui::level {

bool Match3TypeNormalPayGiftPack::IsValid() const {
    return IsValidKind();
}

} // namespace orvel::ui::level
