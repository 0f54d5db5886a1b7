#include "ui/level/giftpack/Match3TypeTryPayGiftPack.h"

namespace orvel::ui::level {

bool Match3TypeTryPayGiftPack::IsValid() const {
    return OnCheckVersionMatch() && !AnyBought(Scope::SameBuyType, false) && OnCheckPopNumCondition() &&
           OnCheckGiftPackCondition();
}

} // namespace orvel::ui::level
