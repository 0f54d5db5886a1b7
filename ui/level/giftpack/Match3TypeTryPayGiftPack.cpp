/*
 * Answers IsValid with the inherited IsValidKind and nothing more.
 */
#include "ui/level/giftpack/Match3TypeTryPayGiftPack.h"

namespace orvel::ui::level {

bool Match3TypeTryPayGiftPack::IsValid() const {
    return IsValidKind();
}

} // namespace orvel::ui::level
