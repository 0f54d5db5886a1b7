#include "ui/level/giftpack/Match3TryPayGiftPack.h"

namespace orvel::ui::level {

bool Match3TryPayGiftPack::IsValid() const {
    return OnCheckVersionMatch() && !AnyBought(Scope::ThisPack, false) && OnCheckPopNumCondition() &&
           OnCheckGiftPackCondition();
}

} // namespace orvel::ui::level
