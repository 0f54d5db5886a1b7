#include "liveops/makeup_battle/MakeUpBattleComposition.h"

namespace orvel::liveops::makeup_battle {

void RegisterMakeUpBattleTypes() {
    static const bool registered = [] {
        // the main panel and its rows

        // the match screen and the result and opening pages

        // the tiles, the shop and the suit picker

        return true;
    }();
    (void)registered;
}

MakeUpBattleComposition::MakeUpBattleComposition(MakeUpBattleCompositionOptions options)
    : m_options(std::move(options)) {
    RegisterMakeUpBattleTypes();
}

MakeUpBattleComposition::~MakeUpBattleComposition() = default;

} // namespace orvel::liveops::makeup_battle
