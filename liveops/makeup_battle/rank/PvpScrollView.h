#pragma once
// The battles' rank list over the recycled list beside it (RecycledListView, on the same object): one
// PVERankItem cell per row, copied from the list's cell template only while no spare cell is left. Every
// frame it keeps the range of rows in view: `firstIndex` (the first row whose top is in view) and
// `lastIndex` (the row just past the last one in view).
//
//   list->UpdateData(PvpScrollView::Numbered(reply.rankdata()));   // Index 1, 2, ... in reply order
//   if (rank - 1 >= list->firstIndex && rank - 1 < list->lastIndex) { ... }   // the row is in view
//
// The cells share a context: the player's own row leaves its crown there (the crown flight's target when
// the pinned own card is hidden). Registered in prefabs as "PvpScrollView" (cellSize). Main thread only.

#include "platform/core/ObjectRef.h"
#include "ui/framework/views/RecycledCellList.h"

#include "PBCommon.pb.h"
#include "PBRanklist.pb.h"

#include <google/protobuf/repeated_field.h>

#include <cstdint>

#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::ui {
class RecycledListView;
}

namespace orvel::liveops::makeup_battle {

// One rank list row: the server's row and its 1-based place in the list.
struct RankItemData {
    ::pb::PackRankData RankData;
    std::string AvatarPath = "default";
    int Index = 0;
};

// The rows in view, from the list's scroll offset along its axis, the padding before the first row, the
// extent of one row plus spacing and the viewport's length.
struct VisibleRows {
    int firstIndex = 0;
    int lastIndex = 0;
    bool operator==(const VisibleRows&) const = default;
};
VisibleRows VisibleRowsOf(float scrollOffset, float paddingStart, float cellInterval, float viewport);

class PvpScrollView : public ui::RecycledCellList {
public:
    static constexpr std::string_view kClassName = "PvpScrollView";

    struct Context {
        // The crown of the player's own row, while that row is bound.
        platform::ObjectRef<platform::GameObject> selfRankCrownPosition;
        // The battle whose place and reward table the rows show (its rank id); 0: the running battle's.
        int32_t rankId = 0;
    };

    static void RegisterType();
    static std::vector<RankItemData>
    Numbered(const google::protobuf::RepeatedPtrField<::pb::PackRankData>& rows);

    void UpdateData(std::vector<RankItemData> items);
    const std::vector<RankItemData>& Items() const { return m_Items; }
    Context& GetContext() { return m_Context; }
    int firstIndex = 0;
    int lastIndex = 0;

protected:
    void Update() override;
    void FillCell(platform::GameObject& cell, int index) override;

private:

    std::vector<RankItemData> m_Items;
    Context m_Context;
};

} // namespace orvel::liveops::makeup_battle
