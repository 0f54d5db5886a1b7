#include "UITestSupport.h"

#include "platform/ui/input/TestInput.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/MeshGraphic.h"
#include "platform/ui/widgets/RecycledListView.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "platform/ui/widgets/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace orvel::test {
namespace {

using platform::GameObject;
using namespace platform::ui;
using ::testing::ElementsAre;

// A 400 x 500 scroll view at the screen's centre (x 340..740, y 710..1210) with a masked viewport and a
// content rectangle, a cell template (an inactive child of the content) and a recycled list of 100 rows.
class ScrollListTest : public UITest {
protected:
    ScrollListTest() {
        GameObject* canvas = MakeCanvas();
        m_view = MakeRect(canvas, "Scroll", {400, 500});
        m_view->AddComponent<Image>()->SetColor(Color::Gray());
        m_scroll = m_view->AddComponent<ScrollRect>();
        m_scroll->SetHorizontal(false);
        GameObject* viewport = MakeRect(m_view, "Viewport", {0, 0});
        auto* vp = viewport->GetComponent<RectTransform>();
        vp->SetAnchors({0, 0}, {1, 1});
        viewport->AddComponent<RectMask2D>();
        m_content = MakeRect(viewport, "Content", {0, 0})->GetComponent<RectTransform>();
        m_scroll->SetViewport(vp);
        m_scroll->SetContent(m_content);

        GameObject* cell = MakeRect(m_content->GetGameObject(), "Cell", {400, 100});
        cell->AddComponent<Image>();
        MakeRect(cell, "Label", {300, 60})->AddComponent<Text>();
        cell->SetActive(false);

        m_list = m_view->AddComponent<RecycledListView>();
        m_list->SetCellTemplate(cell);
        m_list->SetCellSize(100);
        m_list->SetCellUpdater([this](GameObject& c, int index) {
            c.Find("Label")->GetComponent<Text>()->SetText("Row " + std::to_string(index));
            m_bound[index] = &c;
            ++m_binds;
        });
        m_list->SetTotalCount(100);
    }

    std::vector<int> VisibleIndices() const {
        std::vector<int> out;
        for (const auto& cell : m_list->GetVisibleCells()) {
            out.push_back(cell.index);
        }
        return out;
    }

