/*
 * Builds small UI trees, lets the layout system arrange them and compares the resulting child
 * rectangles with numbers worked out by hand. A test makes a group under a canvas, sets up its
 * layout component, adds children, then triggers layout, mostly through an immediate rebuild and
 * in one place through an engine frame. Only after that step are positions read back, converted
 * from y-up local space into top-left coordinates that match the tables. Horizontal, vertical and
 * grid groups are covered, as are layout elements, inactive children and content size fitters.
 */
#include "UITestSupport.h"

#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/widgets/Text.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvel::test {
namespace {

using platform::GameObject;
using namespace platform::ui;

// Rectangles of the children in the group's space, as (left, top, width, height) with y measured down from
// the group's top edge, the way layouts are written.
struct Placed {
    float left, top, width, height;
};

// Converts from y-up local space to offsets from the group's top-left corner, whatever the pivots
// are. With a group rect of x -150, y -50, 300 x 100 and a child rect of x -25, y -15, 50 x 30 at
// local position (-115, 30), left is -115 - 25 + 150 = 10 and top is 50 - (30 + 15) = 5.
std::vector<Placed> Placements(GameObject* group) {
    std::vector<Placed> out;
    const auto* parent = group->GetComponent<RectTransform>();
    const Rect p = parent->GetRect();
    // Walks all children, inactive and ignored ones included, so an index in the result equals the
    // child index in the group. Tests that skip a child rely on this.
    for (size_t i = 0; i < group->GetChildCount(); ++i) {
        const auto* rt = group->GetChild(i)->GetComponent<RectTransform>();
        const Rect r = rt->GetRect();
        const Vector2 pos = rt->GetLocalPosition().XY();
        out.push_back({pos.x + r.x - p.x, p.YMax() - (pos.y + r.YMax()), r.width, r.height});
    }
    return out;
}

// Compares with a small tolerance, since the positions come out of float sums and halves. The size
// check comes first because the loop indexes both lists by the expected count; when it fails it
// ends this helper, not the calling test.
void ExpectPlacements(GameObject* group, const std::vector<Placed>& expected, const char* what) {
    const std::vector<Placed> actual = Placements(group);
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].left, expected[i].left, 1e-3f) << what << " child " << i << " left";
        EXPECT_NEAR(actual[i].top, expected[i].top, 1e-3f) << what << " child " << i << " top";
        EXPECT_NEAR(actual[i].width, expected[i].width, 1e-3f) << what << " child " << i << " width";
        EXPECT_NEAR(actual[i].height, expected[i].height, 1e-3f) << what << " child " << i << " height";
    }
}

class LayoutTest : public UITest {
protected:
    // Calls MakeCanvas on each use, so a test that loops over cases does not add its next group
    // under the canvas variable of an earlier one.
    GameObject* Group(Vector2 size) { return MakeRect(MakeCanvas(), "Group", size); }

    // A negative size means "not given". With both left out the child gets no LayoutElement at
    // all, which is what the cases about plain sizes depend on; with just one given, the other is
    // still passed on as -1. Names follow the child count, so the first is Item0.
    static GameObject* Child(GameObject* group, Vector2 size, float preferredWidth = -1, float flexibleWidth = -1) {
        GameObject* child = MakeRect(group, "Item" + std::to_string(group->GetChildCount()), size);
        if (preferredWidth >= 0 || flexibleWidth >= 0) {
            auto* e = child->AddComponent<LayoutElement>();
            e->SetPreferredWidth(preferredWidth);
            e->SetFlexibleWidth(flexibleWidth);
        }
        return child;
    }
};

