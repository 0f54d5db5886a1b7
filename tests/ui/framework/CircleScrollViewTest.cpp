// The recycling grid: columns and item counts from the view's size, cell layout, visibility at the
// viewport's edges, recycling through the pool while the content moves, and the endless wrap-around.

#include "platform/core/Log.h"
#include "platform/ui/UITestSupport.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "ui/framework/FrameworkTypes.h"
#include "ui/framework/views/UICircleScrollView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <vector>

namespace orvel::test {
namespace {

using platform::GameObject;
using platform::ui::Rect;
using platform::ui::RectTransform;
using platform::ui::ScrollRect;
using platform::ui::Vector2;
using ::testing::ElementsAre;

// Counts what the view asks of it.
class RollItem : public ui::CircleRollItem<int> {
public:
    void Refresh(int _data) override {
        CircleRollItem::Refresh(_data);
        ++refreshes;
    }
    void Reset() override {
        data = -1;
        ++resets;
    }
    int refreshes = 0;
    int resets = 0;
};

class RollView : public ui::UICircleScrollView<int> {};

struct GridShape {
    Vector2 view{320, 500};
    float itemWidth = 100;
    float itemHeight = 100;
    float spaceX = 10;
    float spaceY = 10;
};

class CircleScrollViewTest : public UITest {
protected:
    CircleScrollViewTest() {
        static const bool registered = [] {
            ui::RegisterFrameworkTypes();
            platform::ui::ComponentRegistry::Register<RollItem>("TestRollItem", "CircleRollItem");
            return true;
        }();
        (void)registered;
        m_canvas = MakeCanvas();
    }

    // A scroll view of `shape` with an inactive item template in its content; the view wakes last, once its
    // fields are set, as a prefab builds it.
    RollView* Build(const GridShape& shape = {}) {
        GameObject* object = MakeRect(m_canvas, "Grid" + std::to_string(++m_built), shape.view);
        object->SetActive(false);
        m_scroll = object->AddComponent<ScrollRect>();
        m_scroll->SetMovementType(ScrollRect::MovementType::Unrestricted);
        m_content = MakeRect(object, "Content", shape.view)->GetComponent<RectTransform>();
        m_scroll->SetContent(m_content);
        GameObject* item = MakeRect(m_content->GetGameObject(), "Item", {shape.itemWidth, shape.itemHeight});
        item->GetComponent<RectTransform>()->SetAnchors({0, 1}, {0, 1});
        item->GetComponent<RectTransform>()->SetPivot({0, 1});
        item->SetActive(false);
        auto* itemComponent = item->AddComponent<RollItem>();
        m_template = itemComponent;
        m_view = object->AddComponent<RollView>();
        m_view->ItemWidth = shape.itemWidth;
        m_view->ItemHeight = shape.itemHeight;
        m_view->SpaceX = shape.spaceX;
        m_view->SpaceY = shape.spaceY;
        m_view->ItemPrefab = itemComponent;
        object->SetActive(true);
        return m_view;
    }

    static std::shared_ptr<const std::vector<int>> Entries(int count) {
        auto entries = std::make_shared<std::vector<int>>(static_cast<size_t>(count));
        std::iota(entries->begin(), entries->end(), 100); // entry i is 100 + i
        return entries;
    }

    // Moves the content (as a ticker or a finger does) and lets the scroll view report it.
    void MoveTo(float y) {
        m_content->SetAnchoredPosition({0, y});
        m_engine.RunFrame();
    }

    std::vector<int> LiveIndexes() const {
        std::vector<int> out;
        for (const ui::CircleRollItemBase* item : m_view->LiveItems()) {
            out.push_back(item->Index);
        }
        return out;
    }
    // The cells below `limit` that overlap the viewport now, by their rectangles.
    std::vector<int> VisibleCells(int limit) const {
        std::vector<int> out;
        for (int i = 0; i < limit; ++i) {
            if (m_view->Visible(m_view->GetGridRect(i))) {
                out.push_back(i);
            }
        }
        return out;
    }
    // Every item the view made (the template left out).
    std::vector<RollItem*> AllItems() const {
        std::vector<RollItem*> items = m_content->GetGameObject()->GetComponentsInChildren<RollItem>(true);
        std::erase(items, m_template);
        return items;
    }

