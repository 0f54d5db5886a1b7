#include "ui/level/giftpack/Match3TypeNormalPayGiftPack.h"

namespace orvel::ui::level {

bool Match3TypeNormalPayGiftPack::IsValid() const {
    return OnCheckVersionMatch() && !AnyBought(Scope::SameBuyType, true) && OnCheckPopNumCondition() &&
           OnCheckGiftPackCD() && OnCheckGiftPackCondition();
}

} // namespace orvel::ui::level