TEST_F(LayoutTest, HorizontalGroupPlacesChildrenInARow) {
    struct Case {
        const char* name;
        bool controlWidth, forceExpandWidth;
        TextAnchor alignment;
        std::vector<Placed> expected;
    };
    // Group 300 x 100, padding left 10 right 20 top 5 bottom 15, spacing 10, children 50x30 and 70x40.
    const Case cases[] = {
        {"placed at their own sizes, upper left",
         false,
         false,
         TextAnchor::UpperLeft,
         {{10, 5, 50, 30}, {70, 5, 70, 40}}},
        {"placed, middle centre",
         false,
         false,
         TextAnchor::MiddleCenter,
         // content 130 wide in 270: starts at 10 + 140 x 0.5; heights centred in the 80 tall inner box
         {{80, 30, 50, 30}, {140, 25, 70, 40}}},
        {"placed, lower right", false, false, TextAnchor::LowerRight, {{150, 55, 50, 30}, {210, 45, 70, 40}}},
        {"sized and expanded",
         true,
         true,
         TextAnchor::UpperLeft,
         // preferred sizes are 0 without layout elements: the 260 free units split evenly
         {{10, 5, 130, 30}, {150, 5, 130, 40}}},
    };
    // In the lower right case the content is 50 + 10 + 70 = 130 wide in an inner width of 270, so
    // it starts at 10 + 140 = 150 and the second child at 150 + 50 + 10 = 210. The inner box ends
    // at 100 - 15 = 85, which gives tops of 85 - 30 = 55 and 85 - 40 = 45.
    for (const Case& c : cases) {
        GameObject* group = Group({300, 100});
        auto* layout = group->AddComponent<HorizontalLayoutGroup>();
        layout->SetPadding({10, 20, 5, 15});
        layout->SetSpacing(10);
        layout->SetChildControlWidth(c.controlWidth);
        // Heights are left to the children in all cases, so 30 and 40 are expected even where the
        // widths are replaced by 130.
        layout->SetChildControlHeight(false);
        layout->SetChildForceExpandWidth(c.forceExpandWidth);
        layout->SetChildForceExpandHeight(false);
        layout->SetChildAlignment(c.alignment);
        Child(group, {50, 30});
        Child(group, {70, 40});
        // Rebuilds at once, so the rectangles can be read without running a frame.
        LayoutRebuilder::ForceRebuildLayoutImmediate(group->GetComponent<RectTransform>());
        ExpectPlacements(group, c.expected, c.name);
    }
}

TEST_F(LayoutTest, HorizontalGroupSharesSpaceByPreferredAndFlexibleSizes) {
    GameObject* group = Group({400, 50});
    auto* layout = group->AddComponent<HorizontalLayoutGroup>();
    // With forced expansion off, the first child's flexible width of 0 counts: it is expected to
    // take nothing of the free space.
    layout->SetChildForceExpandWidth(false);
    // Controlling and expanding the height stretches the children over the group's 50 units,
    // although they are made 10 tall.
    layout->SetChildControlHeight(true);
    layout->SetChildForceExpandHeight(true);
    Child(group, {10, 10}, 100, 0); // fixed at its preferred 100
    Child(group, {10, 10}, 50, 1);  // 50 + one share of the rest
    Child(group, {10, 10}, 50, 3);  // 50 + three shares
    // An ignored child is not placed and takes no space.
    GameObject* ignored = MakeRect(group, "Ignored", {33, 33}, {1, 2});
    ignored->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    LayoutRebuilder::ForceRebuildLayoutImmediate(group->GetComponent<RectTransform>());
    const std::vector<Placed> placed = Placements(group);
    // Four and not three: the ignored child is still a child of the group and is listed last.
    ASSERT_EQ(placed.size(), 4u);
    // 400 - 200 preferred = 200 free: 50 per flexible share.
    EXPECT_FLOAT_EQ(placed[0].width, 100);
    // No spacing is set, so the children touch: 0 to 100, then 50 + 50 = 100 wide up to 200, then
    // 50 + 3 x 50 = 200 wide up to 400, which uses up the group exactly.
    EXPECT_FLOAT_EQ(placed[1].left, 100);
    EXPECT_FLOAT_EQ(placed[1].width, 100);
    EXPECT_FLOAT_EQ(placed[2].left, 200);
    EXPECT_FLOAT_EQ(placed[2].width, 200);
    EXPECT_FLOAT_EQ(placed[0].height, 50);
    // The position given at creation must survive the rebuild, which shows that the group did not
    // write to the ignored child.
    EXPECT_EQ(ignored->GetComponent<RectTransform>()->GetAnchoredPosition(), (Vector2{1, 2}));
    // The preferred width is 100 + 50 + 50, without the ignored child's 33 and without the free
    // space handed out.
    EXPECT_FLOAT_EQ(layout->GetPreferredWidth(), 200);
}