    GameObject* m_canvas = nullptr;
    ScrollRect* m_scroll = nullptr;
    RectTransform* m_content = nullptr;
    RollView* m_view = nullptr;
    RollItem* m_template = nullptr;
    int m_built = 0;
};

TEST_F(CircleScrollViewTest, ColumnsAndItemCountsFollowTheViewSize) {
    struct Case {
        const char* what;
        GridShape shape;
        int columns;
        int visibleCount;
    };
    const Case cases[] = {
        {"three columns exactly", {{320, 500}}, 3, 15},
        {"3.9 columns keep three", {{419, 500}}, 3, 15},
        {"ten columns", {{1090, 500}}, 10, 50},
        // ceil(570) / 110 = 5.18: six rows of items.
        {"a taller view", {{320, 560}}, 3, 18},
        {"one row high: two rows of items", {{320, 100}}, 3, 6},
        {"narrower than one item: still one column", {{90, 500}}, 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RollView* view = Build(c.shape);
        view->SetData(Entries(100));
        EXPECT_EQ(view->ColNum, c.columns);
        EXPECT_EQ(view->VisibleCount, c.visibleCount);
        EXPECT_EQ(view->LiveItems().size(), static_cast<size_t>(c.visibleCount));
        EXPECT_EQ(view->RowNum, (100 + c.columns - 1) / c.columns);
    }
}

TEST_F(CircleScrollViewTest, CellsAreLaidOutFromTheTopLeftCornerRowByRow) {
    Build();
    m_view->SetData(Entries(20));
    EXPECT_THAT(LiveIndexes(), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14));
    EXPECT_EQ(m_content->GetPivot(), (Vector2{0, 1}));
    EXPECT_EQ(m_content->GetAnchorMin(), (Vector2{0, 1}));
    EXPECT_EQ(m_content->GetAnchorMax(), (Vector2{0, 1}));
    EXPECT_EQ(m_content->GetAnchoredPosition(), (Vector2{0, 0}));
    // Seven rows: 7 x 100 + 6 x 10.
    EXPECT_EQ(m_content->GetSizeDelta(), (Vector2{320, 760}));
    for (const ui::CircleRollItemBase* base : m_view->LiveItems()) {
        const auto* item = static_cast<const RollItem*>(base);
        const int i = item->Index;
        EXPECT_EQ(item->data, 100 + i);
        EXPECT_TRUE(item->GetGameObject()->IsActiveSelf());
        EXPECT_EQ(item->GetGameObject()->GetComponent<RectTransform>()->GetAnchoredPosition(),
                  (Vector2{110.0f * static_cast<float>(i % 3), -110.0f * static_cast<float>(i / 3)}))
            << "cell " << i;
    }
    // Less data than the view holds: the content is still the view's size.
    m_view->SetData(Entries(2));
    EXPECT_EQ(m_content->GetSizeDelta(), (Vector2{320, 500}));
}

TEST_F(CircleScrollViewTest, ACellOnlyTouchingTheViewportEdgeIsNotVisible) {
    Build();
    m_view->SetData(Entries(60));
    struct Case {
        float contentY;
        int cell;
        bool visible;
    };
    const Case cases[] = {
        {0, 12, true},   // row 4: 440..540, half in
        {0, 15, false},  // row 5: 550..650
        {50, 15, false}, // row 5 now starts at 500: touches the bottom edge
        {51, 15, true},  // one unit further: overlaps
        {100, 0, false}, // row 0 now ends at 0: touches the top edge
        {99, 0, true},   //
        {100, 3, true},  // row 1: 10..110
        {0, 2, true},    // the third column ends at 320, the view's width
    };
    for (const Case& c : cases) {
        m_content->SetAnchoredPosition({0, c.contentY});
        const Rect cell = m_view->GetGridRect(c.cell);
        EXPECT_EQ(m_view->Visible(cell), c.visible) << "cell " << c.cell << " with the content at " << c.contentY;
    }
    m_content->SetAnchoredPosition({0, 50});
    EXPECT_EQ(m_view->GetGridRect(4), (Rect{110, 60, 100, 100}));
}

TEST_F(CircleScrollViewTest, ItemsThatLeaveTheViewportAreReusedForTheCellsComingIn) {
    Build({.view = {210, 500}}); // two columns
    m_view->SetData(Entries(40));
    EXPECT_THAT(LiveIndexes(), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9));
    // Down by 7 units a frame over ten rows, then back up: the live items are exactly the visible cells.
    float y = 0;
    for (int frame = 0; frame < 300; ++frame) {
        y += frame < 150 ? 7.0f : -7.0f;
        MoveTo(y);
        ASSERT_EQ(LiveIndexes(), VisibleCells(80)) << "content at " << y;
        for (const ui::CircleRollItemBase* base : m_view->LiveItems()) {
            const auto* item = static_cast<const RollItem*>(base);
            ASSERT_TRUE(item->GetGameObject()->IsActiveSelf());
            ASSERT_EQ(item->data, 100 + item->Index % 40);
        }
    }
    // Never more items than one viewport shows at most (six rows), and the ones that left were cleared.
    EXPECT_LE(m_view->CreatedCount(), 12);
    int resets = 0;
    int refreshes = 0;
    for (const RollItem* item : AllItems()) {
        resets += item->resets;
        refreshes += item->refreshes;
    }
    EXPECT_GT(resets, 0);
    EXPECT_GT(refreshes, m_view->CreatedCount()) << "items were bound again and again";
    for (const RollItem* item : AllItems()) {
        if (!item->GetGameObject()->IsActiveSelf()) {
            EXPECT_EQ(item->data, -1) << "a pooled item shows nothing";
        }
    }
}

TEST_F(CircleScrollViewTest, PastTheEndTheCellsWrapAroundToTheFirstEntriesAndTheContentGrows) {
    Build({.view = {100, 500}}); // one column
    m_view->SetData(Entries(5));
    ASSERT_EQ(m_view->ColNum, 1);
    const float startHeight = m_content->GetSizeDelta().y;
    EXPECT_EQ(startHeight, 540.0f);
    bool sawWrap = false;
    float y = 0;
    for (int frame = 0; frame < 400; ++frame) {
        y += 3.0f;
        MoveTo(y);
        ASSERT_FALSE(m_view->LiveItems().empty()) << "content at " << y;
        ASSERT_EQ(LiveIndexes(), VisibleCells(100)) << "content at " << y;
        ASSERT_GE(m_content->GetSizeDelta().y, y + 500.0f) << "the content ends above the viewport's bottom";
        for (const ui::CircleRollItemBase* base : m_view->LiveItems()) {
            const auto* item = static_cast<const RollItem*>(base);
            ASSERT_EQ(item->data, 100 + item->Index % 5) << "cell " << item->Index;
            sawWrap = sawWrap || (item->Index == 7 && item->data == 102);
        }
    }
    EXPECT_TRUE(sawWrap) << "cell 7 showed entry 2";
    EXPECT_GT(m_content->GetSizeDelta().y, 1200.0f);
    EXPECT_LE(m_view->CreatedCount(), 6);
}

TEST_F(CircleScrollViewTest, SettingTheSameDataAgainReturnsToTheTopAndRebindsTheFirstItems) {
    Build();
    const auto entries = Entries(30);
    m_view->SetData(entries);
    for (float y = 10; y <= 600; y += 10) {
        MoveTo(y);
    }
    ASSERT_NE(LiveIndexes().front(), 0);
    m_view->SetData(entries);
    EXPECT_EQ(m_content->GetAnchoredPosition(), (Vector2{0, 0}));
    EXPECT_EQ(m_content->GetSizeDelta(), (Vector2{320, 10 * 100 + 9 * 10}));
    const std::vector<ui::CircleRollItemBase*> live = m_view->LiveItems();
    ASSERT_GE(live.size(), 3u);
    for (size_t p = 0; p < live.size(); ++p) {
        EXPECT_EQ(live[p]->Index, static_cast<int>(p));
        EXPECT_EQ(static_cast<const RollItem*>(live[p])->data, 100 + static_cast<int>(p));
    }
    m_engine.RunFrame();
    EXPECT_EQ(LiveIndexes(), VisibleCells(60));
}

TEST_F(CircleScrollViewTest, EmptyOrShortDataShowsOnlyWhatEntriesGive) {
    Build();
    m_view->SetData(Entries(0));
    EXPECT_TRUE(m_view->LiveItems().empty());
    MoveTo(40);
    MoveTo(80);
    EXPECT_TRUE(m_view->LiveItems().empty()) << "nothing happens on movement without data";
    for (const RollItem* item : AllItems()) {
        EXPECT_EQ(item->refreshes, 0);
        EXPECT_FALSE(item->GetGameObject()->IsActiveSelf()) << "an item shows without an entry";
    }

    // Four entries in a view of fifteen cells: four items show them, the spares wait unbound in the pool.
    m_view->SetData(Entries(4));
    EXPECT_THAT(LiveIndexes(), ElementsAre(0, 1, 2, 3));
    int active = 0;
    for (const RollItem* item : AllItems()) {
        if (item->GetGameObject()->IsActiveSelf()) {
            ++active;
            EXPECT_GE(item->data, 100);
        }
    }
    EXPECT_EQ(active, 4);
    EXPECT_EQ(m_view->PoolCount(), m_view->CreatedCount() - 4);
}

TEST_F(CircleScrollViewTest, AViewWithoutAScrollRectLogsAndShowsNothing) {
    platform::log::Capture capture;
    GameObject* object = MakeRect(m_canvas, "Bare", {320, 500});
    auto* view = object->AddComponent<RollView>();
    view->SetData(Entries(10));
    EXPECT_TRUE(view->LiveItems().empty());
    EXPECT_EQ(capture.Count("has no ScrollRect"), 1u);
}

} // namespace
} // namespace orvel::test
