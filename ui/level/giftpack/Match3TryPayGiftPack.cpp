/*
 * Validity is decided entirely by the inherited IsValidKind, without further conditions.
 */
#include "ui/level/giftpack/Match3TryPayGiftPack.h"

namespace orvel::ui::level {

bool Match3TryPayGiftPack::IsValid() const {
    return IsValidKind();
}

} // namespace orvel::ui::level
