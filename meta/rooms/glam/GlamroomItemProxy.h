#pragma once
// A placeholder slot in a wardrobe section: it takes a tile's place in the layout at once and makes the real
// tile (a copy of the template under it) only when first asked for, so a long section fills in over frames.
//
//   slot->CreatePrototype(tileTemplate);   // the slot takes the template's size
//   slot->SetItemData(row);
//   GlamRoomMakeUpItem* tile = slot->GetProxy();   // made on the first call, then reused
//
// Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

#include "PBItem.pb.h"

namespace orvel::platform::ui {
class CanvasGroup;
}

namespace orvel::meta::rooms::glam {

class GlamRoomMakeUpItem;

class GlamroomItemProxy : public platform::Component {
public:
    static constexpr float kFadeSeconds = 0.2f;

    void CreatePrototype(GlamRoomMakeUpItem* prototype);
    void SetItemData(const ::Orvel::Match3::Config::PBItem& row) { itemData = row; }
    GlamRoomMakeUpItem* GetProxy();
    // Alpha 0, then a fade in over 0.2 s.
    void FadeOut();
    // A tile exists and shows this slot's item.
    bool IsCacheValid() const;
    // The tile, or null while it has not been made.
    GlamRoomMakeUpItem* Tile() const { return proxyItem.Get(); }

    ::Orvel::Match3::Config::PBItem itemData;

private:
    platform::ObjectRef<GlamRoomMakeUpItem> proxyItem;
    platform::ObjectRef<GlamRoomMakeUpItem> _prototype;
    platform::ObjectRef<platform::ui::CanvasGroup> _canvasGroup;
};

} // namespace orvel::meta::rooms::glam
