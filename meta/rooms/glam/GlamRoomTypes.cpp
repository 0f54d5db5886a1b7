/*
 * Registers the room's panels and widgets with the component registry, once however often it is
 * called.
 */
#include "meta/rooms/glam/GlamRoomTypes.h"

#include "meta/rooms/glam/GlamRoomCustomizeSuit.h"
#include "meta/rooms/glam/GlamRoomMakeUpItem.h"
#include "meta/rooms/glam/GlamRoomScrollView.h"
#include "meta/rooms/glam/GlamRoomTab.h"
#include "meta/rooms/glam/GlamroomInfoPanel.h"
#include "meta/rooms/glam/UIGlamRoom.h"
#include "meta/rooms/glam/UIGlamRoomSubTypeView.h"

namespace orvel::meta::rooms::glam {

void RegisterGlamRoomTypes() {
    // The initialiser of a function-local static runs on the first call only, so later calls
    // return without registering the types again.
    static const bool registered = [] {
        UIGlamRoom::RegisterType();
        GlamroomInfoPanel::RegisterType();
        GlamRoomMakeUpItem::RegisterType();
        UIGlamRoomSubTypeView::RegisterType();
        GlamRoomTab::RegisterType();
        GlamRoomCustomizeSuit::RegisterType();
        GlamRoomScrollView::RegisterType();
        return true;
    }();
    (void)registered;
}

} // namespace orvel::meta::rooms::glam
