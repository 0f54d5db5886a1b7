/*
 * Builds the story chain panel's body with the OneChain() options and registers it for prefabs
 * under its own class name; playing is left to the base class.
 */
#include "meta/makeup/play/variants/UIKxMetaMakeUpOnePlay.h"

#include "meta/makeup/play/variants/VariantTables.h"
#include "platform/ui/prefab/ComponentRegistry.h"

namespace orvel::meta::makeup::play::variants {

UIKxMetaMakeUpOnePlay::UIKxMetaMakeUpOnePlay() : UIKxMetaMakeUpPlay(OneChain()) {}

void UIKxMetaMakeUpOnePlay::RegisterType() {
    // The sounds are the chain panel's fields, inherited.
    platform::ui::ComponentRegistry::Register<UIKxMetaMakeUpOnePlay>(std::string(kClassName), "UIKxMetaMakeUpPlay");
}

} // namespace orvel::meta::makeup::play::variants
