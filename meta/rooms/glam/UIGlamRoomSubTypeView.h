#pragma once
// One section of the glam room's item list: the tiles of one sub type under a title. Slots reserve every
// tile's place at once; the tiles themselves are made and bound one per frame.
//
//   section->InitViewBinding(&look, onItemClick);
//   section->SetTitle(subType);
//   section->GenerateView(rows, tileTemplate);   // stops a fill still running
//   section->Display(showAll);                   // filters the slots, made or not
//
// Slots and tiles are kept and reused by position when the section is filled again. The section lays its shown
// slots out itself, so its height is right before any tile exists. Registered in prefabs as
// "UIGlamRoomSubTypeView" (title, viewRoot). Main thread only.

#include "meta/rooms/glam/GlamRoomMakeUpItem.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"
#include "platform/ui/layout/UIMath.h"

#include "PBItem.pb.h"

#include <cstdint>
#include <vector>

namespace orvel::platform::ui {
class Text;
}

namespace orvel::meta::rooms::glam {

class GlamRoomLook;
class GlamRoomTab;
class GlamroomItemProxy;

class UIGlamRoomSubTypeView : public platform::Component {
public:
    static constexpr std::string_view kClassName = "UIGlamRoomSubTypeView";

    static void RegisterType();

    void InitViewBinding(const GlamRoomLook* look, GlamRoomMakeUpItem::ClickCallback onItemClick,
                         std::function<void(const cfg::PBItem& item)> onAccess = {});
    void SetTitle(int32_t subType);
    void GenerateView(const std::vector<const cfg::PBItem*>& rows, GlamRoomMakeUpItem* prototype);
    void Display(bool all);
    platform::ui::Vector2 GetSize() const;
    // The fill routine is still making tiles.
    bool IsFilling() const;

    const std::vector<GlamroomItemProxy*>& activeProxy() const { return m_activeProxy; }
    GlamRoomTab* tabView = nullptr;

    platform::ObjectRef<platform::ui::Text> title;
    platform::ObjectRef<platform::GameObject> viewRoot;
    // The slots' grid: cells from the top left under the title, `columns` to a row.
    platform::ui::Vector2 cellSize{240, 290};
    platform::ui::Vector2 spacing{20, 20};
    int columns = 3;
    float titleHeight = 64.0f;

private:
    // Places the shown slots on the grid and sizes the section to hold them.
    void Layout();
    platform::Routine Fill(GlamRoomMakeUpItem* prototype);

    std::vector<platform::ObjectRef<GlamroomItemProxy>> _proxyPool;
    std::vector<GlamroomItemProxy*> m_activeProxy;
    const GlamRoomLook* m_look = nullptr;
    GlamRoomMakeUpItem::ClickCallback _itemClickCallBack;
    std::function<void(const cfg::PBItem& item)> m_onAccess;
    platform::RoutineHandle _displayCoroutine;
};

} // namespace orvel::meta::rooms::glam