TEST_F(LayoutTest, VerticalGroupStacksDownwardsAndSkipsInactiveChildren) {
    GameObject* group = Group({200, 400});
    auto* layout = group->AddComponent<VerticalLayoutGroup>();
    layout->SetPadding({0, 0, 10, 0});
    layout->SetSpacing(5);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandHeight(false);
    layout->SetChildControlWidth(true);
    layout->SetChildForceExpandWidth(true);
    Child(group, {10, 30});
    // Deactivated between two active children, so that both its height and the spacing around it
    // would show up in the next child's top if it were counted.
    Child(group, {10, 40})->SetActive(false);
    Child(group, {10, 50});
    LayoutRebuilder::ForceRebuildLayoutImmediate(group->GetComponent<RectTransform>());
    const std::vector<Placed> placed = Placements(group);
    EXPECT_FLOAT_EQ(placed[0].top, 10);
    EXPECT_FLOAT_EQ(placed[0].width, 200);
    // The padding of 10, the first child's 30 and one spacing of 5 give 45. Counting the inactive
    // child would add its 40 and another 5. Index 2 is right here because the inactive child keeps
    // index 1.
    EXPECT_FLOAT_EQ(placed[2].top, 45);
    EXPECT_FLOAT_EQ(placed[2].height, 50);
    EXPECT_FLOAT_EQ(layout->GetPreferredHeight(), 10 + 30 + 5 + 50);

    // Reversing puts the last child on top: it starts at the padding of 10, and the first child
    // follows at 10 + 50 + 5 = 65. The layout is rebuilt before the new positions are read.
    layout->SetReverseArrangement(true);
    LayoutRebuilder::ForceRebuildLayoutImmediate(group->GetComponent<RectTransform>());
    const std::vector<Placed> reversed = Placements(group);
    EXPECT_FLOAT_EQ(reversed[2].top, 10);
    EXPECT_FLOAT_EQ(reversed[0].top, 65);
}

TEST_F(LayoutTest, GridGroupFillsCellsByConstraintAndStartCorner) {
    struct Case {
        const char* name;
        GridLayoutGroup::Constraint constraint;
        int count;
        GridLayoutGroup::Corner corner;
        GridLayoutGroup::Axis axis;
        std::vector<std::pair<float, float>> expected; // left, top of items 0..4
    };
    // Group 350 x 300, cells 100 x 50, spacing 10 x 5: three columns fit in the flexible mode.
    const Case cases[] = {
        {"flexible, rows first",
         GridLayoutGroup::Constraint::Flexible,
         0,
         GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Horizontal,
         {{0, 0}, {110, 0}, {220, 0}, {0, 55}, {110, 55}}},
        {"two columns",
         GridLayoutGroup::Constraint::FixedColumnCount,
         2,
         GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Horizontal,
         {{0, 0}, {110, 0}, {0, 55}, {110, 55}, {0, 110}}},
        {"two columns from the upper right",
         GridLayoutGroup::Constraint::FixedColumnCount,
         2,
         GridLayoutGroup::Corner::UpperRight,
         GridLayoutGroup::Axis::Horizontal,
         {{110, 0}, {0, 0}, {110, 55}, {0, 55}, {110, 110}}},
        {"two rows, columns first",
         GridLayoutGroup::Constraint::FixedRowCount,
         2,
         GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Vertical,
         {{0, 0}, {0, 55}, {110, 0}, {110, 55}, {220, 0}}},
    };
    // Columns lie 100 + 10 = 110 apart and rows 50 + 5 = 55. Three columns need 320 of the 350
    // units and a fourth would need 430. From the upper right the items fill the two-column block
    // from its right column, at 110; the block itself stays at the group's left edge.
    for (const Case& c : cases) {
        GameObject* group = Group({350, 300});
        auto* grid = group->AddComponent<GridLayoutGroup>();
        grid->SetCellSize({100, 50});
        grid->SetSpacing({10, 5});
        grid->SetConstraint(c.constraint);
        // The flexible case has a count of 0 and leaves the constraint count untouched.
        if (c.count > 0) {
            grid->SetConstraintCount(c.count);
        }
        grid->SetStartCorner(c.corner);
        grid->SetStartAxis(c.axis);
        for (int i = 0; i < 5; ++i) {
            // Made 1 x 1, so that the 100 x 50 checked below can come only from the grid's cell
            // size.
            Child(group, {1, 1});
        }
        LayoutRebuilder::ForceRebuildLayoutImmediate(group->GetComponent<RectTransform>());
        const std::vector<Placed> placed = Placements(group);
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_FLOAT_EQ(placed[i].left, c.expected[i].first) << c.name << " item " << i;
            EXPECT_FLOAT_EQ(placed[i].top, c.expected[i].second) << c.name << " item " << i;
            EXPECT_FLOAT_EQ(placed[i].width, 100) << c.name;
            EXPECT_FLOAT_EQ(placed[i].height, 50) << c.name;
        }
    }
}

