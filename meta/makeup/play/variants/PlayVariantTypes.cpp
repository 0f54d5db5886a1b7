/*
 * Registers the base play types and then the two variant panels; the function-local static runs
 * this once, so repeated calls to RegisterPlayVariantTypes do nothing more.
 */
#include "meta/makeup/play/variants/PlayVariantTypes.h"

#include "meta/makeup/play/PlayTypes.h"
#include "meta/makeup/play/variants/UIKxMetaLimitMakeUpPlay.h"
#include "meta/makeup/play/variants/UIKxMetaMakeUpOnePlay.h"

namespace orvel::meta::makeup::play::variants {

void RegisterPlayVariantTypes() {
    static const bool registered = [] {
        RegisterPlayTypes();
        UIKxMetaMakeUpOnePlay::RegisterType();
        UIKxMetaLimitMakeUpPlay::RegisterType();
        return true;
    }();
    (void)registered;
}

} // namespace orvel::meta::makeup::play::variants
