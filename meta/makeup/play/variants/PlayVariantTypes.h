#pragma once
// The prefab components of the make-up chain's variants (the single-episode and the limited panels).

namespace orvel::meta::makeup::play::variants {

void RegisterPlayVariantTypes();

} // namespace orvel::meta::makeup::play::variants