// A child that ends its line (a toggle after a column's entries) takes the line's last cell, the next child
// starts a new line, and the grid grows by the cells it skips; a grid of one line keeps it in its place.
TEST_F(LayoutTest, GridChildThatEndsItsLineTakesTheLineLastCell) {
    // The field endsLine is the index of the child that gets the flag, and count is the number of
    // children.
    struct Case {
        const char* name;
        GridLayoutGroup::Axis axis;
        int count, endsLine;
        std::vector<std::pair<float, float>> expected; // left, top of each child
    };
    // Cells 100 x 50, spacing 10 x 5, lines of three cells: rows of three, or columns of three.
    const Case cases[] = {
        {"the last one, down its column",
         GridLayoutGroup::Axis::Vertical,
         5,
         4,
         {{0, 0}, {0, 55}, {0, 110}, {110, 0}, {110, 110}}},
        {"the last one, along its row",
         GridLayoutGroup::Axis::Horizontal,
         5,
         4,
         {{0, 0}, {110, 0}, {220, 0}, {0, 55}, {220, 55}}},
        {"one in the middle: the next starts a column",
         GridLayoutGroup::Axis::Vertical,
         5,
         1,
         {{0, 0}, {0, 110}, {110, 0}, {110, 55}, {110, 110}}},
        {"the first one: a column more",
         GridLayoutGroup::Axis::Vertical,
         6,
         0,
         {{0, 110}, {110, 0}, {110, 55}, {110, 110}, {220, 0}, {220, 55}}},
        {"a full line: nothing to skip",
         GridLayoutGroup::Axis::Vertical,
         6,
         2,
         {{0, 0}, {0, 55}, {0, 110}, {110, 0}, {110, 55}, {110, 110}}},
        {"one line: it keeps its place", GridLayoutGroup::Axis::Vertical, 2, 1, {{0, 0}, {0, 55}}},
    };
    // In the middle case child 1 jumps from the second cell to the third, at top 110, and child 2
    // opens the next column at left 110. When the first of six does this, it leaves two cells
    // empty, children 1 to 3 fill the second column and the last two need a third.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* group = Group({350, 300});
        auto* grid = group->AddComponent<GridLayoutGroup>();
        grid->SetCellSize({100, 50});
        grid->SetSpacing({10, 5});
        // Three fixed rows filled downwards, or three fixed columns filled sideways: either way a
        // line has three cells, so one set of rules fits both axes.
        const bool vertical = c.axis == GridLayoutGroup::Axis::Vertical;
        grid->SetConstraint(vertical ? GridLayoutGroup::Constraint::FixedRowCount
                                     : GridLayoutGroup::Constraint::FixedColumnCount);
        grid->SetConstraintCount(3);
        grid->SetStartAxis(c.axis);
        for (int i = 0; i < c.count; ++i) {
            Child(group, {1, 1});
        }
        group->GetChild(static_cast<size_t>(c.endsLine))->AddComponent<LayoutElement>()->SetEndsLine(true);
        LayoutRebuilder::ForceRebuildLayoutImmediate(group->GetComponent<RectTransform>());
        const std::vector<Placed> placed = Placements(group);
        ASSERT_EQ(placed.size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_FLOAT_EQ(placed[i].left, c.expected[i].first) << "child " << i;
            EXPECT_FLOAT_EQ(placed[i].top, c.expected[i].second) << "child " << i;
        }
        // The last child sits in the last line in use, so its offset divided by the line pitch,
        // cut to an integer, gives that line's index. A left of 220 gives 2, hence three lines.
        const int lines = static_cast<int>(vertical ? placed.back().left / 110 : placed.back().top / 55) + 1;
        // Axis 0 asks for the width and 1 for the height. There is one spacing less than there are
        // lines: three columns take 330 - 10 = 320, two rows 110 - 5 = 105.
        EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(*group->GetComponent<RectTransform>(), vertical ? 0 : 1),
                        vertical ? 110.0f * lines - 10 : 55.0f * lines - 5)
            << "the grid spans the lines in use";
    }
}

