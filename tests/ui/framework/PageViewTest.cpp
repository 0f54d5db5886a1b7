// The pagers: page positions, the drag threshold of a page turn, easing to the page, and the
// self-rolling page view with its indicator dots.

#include "ui/framework/views/PageView.h"
#include "platform/core/Log.h"
#include "platform/ui/UITestSupport.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "ui/framework/views/GiftPackPageView.h"
#include "ui/framework/views/PageScrollview.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace orvel::test {
namespace {

using platform::GameObject;
using platform::ui::PointerEventData;
using platform::ui::RectTransform;
using platform::ui::ScrollRect;
using platform::ui::Vector2;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Both the view and each page have this width, so one page fills the view and n pages leave (n -
// 1) * 400 units to scroll.
constexpr float kPageWidth = 400;

class PagerTest : public UITest {
protected:
    PagerTest() { m_canvas = MakeCanvas(); }

    // A 400 x 300 horizontal (or vertical) scroll view, at the screen's centre, whose content holds `pages`
    // pages side by side.
    ScrollRect* MakeScroll(int pages, bool vertical = false) {
        // Table-driven tests call this several times in one test. The earlier pagers are only
        // switched off, not destroyed, so pointers to them stay valid.
        for (size_t i = 0; i < m_canvas->GetChildCount(); ++i) {
            m_canvas->GetChild(i)->SetActive(false); // one pager on screen at a time
        }
        GameObject* object = MakeRect(m_canvas, "Pager", {kPageWidth, 300});
        object->AddComponent<platform::ui::Image>(); // what a finger hits
        auto* scroll = object->AddComponent<ScrollRect>();
        scroll->SetHorizontal(!vertical);
        scroll->SetVertical(vertical);
        // Without inertia and with clamping, the view does not drift on after a release or spring
        // back from beyond an edge. Position changes then come from the pager or from the test
        // itself.
        scroll->SetInertia(false);
        scroll->SetMovementType(ScrollRect::MovementType::Clamped);
        GameObject* content = MakeRect(object, "Content", {});
        auto* rect = content->GetComponent<RectTransform>();
        if (vertical) {
            // The content hangs from the top edge and stretches to the view's width, so the zero
            // in the size means "as wide as the view". Three pages give a height of 900, of which
            // 600 can be scrolled.
            rect->SetAnchors({0, 1}, {1, 1});
            rect->SetPivot({0.5f, 1});
            rect->SetSizeDelta({0, 300.0f * static_cast<float>(pages)});
        } else {
            // The same layout turned on its side: fixed to the left edge and as high as the view.
            // Four pages are 1600 wide in a view of 400, which leaves 1200 to scroll.
            rect->SetAnchors({0, 0}, {0, 1});
            rect->SetPivot({0, 0.5f});
            rect->SetSizeDelta({kPageWidth * static_cast<float>(pages), 0});
        }
        for (int i = 0; i < pages; ++i) {
            MakeRect(content, "Page" + std::to_string(i), {kPageWidth, 300});
        }
        scroll->SetContent(rect);
        return scroll;
    }

    // Only the button is filled in. The tests that use this call the drag handlers directly and,
    // where they need a movement, set the scroll position themselves.
    static PointerEventData Button(PointerEventData::InputButton button) {
        PointerEventData data;
        data.button = button;
        return data;
    }

    GameObject* m_canvas = nullptr;
};

// --- PageView and GiftPackPageView ---

enum class Kind { Page, GiftPack };

// Both branches convert to the base pointer, so one table of cases can drive the base pager and
// the derived one through the same calls.
ui::PageView* AddPager(GameObject* object, Kind kind) {
    return kind == Kind::Page ? object->AddComponent<ui::PageView>() : object->AddComponent<ui::GiftPackPageView>();
}

// The plain pager uses the middle of each page's share, (index + 0.5) / size: page 2 of 4 is 2.5 /
// 4 = 0.625. The gift pack pager spreads its pages from edge to edge, index / (size - 1): page 2
// of 4 is 2 / 3. A single page is at 0 whatever the index, where the second formula would divide
// by zero.
TEST_F(PagerTest, PagesSitAtTheirNormalisedPositions) {
    struct Case {
        Kind kind;
        int size;
        int index;
        float position;
    };
    const Case cases[] = {
        {Kind::Page, 1, 0, 0.0f},     {Kind::Page, 1, 3, 0.0f},        {Kind::Page, 4, 0, 0.125f},
        {Kind::Page, 4, 2, 0.625f},   {Kind::Page, 4, 3, 0.875f},      {Kind::GiftPack, 1, 0, 0.0f},
        {Kind::GiftPack, 4, 0, 0.0f}, {Kind::GiftPack, 4, 2, 0.6667f}, {Kind::GiftPack, 4, 3, 1.0f},
        {Kind::GiftPack, 2, 1, 1.0f},
    };
    for (const Case& c : cases) {
        ui::PageView* pager = AddPager(MakeScroll(c.size)->GetGameObject(), c.kind);
        pager->Init(0, c.size);
        // The tolerance covers the table's 0.6667, which is rounded.
        EXPECT_NEAR(pager->GetNormalizedPosition(c.index), c.position, 1e-4)
            << (c.kind == Kind::Page ? "PageView" : "GiftPackPageView") << " of " << c.size << ", page " << c.index;
    }
}

TEST_F(PagerTest, ADragTurnsOnePageOnlyPastATenthOfAPage) {
    using B = PointerEventData::InputButton;
    // A positive move goes towards later pages. Four pages scroll over 1200 units, so the limit of
    // 0.0375 is 45 units and the gift packs' 0.0333 is 40. The secondary and middle button rows
    // move by 0.1, far past the limit, so only the button can be what stops the turn. An empty
    // event list means the page did not change, which includes pushing past the first or last
    // page.
    struct Case {
        const char* what;
        Kind kind;
        int size;
        int start;
        float moved; // normalised
        B button;
        int page;
        std::vector<int> events;
    };
    const std::vector<Case> cases = {
        {"short of 0.0375", Kind::Page, 4, 1, 0.030f, B::Left, 1, {}},
        {"past 0.0375 forward", Kind::Page, 4, 1, 0.040f, B::Left, 2, {2}},
        {"past 0.0375 back", Kind::Page, 4, 1, -0.040f, B::Left, 0, {0}},
        {"forward on the last page", Kind::Page, 4, 3, 0.060f, B::Left, 3, {}},
        {"back on the first page", Kind::Page, 4, 0, -0.060f, B::Left, 0, {}},
        {"a secondary button", Kind::Page, 4, 1, 0.100f, B::Right, 1, {}},
        {"a middle button", Kind::Page, 4, 1, -0.100f, B::Middle, 1, {}},
        {"one page", Kind::Page, 1, 0, 0.200f, B::Left, 0, {}},
        {"gift packs: short of 0.0333", Kind::GiftPack, 4, 1, 0.030f, B::Left, 1, {}},
        {"gift packs: past 0.0333", Kind::GiftPack, 4, 1, 0.036f, B::Left, 2, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScrollRect* scroll = MakeScroll(c.size);
        ui::PageView* pager = AddPager(scroll->GetGameObject(), c.kind);
        pager->Init(c.start, c.size);
        std::vector<int> events;
        pager->OnPageChanged().AddListener([&](int page) { events.push_back(page); });
        PointerEventData data = Button(c.button);
        // Init has already put the view on the start page, so the move is added to that position.
        // For page 1 of 4 the view goes from 0.375 to 0.415 and the release turns to page 2.
        const float start = scroll->GetHorizontalNormalizedPosition();
        pager->OnBeginDrag(data);
        // The move has to fall between the two drag calls. The event data carries nothing but a
        // button, so the scroll position is the only trace of how far the view was dragged. In the
        // rows on the first and last page the result, 0.065 or 0.935, stays inside 0 to 1, so
        // clamping does not swallow the move.
        scroll->SetHorizontalNormalizedPosition(start + c.moved);
        pager->OnEndDrag(data);
        EXPECT_EQ(pager->GetIndex(), c.page);
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(PagerTest, TheViewEasesToItsPageAndHoldsStillWhileDragged) {
    ScrollRect* scroll = MakeScroll(4);
    auto* pager = scroll->GetGameObject()->AddComponent<ui::PageView>();
    std::vector<int> events;
    // The listener is added before Init so that an event raised by Init would be caught.
    pager->OnPageChanged().AddListener([&](int page) { events.push_back(page); });
    pager->Init(2, 4);
    EXPECT_FLOAT_EQ(scroll->GetHorizontalNormalizedPosition(), 0.625f) << "Init jumps there";
    pager->SetIndex(2);
    EXPECT_THAT(events, IsEmpty()) << "Init and setting the same page raise nothing";

    pager->SetIndex(0);
    EXPECT_THAT(events, ElementsAre(0));
    float previous = scroll->GetHorizontalNormalizedPosition();
    for (int frame = 0; frame < 10; ++frame) {
        m_engine.RunFrame();
        const float now = scroll->GetHorizontalNormalizedPosition();
        // Comparing with the previous frame catches a step backwards, and the lower bound catches
        // a step past the target of 0.125.
        EXPECT_LE(now, previous) << "moves towards page 0 without overshooting";
        EXPECT_GE(now, 0.125f - 1e-4f);
        previous = now;
    }
    m_engine.RunFrames(50);
    EXPECT_NEAR(scroll->GetHorizontalNormalizedPosition(), 0.125f, 1e-3);

    PointerEventData left = Button(PointerEventData::InputButton::Left);
    pager->OnBeginDrag(left);
    // The page and its event change at once even during a drag; only the movement of the view
    // waits.
    pager->SetIndex(3);
    m_engine.RunFrames(30);
    EXPECT_NEAR(scroll->GetHorizontalNormalizedPosition(), 0.125f, 1e-3) << "no easing during a drag";
    // Nothing was moved between the two drag calls, so the release turns no page. The view then
    // eases to page 3, and the event list holds just one entry for it.
    pager->OnEndDrag(left);
    m_engine.RunFrames(60);
    EXPECT_NEAR(scroll->GetHorizontalNormalizedPosition(), 0.875f, 1e-3);
    EXPECT_THAT(events, ElementsAre(0, 3));
}

// Here the whole path is used: the pointer hits the image, the scroll view moves its content, and
// the pager decides on release. However long the swipe, only one page is turned.
TEST_F(PagerTest, AFingerSwipeThroughTheEventSystemTurnsThePage) {
    ScrollRect* scroll = MakeScroll(4);
    auto* pager = scroll->GetGameObject()->AddComponent<ui::PageView>();
    pager->Init(0, 4);
    std::vector<int> events;
    pager->OnPageChanged().AddListener([&](int page) { events.push_back(page); });
    // One frame lets the new objects start before the input arrives.
    m_engine.RunFrame();
    // Leftwards: the content follows the finger and the next page comes in from the right.
    m_ui.GetTestInput().Drag({540, 960}, {380, 960}, 8);
    m_engine.RunFrames(60);
    EXPECT_THAT(events, ElementsAre(1));
    EXPECT_NEAR(scroll->GetHorizontalNormalizedPosition(), 0.375f, 1e-3);
}

// --- PageScrollview ---

class PageScrollviewTest : public PagerTest {
protected:
    // A pager of `pages` content pages and as many indicator dots (all active to begin with).
    ui::PageScrollview* Make(int pages, bool vertical = false) {
        m_scroll = MakeScroll(pages, vertical);
        // The dots hang beside the content and not in it, so they do not scroll away with the
        // pages.
        GameObject* dots = m_scroll->GetGameObject()->CreateChild("Dots");
        // A test may call Make more than once, and dots of an earlier pager must not be counted.
        m_dots.clear();
        auto* pager = m_scroll->GetGameObject()->AddComponent<ui::PageScrollview>();
        for (int i = 0; i < pages; ++i) {
            m_dots.push_back(dots->CreateChild("Dot" + std::to_string(i)));
            pager->Pages.push_back({"dot" + std::to_string(i), platform::ObjectRef<platform::Object>(m_dots.back())});
        }
        // The direction and the page list are set before the frame below, because the pager starts
        // in that frame.
        if (vertical) {
            pager->scroltype = ui::PageScrollview::ScrolType::VerticalType;
        }
        m_engine.RunFrame(); // it starts
        return pager;
    }
    // The indices come back in ascending order, so a comparison with one element fails both when
    // no dot is lit and when several are.
    std::vector<int> ActiveDots() const {
        std::vector<int> out;
        for (size_t i = 0; i < m_dots.size(); ++i) {
            if (m_dots[i]->IsActiveSelf()) {
                out.push_back(static_cast<int>(i));
            }
        }
        return out;
    }

    ScrollRect* m_scroll = nullptr;
    std::vector<GameObject*> m_dots;
};

TEST_F(PageScrollviewTest, LeftAloneItRollsToTheNextPageEveryTwoSecondsAndWraps) {
    ui::PageScrollview* pager = Make(3);
    EXPECT_THAT(pager->GetPagePositions(), ElementsAre(0.0f, 0.5f, 1.0f));
    struct Change {
        int frame;
        int page;
    };
    std::vector<Change> changes;
    int page = pager->GetCurrentIndex();
    // The rolls fall near frames 120, 240 and 360, and the next would be due near 480. The 400
    // frames therefore hold exactly three changes.
    for (int frame = 1; frame <= 400; ++frame) {
        m_engine.RunFrame();
        if (pager->GetCurrentIndex() != page) {
            page = pager->GetCurrentIndex();
            changes.push_back({frame, page});
            EXPECT_THAT(ActiveDots(), ElementsAre(page)) << "exactly the current page's dot";
        }
        // About 110 frames after the first roll the move has ended and the second roll is not yet
        // due. The comparison is exact, so the pager has to land on the page position itself and
        // not merely come close.
        if (frame == 230) {
            EXPECT_FALSE(pager->IsMoving());
            EXPECT_EQ(m_scroll->GetHorizontalNormalizedPosition(), 0.5f) << "settled exactly on page 1";
        }
    }
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].page, 1);
    EXPECT_EQ(changes[1].page, 2);
    EXPECT_EQ(changes[2].page, 0);
    // Two seconds at 60 frames a second, give or take the frame on which the count passes 2.
    EXPECT_NEAR(changes[0].frame, 120, 2);
    // The first roll gets a wider margin because Make has already run a frame; the gaps between
    // rolls do not depend on that.
    EXPECT_NEAR(changes[1].frame - changes[0].frame, 120, 1);
    EXPECT_NEAR(changes[2].frame - changes[1].frame, 120, 1);
    // This ends at frame 460, after the move back to page 0 and before the next roll.
    m_engine.RunFrames(60);
    EXPECT_EQ(m_scroll->GetHorizontalNormalizedPosition(), 0.0f) << "back on page 0";
}

TEST_F(PageScrollviewTest, ADragHoldsTheRollAndRestartsItsCount) {
    ui::PageScrollview* pager = Make(3);
    m_engine.RunFrames(90); // 1.5 s of the 2
    PointerEventData data;
    pager->OnBeginDrag(data);
    // With the 90 frames before it, this is 210 frames, far more than the 120 a roll needs.
    m_engine.RunFrames(120);
    EXPECT_EQ(pager->GetCurrentIndex(), 0) << "no roll while dragging";
    pager->OnEndDrag(data);
    EXPECT_FALSE(pager->IsDragging());
    // A count that merely went on from 1.5 s would roll after 30 more frames. At 110 nothing may
    // have happened yet, and at 125 the two seconds have passed.
    m_engine.RunFrames(110);
    EXPECT_EQ(pager->GetCurrentIndex(), 0) << "the count starts again at the drag's end";
    m_engine.RunFrames(15);
    EXPECT_EQ(pager->GetCurrentIndex(), 1);
}

TEST_F(PageScrollviewTest, ADragEndsOnTheNearestPageAndTiesGoToTheLowerPage) {
    struct Case {
        float position;
        int page;
    };
    // With pages at 0, 0.5 and 1, the ties are at 0.25 and 0.75. The release at 0.75 is equally
    // far from pages 1 and 2 and goes to page 1, while 0.74 and 0.26 go to page 1 because it is
    // nearer.
    const Case cases[] = {{0.0f, 0}, {0.25f, 0}, {0.26f, 1}, {0.74f, 1}, {0.75f, 1}, {0.9f, 2}, {1.0f, 2}};
    ui::PageScrollview* pager = Make(3);
    for (const Case& c : cases) {
        PointerEventData data;
        pager->OnBeginDrag(data);
        m_scroll->SetHorizontalNormalizedPosition(c.position);
        pager->OnEndDrag(data);
        EXPECT_EQ(pager->GetCurrentIndex(), c.page) << "released at " << c.position;
        EXPECT_THAT(ActiveDots(), ElementsAre(c.page));
        // A release starts a move even when the view is already on its page, as in the rows for
        // 0.0 and 1.0.
        EXPECT_TRUE(pager->IsMoving());
        // The same pager serves all rows, so this wait must stay below the 120 frames after which
        // it would roll on by itself.
        m_engine.RunFrames(105); // the move ends, the next roll is not due yet
        EXPECT_EQ(m_scroll->GetHorizontalNormalizedPosition(), pager->GetPagePositions()[static_cast<size_t>(c.page)]);
    }
}

TEST_F(PageScrollviewTest, VerticalPagesRunFromTheTop) {
    ui::PageScrollview* pager = Make(3, true);
    // A vertical position of 1 is the top of the content, so the order is the reverse of the
    // horizontal one. This check tells the direction, since page 1 of 3 is at 0.5 either way.
    EXPECT_THAT(pager->GetPagePositions(), ElementsAre(1.0f, 0.5f, 0.0f));
    m_engine.RunFrames(230);
    EXPECT_EQ(pager->GetCurrentIndex(), 1);
    EXPECT_EQ(m_scroll->GetVerticalNormalizedPosition(), 0.5f);
}

// With one page or none there is no distance between pages to divide by. The finite check at the
// end would catch a position spoilt by such a division.
TEST_F(PageScrollviewTest, WithFewerThanTwoPagesItStaysOnPageZero) {
    for (int pages : {1, 0}) {
        SCOPED_TRACE(pages);
        ui::PageScrollview* pager = Make(pages);
        EXPECT_EQ(pager->GetPagePositions(), std::vector<float>(static_cast<size_t>(pages), 0.0f));
        // Ten seconds, time enough for five rolls.
        m_engine.RunFrames(600);
        EXPECT_EQ(pager->GetCurrentIndex(), 0) << "no roll to a page that is not there";
        PointerEventData data;
        pager->OnBeginDrag(data);
        pager->OnEndDrag(data);
        m_engine.RunFrames(60);
        EXPECT_EQ(pager->GetCurrentIndex(), 0);
        EXPECT_TRUE(std::isfinite(m_scroll->GetHorizontalNormalizedPosition()));
        EXPECT_EQ(ActiveDots(), pages == 1 ? std::vector<int>{0} : std::vector<int>{});
    }
}

TEST_F(PageScrollviewTest, WithoutAScrollRectItLogsAndStaysIdle) {
    // The capture is created before the component so that an error logged when it is added or
    // started is caught. The text compared below is Chinese for "component ScrollRect does not
    // exist" and must match the logged message.
    platform::log::Capture capture;
    GameObject* object = MakeRect(m_canvas, "Bare", {400, 300});
    auto* pager = object->AddComponent<ui::PageScrollview>();
    // Longer than one roll period, so a roll without a scroll view would show.
    m_engine.RunFrames(200);
    EXPECT_TRUE(capture.Contains("不存在组件ScrollRect", platform::log::Level::Error));
    EXPECT_EQ(pager->GetCurrentIndex(), 0);
}

} // namespace
} // namespace orvel::test
