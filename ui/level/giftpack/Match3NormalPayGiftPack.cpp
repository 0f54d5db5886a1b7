#include "ui/level/giftpack/Match3NormalPayGiftPack.h"

namespace orvel::ui::level {

bool Match3NormalPayGiftPack::IsValid() const {
    return OnCheckVersionMatch() && !AnyBought(Scope::ThisPack, true) && OnCheckPopNumCondition() &&
           OnCheckGiftPackCD() && OnCheckGiftPackCondition();
}

} // namespace orvel::ui::level
