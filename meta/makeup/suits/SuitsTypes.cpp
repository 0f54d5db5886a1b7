/*
 * Puts the prefab types of the suit, share, money and pet panels into the component registry
 * through one guarded call.
 */
#include "meta/makeup/suits/SuitsTypes.h"

#include "meta/makeup/suits/MakeUpMoneyPanels.h"
#include "meta/makeup/suits/PetPlayToolItem.h"
#include "meta/makeup/suits/PetSkillInfoPanel.h"
#include "meta/makeup/suits/SuitCardWidget.h"
#include "meta/makeup/suits/SuitDetailPanel.h"
#include "meta/makeup/suits/SuitPieceItem.h"
#include "meta/makeup/suits/UIPetRenamePanel.h"
#include "meta/makeup/suits/UIRewardShare.h"
#include "meta/makeup/suits/UISuitDetailPanel.h"

namespace orvel::meta::makeup::suits {

void RegisterSuitsTypes() {
    // The initializer of a function static runs on the first call only, which is what keeps the
    // list from being registered twice. The bool carries no other meaning; the cast to void below
    // keeps it from counting as unused.
    static const bool registered = [] {
        SuitPieceItem::RegisterType();
        SuitDetailPanel::RegisterType();
        UISuitDetailPanel::RegisterType();
        SuitCardWidget::RegisterType();
        UIRewardShare::RegisterType();
        MakeupMoneyNotEnoughPanel::RegisterType();
        UIMatch3MakeUpMoneyPanel::RegisterType();
        UIPetRenamePanel::RegisterType();
        PetSkillInfoPanel::RegisterType();
        PetPlayToolItem::RegisterType();
        return true;
    }();
    (void)registered;
}

} // namespace orvel::meta::makeup::suits