// A screen column of entries: a one-cell-wide group whose entries fill two rows from the upper right and
// wrap into a column further left; an inactive entry leaves no gap, and the entries keep their own size,
// centred in their cells.
TEST_F(LayoutTest, GridColumnWrapsLeftwardsSkipsInactiveEntriesAndKeepsTheirSize) {
    GameObject* group = Group({100, 300});
    auto* grid = group->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 0});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedRowCount);
    grid->SetConstraintCount(2);
    grid->SetStartAxis(GridLayoutGroup::Axis::Vertical);
    grid->SetStartCorner(GridLayoutGroup::Corner::UpperRight);
    // Holds the first column at the group's right edge. The group is one cell wide, so a second
    // column has to lie outside it, at -110.
    grid->SetChildAlignment(TextAnchor::UpperRight);
    // Entries keep 80 x 40 in a cell of 100 x 50, which insets them by 10 and 5. The second
    // column's entries therefore start at -110 + 10 = -100.
    grid->SetChildControlSize(false);
    for (int i = 0; i < 4; ++i) {
        Child(group, {80, 40});
    }
    GameObject* hidden = group->GetChild(1);
    hidden->SetActive(false);
    auto* rect = group->GetComponent<RectTransform>();
    LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    std::vector<Placed> placed = Placements(group);
    // Items 0, 2, 3 in use: two in the group's own cell column, the third wrapped to the left of it.
    const std::pair<float, float> three[] = {{10, 5}, {0, 0}, {10, 55}, {-100, 5}};
    // Index 1 is the hidden entry. Its pair in the table just fills the place and is not compared.
    for (size_t i : {0u, 2u, 3u}) {
        EXPECT_FLOAT_EQ(placed[i].left, three[i].first) << "three in use, item " << i;
        EXPECT_FLOAT_EQ(placed[i].top, three[i].second) << "three in use, item " << i;
        EXPECT_FLOAT_EQ(placed[i].width, 80) << "item " << i << " keeps its width";
        EXPECT_FLOAT_EQ(placed[i].height, 40) << "item " << i << " keeps its height";
    }

    // Once active again, the entry takes back the second row, which pushes item 2 into the left
    // column and item 3 below it.
    hidden->SetActive(true);
    LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    placed = Placements(group);
    const std::pair<float, float> four[] = {{10, 5}, {10, 55}, {-100, 5}, {-100, 55}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(placed[i].left, four[i].first) << "four in use, item " << i;
        EXPECT_FLOAT_EQ(placed[i].top, four[i].second) << "four in use, item " << i;
    }
}

TEST_F(LayoutTest, ContentSizeFitterFollowsTextAndNestedGroups) {
    GameObject* canvas = MakeCanvas();
    // A label sized to its text.
    GameObject* label = MakeRect(canvas, "Label", {10, 10});
    auto* text = label->AddComponent<Text>();
    text->SetFontSize(20);
    // Keeps the text on one line, so the label's initial width of 10 does not force a wrap before
    // the fitter has widened it.
    text->SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
    text->SetText("Twelve chars");
    auto* fitter = label->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    LayoutRebuilder::ForceRebuildLayoutImmediate(label->GetComponent<RectTransform>());
    // The expected 120 comes to 10 units for each of the 12 characters, the space included.
    EXPECT_FLOAT_EQ(label->GetComponent<RectTransform>()->GetSize().x, 120);
    EXPECT_FLOAT_EQ(label->GetComponent<RectTransform>()->GetSize().y, 24);

    // A column that grows with its rows, each row a fitted horizontal group of two items.
    GameObject* column = MakeRect(canvas, "Column", {300, 10});
    auto* vertical = column->AddComponent<VerticalLayoutGroup>();
    vertical->SetSpacing(4);
    vertical->SetChildForceExpandHeight(false);
    column->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int r = 0; r < 3; ++r) {
        GameObject* row = MakeRect(column, "Row" + std::to_string(r), {10, 10});
        row->AddComponent<HorizontalLayoutGroup>();
        for (int i = 0; i < 2; ++i) {
            GameObject* item = MakeRect(row, "Item", {10, 10});
            auto* e = item->AddComponent<LayoutElement>();
            // Rows get item heights of 20, 30 and 40. These must pass from the items through each
            // row's group to the column before the column's fitter can size it.
            e->SetPreferredHeight(20.0f + static_cast<float>(10 * r));
            e->SetPreferredWidth(40);
        }
    }
    // The frame's layout pass (before drawing) does the same as an immediate rebuild.
    m_engine.RunFrame();
    EXPECT_FLOAT_EQ(column->GetComponent<RectTransform>()->GetSize().y, 20 + 30 + 40 + 2 * 4);
    const std::vector<Placed> rows = Placements(column);
    // The second row starts after 20 + 4, the third after another 30 + 4, at 58.
    EXPECT_FLOAT_EQ(rows[1].top, 24);
    EXPECT_FLOAT_EQ(rows[2].top, 58);
    EXPECT_FLOAT_EQ(rows[2].height, 40);
}

} // namespace
} // namespace orvel::test