    GameObject* m_view = nullptr;
    ScrollRect* m_scroll = nullptr;
    RectTransform* m_content = nullptr;
    RecycledListView* m_list = nullptr;
    std::map<int, GameObject*> m_bound;
    int m_binds = 0;
};

TEST_F(ScrollListTest, RecyclingListReusesItemsAsItScrolls) {
    EXPECT_FLOAT_EQ(m_content->GetSize().y, 10000.0f);
    EXPECT_THAT(VisibleIndices(), ElementsAre(0, 1, 2, 3, 4)) << "a cell touching the bottom edge is not shown";
    EXPECT_EQ(m_list->GetCreatedCellCount(), 5);
    GameObject* row0 = m_list->GetCellObject(0);
    EXPECT_EQ(row0->Find("Label")->GetComponent<Text>()->GetText(), "Row 0");
    EXPECT_FLOAT_EQ(row0->GetComponent<RectTransform>()->GetAnchoredPosition().y, 0.0f);

    m_list->SetScrollOffset(250);
    EXPECT_THAT(VisibleIndices(), ElementsAre(2, 3, 4, 5, 6, 7));
    EXPECT_EQ(m_list->GetCreatedCellCount(), 6) << "rows 0 and 1 went to the pool and came back as 6 and 5";
    EXPECT_EQ(m_list->GetCellObject(6), row0);
    EXPECT_EQ(row0->Find("Label")->GetComponent<Text>()->GetText(), "Row 6");
    EXPECT_FLOAT_EQ(row0->GetComponent<RectTransform>()->GetAnchoredPosition().y, -600.0f);

    // A long jump reuses everything; nothing new is made however far the list goes.
    m_list->JumpTo(60, 0.0f);
    EXPECT_THAT(VisibleIndices(), ElementsAre(60, 61, 62, 63, 64));
    m_list->JumpTo(99, 0.0f);
    EXPECT_THAT(VisibleIndices(), ElementsAre(95, 96, 97, 98, 99)) << "clamped to the end";
    EXPECT_EQ(m_list->GetCreatedCellCount(), 6);
    // Pooled cells are inactive; every shown cell is active and bound to its own row.
    std::set<GameObject*> shown;
    for (const auto& cell : m_list->GetVisibleCells()) {
        EXPECT_TRUE(cell.object->IsActiveSelf());
        EXPECT_EQ(m_bound[cell.index], cell.object.Get());
        shown.insert(cell.object.Get());
    }
    EXPECT_EQ(shown.size(), 5u);

    // Fewer rows than fit: the spare cells go back to the pool.
    m_list->SetTotalCount(3);
    m_list->SetScrollOffset(0);
    EXPECT_THAT(VisibleIndices(), ElementsAre(0, 1, 2));
    EXPECT_EQ(m_list->GetCreatedCellCount(), 6);
}

TEST_F(ScrollListTest, RowsOfTheirOwnHeightsAndKindsShowThoseInViewEachCopiedFromItsTemplate) {
    // Every `bigEvery`-th row is a tall one of its own template (with a badge), the rest short ones.
    GameObject* tall = MakeRect(m_content->GetGameObject(), "Tall", {400, 150});
    tall->AddComponent<Image>();
    MakeRect(tall, "Label", {300, 60})->AddComponent<Text>();
    MakeRect(tall, "Badge", {20, 20});
    tall->SetActive(false);
    GameObject* shortRow = m_list->GetCellTemplate();
    int bigEvery = 3;
    const auto big = [&](int index) { return index % bigEvery == 0; };
    const auto height = [&](int index) { return big(index) ? 150.0f : 60.0f; };
    m_list->SetSpacing(10);
    m_list->SetCellTemplateChooser([&](int index) { return big(index) ? tall : shortRow; });
    m_list->SetCellSizer(height);

    const auto check = [&](float offset) {
        SCOPED_TRACE(testing::Message() << "every " << bigEvery << ", offset " << offset);
        m_list->SetScrollOffset(offset);
        std::vector<int> expected;
        float start = 0.0f;
        for (int index = 0; index < 100; ++index) {
            if (start < m_list->GetScrollOffset() + 500.0f && start + height(index) > m_list->GetScrollOffset()) {
                expected.push_back(index);
            }
            start += height(index) + 10.0f;
        }
        EXPECT_FLOAT_EQ(m_content->GetSize().y, start - 10.0f);
        ASSERT_EQ(VisibleIndices(), expected);
        for (const auto& cell : m_list->GetVisibleCells()) {
            float top = 0.0f;
            for (int index = 0; index < cell.index; ++index) {
                top += height(index) + 10.0f;
            }
            const auto* rt = cell.object->GetComponent<RectTransform>();
            EXPECT_FLOAT_EQ(rt->GetAnchoredPosition().y, -top) << cell.index;
            EXPECT_FLOAT_EQ(rt->GetSize().y, height(cell.index)) << cell.index;
            EXPECT_EQ(cell.object->Find("Badge") != nullptr, big(cell.index)) << cell.index;
            EXPECT_TRUE(cell.object->IsActiveSelf());
            EXPECT_EQ(m_bound[cell.index], cell.object.Get());
        }
    };
    const float offsets[] = {0, 130, 155, 225, 1000, 3333, 100000}; // 155, 225: in the gap after a row
    for (const float offset : offsets) {
        check(offset);
    }
    // A second pass over the list makes nothing new.
    const int created = m_list->GetCreatedCellCount();
    for (const float offset : offsets) {
        check(offset);
    }
    EXPECT_EQ(m_list->GetCreatedCellCount(), created);

    // The rows change kind: the visible ones are copied from their new templates.
    bigEvery = 2;
    m_list->Refresh();
    for (const float offset : offsets) {
        check(offset);
    }

    // Jumping to a row puts its top at the viewport's top (clamped at the end).
    m_list->JumpTo(7, 0.0f);
    EXPECT_FLOAT_EQ(m_list->GetScrollOffset(), 4 * 160.0f + 3 * 70.0f);
    EXPECT_EQ(VisibleIndices().front(), 7);
}

TEST_F(ScrollListTest, JumpToPlacesTheCellAtTheAlignmentOfTheViewport) {
    struct Case {
        int index;
        float alignment;
        float offset;
    };
    const Case cases[] = {{10, 0.0f, 1000}, {10, 0.5f, 800}, {10, 1.0f, 600}, {0, 1.0f, 0}, {99, 0.0f, 9500}};
    for (const Case& c : cases) {
        m_list->JumpTo(c.index, c.alignment);
        EXPECT_FLOAT_EQ(m_list->GetScrollOffset(), c.offset) << c.index << " at " << c.alignment;
    }
}

TEST_F(ScrollListTest, DraggingTheScrollViewMovesTheContentAndTheListFollows) {
    TestInput& input = m_ui.GetTestInput();
    // Drag up by 300 px over several frames, then let go: the content follows the finger, keeps some speed,
    // and slows down.
    // The drag starts at the first position past the 10-pixel threshold and moves the content from there.
    input.PointerDown({540, 800});
    input.PointerMove({540, 820});
    m_engine.RunFrame();
    for (int i = 1; i <= 6; ++i) {
        input.PointerMove({540, 820.0f + 50.0f * static_cast<float>(i)});
        m_engine.RunFrame();
    }
    EXPECT_FLOAT_EQ(m_list->GetScrollOffset(), 300.0f);
    EXPECT_THAT(VisibleIndices(), ElementsAre(3, 4, 5, 6, 7));
    input.PointerUp({540, 1120});
    m_engine.RunFrame();
    const float released = m_list->GetScrollOffset();
    for (int i = 0; i < 10; ++i) {
        m_engine.RunFrame();
    }
    EXPECT_GT(m_list->GetScrollOffset(), released) << "inertia";
    EXPECT_LT(m_scroll->GetVelocity().y, 3000.0f);
    EXPECT_EQ(VisibleIndices().front(), static_cast<int>(m_list->GetScrollOffset() / 100.0f));

    // Pulled past the top, an elastic view springs back to its edge.
    m_scroll->StopMovement();
    m_list->SetScrollOffset(0);
    m_engine.RunFrame();
    input.PointerDown({540, 1000});
    input.PointerMove({540, 990});
    m_engine.RunFrame();
    input.PointerMove({540, 790});
    m_engine.RunFrame();
    EXPECT_LT(m_list->GetScrollOffset(), 0.0f);
    EXPECT_GT(m_list->GetScrollOffset(), -200.0f) << "a pull past the edge moves less than the finger";
    input.PointerUp({540, 800});
    for (int i = 0; i < 120; ++i) {
        m_engine.RunFrame();
    }
    EXPECT_NEAR(m_list->GetScrollOffset(), 0.0f, 0.5f);

    // A clamped view never leaves its edge.
    m_scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    input.PointerDown({540, 1000});
    input.PointerMove({540, 990});
    m_engine.RunFrame();
    input.PointerMove({540, 790});
    m_engine.RunFrame();
    EXPECT_NEAR(m_list->GetScrollOffset(), 0.0f, 0.01f);
    input.PointerUp({540, 800});
    m_engine.RunFrame();
}

TEST_F(ScrollListTest, TheMaskClipsTouchesToTheViewport) {
    class Counter : public platform::Component, public IPointerClickHandler {
    public:
        explicit Counter(int* n) : m_n(n) {}
        void OnPointerClick(PointerEventData&) override { ++*m_n; }
        int* m_n;
    };
    // An image inside the viewport that is taller than it: y 460..1460 on screen, the viewport 710..1210.
    int clicks = 0;
    GameObject* big = MakeRect(m_scroll->GetViewport()->GetGameObject(), "Big", {400, 1000});
    big->AddComponent<Image>();
    big->AddComponent<Counter>(&clicks);
    m_ui.GetTestInput().TapAt({540, 1000});
    m_engine.RunFrame();
    EXPECT_EQ(clicks, 1);
    m_ui.GetTestInput().TapAt({540, 1300}); // over the image, outside the viewport's mask
    m_engine.RunFrame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(m_ui.GetEventSystem().RaycastTop({540, 1300}), nullptr);
}

} // namespace
} // namespace orvel::test
