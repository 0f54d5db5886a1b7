#pragma once
// The suit cards of the make-up token shop over the recycled list: it holds the cards' data, binds each
// card as it scrolls in, keeps the range in view and the selected card of its context.
//
//   view->UpdateData(cards);
//   view->JumpTo(target, PveShopScrollView::Alignment::Middle);   // selects and scrolls
//   view->CurrentShopSuitItemClickBtn();                          // presses the selected card's button
//
// Registered in prefabs as "PveShopScrollView" (scroller, cellPrefab, cellSize). Main thread only.

#include "liveops/makeup_battle/shop/PVEShopSuitItem.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "ui/level/rank/Match3StartPlayerRankScrollView.h"

#include <string_view>
#include <vector>

namespace orvel::platform::ui {
class RecycledListView;
}

namespace orvel::liveops::makeup_battle {

class PveShopScrollView : public platform::Component {
public:
    using Alignment = ui::level::Match3StartPlayerRankScrollView::Alignment;
    static constexpr std::string_view kClassName = "PveShopScrollView";
    static void RegisterType();
    static float GetAlignment(Alignment alignment);

    void UpdateData(std::vector<PVEShopSuitItem::SuitItemData> items);
    void JumpTo(int index, Alignment alignment);
    void UpdateSelection(int index);
    void CurrentShopSuitItemClickBtn();
    float PaddingBottom() const;
    void SetPaddingBottom(float padding);
    const std::vector<PVEShopSuitItem::SuitItemData>& Items() const { return m_items; }

    int firstIndex = 0;
    int lastIndex = 0;
    PVEShopSuitItem::Context context;

    platform::ObjectRef<platform::ui::RecycledListView> scroller;
    platform::ObjectRef<platform::GameObject> cellPrefab;
    float cellSize = 100.0f;

protected:
    void Start() override;
    void Update() override;

private:
    void Bind();

    std::vector<PVEShopSuitItem::SuitItemData> m_items;
    bool m_bound = false;
};

} // namespace orvel::liveops::makeup_battle
