#include "liveops/makeup_battle/MakeUpBattleComposition.h"

#include "liveops/makeup_battle/tiles/ActivityPveMakeUpItem.h"
#include "liveops/makeup_battle/tiles/ActivityPveMakeUpTypeItem.h"
#include "liveops/makeup_battle/tiles/ActivityPveShopSubTypeItem.h"
#include "liveops/makeup_battle/tiles/LivestreamScoreView.h"
#include "liveops/makeup_battle/tiles/PVPScoreViewWidget.h"

namespace orvel::liveops::makeup_battle {

void RegisterMakeUpBattleTypes() {
    static const bool registered = [] {
        // the main panel and its rows

        // the match screen and the result and opening pages

        // the tiles, the shop and the suit picker
        ActivityPveMakeUpItem::RegisterType();
        ActivityPveMakeUpTypeItem::RegisterType();
        ActivityPveShopSubTypeItem::RegisterType();
        LivestreamScoreView::RegisterType();
        PVPScoreViewWidget::RegisterType();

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
