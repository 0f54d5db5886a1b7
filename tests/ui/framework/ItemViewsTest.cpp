// Item views: the duration text of time-limited items, the item cell and the simple item view, and the
// reward tooltip's contents and box sizes.

#include "SharedWidgetTest.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "player/Grants.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/tooltip/Tooltip.h"
#include "ui/framework/widgets/ItemSimpleView.h"
#include "ui/framework/widgets/TimeFormat.h"
#include "ui/framework/widgets/UIPropWidet.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using platform::GameObject;
using platform::ui::Text;
using platform::ui::Vector2;

// The base fixture supplies the canvas, the UI services and the player used below. This class adds
// the localization that duration texts read their unit letters from, and a builder for item cells.
class ItemViewsTest : public SharedWidgetTest {
protected:
    // The two entries are the unit letters the tests expect: 3660 seconds reads "01h01m" with "h"
    // and "m" taken from this table.
    ItemViewsTest() {
        m_localization.LoadLocales(
            R"json({ "locales": [ { "code": "en", "name": "English (en)" } ], "default": "en" })json");
        m_localization.LoadStringTable(R"({ "table": "Match3", "locale": "en",
            "entries": { "UI_TimeUnit_Hour": "h", "UI_TimeUnit_Minute1": "m" } })");
        m_ui.SetLocalization(&m_localization);
    }
    // m_localization is a member of this class, so it dies before the base part that m_ui comes
    // from. Clearing the pointer here keeps the UI from holding a dead object in between.
    ~ItemViewsTest() override { m_ui.SetLocalization(nullptr); }

    // Plain pointers into the objects built under the canvas; the struct owns none of them.
    struct Cell {
        ui::UIPropWidet* widget;
        Text *num, *badge, *time;
        GameObject* timeObj;
        platform::ui::Image* image;
    };
    // Builds a complete item cell and wires it by reference name. The button is added when the
    // caller passes somewhere to store it, so the other tests run on a cell without one.
    Cell MakeCell(platform::ui::Button** button = nullptr) {
        GameObject* root = MakeRect(m_canvas, "Cell", {120, 120});
        // The root stays inactive until m_UIRefs is filled, so whatever the widget does on first
        // activation finds its references in place.
        root->SetActive(false);
        Cell cell{};
        cell.num = MakeRect(root, "PropNum", {100, 30})->AddComponent<Text>();
        cell.badge = MakeRect(root, "BadgeText", {100, 30})->AddComponent<Text>();
        cell.timeObj = MakeRect(root, "TimeObj", {100, 30});
        cell.time = MakeRect(cell.timeObj, "TimeRemaining", {100, 30})->AddComponent<Text>();
        cell.image = MakeRect(root, "PropImg", {100, 100})->AddComponent<platform::ui::Image>();
        auto* icon = cell.image->GetGameObject()->AddComponent<ui::SpriteLoader>();
        cell.widget = root->AddComponent<ui::UIPropWidet>();
        // "PropImg" refers to the sprite loader beside the image, not to the image itself, because
        // the widget sets its icon by loading a key. "TimeObj" is the parent of the time text, so
        // hiding it hides the text too.
        cell.widget->m_UIRefs = {{"PropNum", cell.num},
                                 {"BadgeText", cell.badge},
                                 {"TimeObj", cell.timeObj},
                                 {"TimeRemaining", cell.time},
                                 {"PropImg", icon}};
        if (button != nullptr) {
            *button = MakeRect(root, "PropButton", {120, 120})->AddComponent<platform::ui::Button>();
            cell.widget->m_UIRefs.push_back({"PropButton", *button});
        }
        root->SetActive(true);
        return cell;
    }

    platform::l10n::Localization m_localization;
};

TEST_F(ItemViewsTest, DurationTexts) {
    struct Case {
        int64_t seconds;
        bool withzero;
        const char* text;
    };
    // Boundaries matter here. 60 seconds still reads "00:60", 3600 still reads "60m", and 7259
    // drops its 59 spare seconds to give "02h". 359999 is 99h59m59s; one second more is 100 hours,
    // which shows as "99h". Zero and negative input both give "00:00". withzero pads the leading
    // number to two digits, so "60m" is the same either way.
    const Case cases[] = {
        {45, true, "00:45"},   {60, true, "00:60"}, {61, true, "01:01"},  {120, true, "02m"},
        {120, false, "2m"},    {3600, true, "60m"}, {3600, false, "60m"}, {3660, true, "01h01m"},
        {7200, true, "02h"},   {7200, false, "2h"}, {7259, true, "02h"},  {359999, true, "99h59m"},
        {360000, true, "99h"}, {0, true, "00:00"},  {-30, true, "00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::ConvertTimeFormat(c.seconds, c.withzero), c.text) << c.seconds << (c.withzero ? " zero" : "");
    }
}

TEST_F(ItemViewsTest, TheItemCellShowsACountATimeOrABadge) {
    struct Case {
        int item;
        const char* count;
        bool countShown, timeShown, badgeShown;
        const char* time;
    };
    const Case cases[] = {
        {items::kDiamond, "x50", true, false, false, ""},
        {items::kHourOfLives, "x2", false, true, false, "60m"},
        {items::kHalfHourHammer, "x1", false, true, false, "30m"},
        {items::kBadge, "x1", false, false, true, ""},
    };
    // A fresh cell for each item, so no text or visibility left by the previous row can make a
    // check pass.
    for (const Case& c : cases) {
        Cell cell = MakeCell();
        // The two timed items pass "x2" and "x1" yet expect "60m" and "30m": the count text gives
        // way to the item's own duration.
        cell.widget->RefreshUI(c.item, c.count, nullptr);
        EXPECT_EQ(cell.num->GetGameObject()->IsActiveSelf(), c.countShown) << c.item;
        EXPECT_EQ(cell.timeObj->IsActiveSelf(), c.timeShown) << c.item;
        EXPECT_EQ(cell.badge->GetGameObject()->IsActiveSelf(), c.badgeShown) << c.item;
        if (c.countShown) {
            EXPECT_EQ(cell.num->GetText(), c.count);
        }
        // Checked for all rows, shown or not: an item without a duration must leave the time text
        // empty.
        EXPECT_EQ(cell.time->GetText(), c.time) << c.item;
        ASSERT_NE(cell.widget->cfg(), nullptr);
        EXPECT_EQ(cell.widget->cfg()->id(), c.item);
    }
    // An unknown id changes nothing; the player's own count for a plain item.
    Cell cell = MakeCell();
    // No row has this id, so cfg() on the new cell stays null. The same cell is then reused to
    // show that it still accepts a valid item.
    cell.widget->RefreshUI(424242, "x9", nullptr);
    EXPECT_EQ(cell.widget->cfg(), nullptr);
    player::Grants(*m_player).AddItem(items::kBomb, 7, player::EItemReason::Mail);
    // Without a count argument the cell reads the amount the player holds, and writes it as a bare
    // "7" with no "x" before it.
    cell.widget->RefreshUI(items::kBomb);
    EXPECT_EQ(cell.num->GetText(), "7");
}

TEST_F(ItemViewsTest, TheCellButtonRunsEveryCallbackWithTheShownRow) {
    platform::ui::Button* button = nullptr;
    Cell cell = MakeCell(&button);
    std::vector<int> clicked;
    cell.widget->RefreshUI(items::kDiamond, "x1", [&](const auto& row) { clicked.push_back(row.id()); });
    // The second refresh adds its callback to the first and does not replace it. The negated id
    // tells the two apart: both report kStar, in the order they were added, so the row is looked
    // up at the press and not when the callback was given.
    cell.widget->RefreshUI(items::kStar, "x2", [&](const auto& row) { clicked.push_back(-row.id()); });
    button->Press();
    EXPECT_EQ(clicked, (std::vector<int>{items::kStar, -items::kStar}));
}

TEST_F(ItemViewsTest, TheSimpleViewShowsACountOrADuration) {
    GameObject* root = MakeRect(m_canvas, "View", {120, 120});
    auto* view = root->AddComponent<ui::ItemSimpleView>();
    view->text = MakeRect(root, "Text", {100, 30})->AddComponent<Text>();
    GameObject* icon = MakeRect(root, "Icon", {100, 100});
    icon->AddComponent<platform::ui::Image>();
    view->icon = icon->AddComponent<ui::SpriteLoader>();
    view->SetData(items::kDiamond, 5);
    EXPECT_EQ(view->text->GetText(), "x5");
    // Also passes 5, but a timed item ignores it: the text must equal what ConvertTimeFormat gives
    // for 3600 seconds.
    view->SetData(items::kHourOfLives, 5);
    EXPECT_EQ(view->text->GetText(), "60m") << "the duration of one unit, not the count";
    view->SetData(424242, 1);
    EXPECT_EQ(view->text->GetText(), "60m") << "an unknown id changes nothing";
}

// BoxSize is static and works on numbers alone, so this needs no fixture, canvas or scene.
TEST(TooltipBox, SizesCountEachColumnAndRowWithItsSpacing) {
    struct Case {
        int count, limitW, offsetW, offsetH;
        platform::ui::RectOffset padding;
        Vector2 size;
    };
    // First row: 5 cells at 3 per row make 3 columns and 2 rows, so the width is 3 * (100 + 10) +
    // 50 = 380 and the height 2 * 110 + 100 = 320. The spacing counts after the last cell as well.
    // With fewer cells than the limit, 2 of 3, the width follows the cells: 220. Padding adds 10 +
    // 20 to the width and 5 + 15 to the height.
    const Case cases[] = {
        {5, 3, 50, 100, {}, {380, 320}}, {2, 3, 0, 0, {}, {220, 110}}, {3, 3, 0, 0, {10, 20, 5, 15}, {360, 130}},
        {4, 0, 0, 0, {}, {110, 440}}, // no column limit counts as one column
        {4, -2, 0, 0, {}, {110, 440}},
    };
    for (const Case& c : cases) {
        const Vector2 size =
            ui::Tooltip::BoxSize(c.count, c.limitW, c.offsetW, c.offsetH, {100, 100}, {10, 10}, c.padding);
        EXPECT_FLOAT_EQ(size.x, c.size.x) << c.count << " by " << c.limitW;
        EXPECT_FLOAT_EQ(size.y, c.size.y) << c.count << " by " << c.limitW;
    }
}

TEST_F(ItemViewsTest, ATooltipShowsABundlesContentsInPooledCells) {
    const int bundle[] = {items::kBundle};
    const int one[] = {1};
    // A lone bundle is replaced by its contents. Beside another reward, or when its contents can't
    // be found, it stays a single entry with the count it came with.
    const auto contents = ui::Tooltip::ExtractRewards(bundle, one);
    EXPECT_EQ(contents, (std::vector<schema::config::ItemCount>{{items::kDiamond, 5}, {items::kBomb, 2}}));
    const int two[] = {items::kBundle, items::kStar};
    const int nums[] = {1, 3};
    EXPECT_EQ(ui::Tooltip::ExtractRewards(two, nums).size(), 2u) << "a bundle among others is itself";
    const int missing[] = {items::kMissingBundle};
    EXPECT_EQ(ui::Tooltip::ExtractRewards(missing, one),
              (std::vector<schema::config::ItemCount>{{items::kMissingBundle, 1}}));

    // A tooltip laid out as its prefab would be.
    GameObject* root = MakeRect(m_canvas, "Tip", {1080, 1920});
    auto* tooltip = root->AddComponent<ui::Tooltip>();
    GameObject* detail = MakeRect(root, "Detail", {1080, 1920});
    GameObject* show = MakeRect(detail, "Show", {300, 200});
    auto* grid = MakeRect(show, "Grid", {300, 200})->AddComponent<platform::ui::GridLayoutGroup>();
    grid->SetCellSize({100, 100});
    grid->SetSpacing({10, 10});
    // The prototype the pool cells are made from. It sits under the canvas and not in the grid,
    // and is hidden, so the grid's children are just the pooled cells.
    Cell proto = MakeCell();
    proto.widget->GetGameObject()->SetActive(false);
    tooltip->detailRoot = detail;
    tooltip->showRoot = show;
    // The rect that is sized belongs to the same object that is moved to the anchor.
    tooltip->scRect = platform::ui::RectTransform::Of(show);
    tooltip->rewardRoot = grid->GetGameObject();
    tooltip->rewardItem = proto.widget->GetGameObject();
    tooltip->layout = grid;
    tooltip->titleText = MakeRect(show, "Title", {300, 40})->AddComponent<Text>();
    tooltip->titleText->SetText("Rewards");
    GameObject* anchor = MakeRect(m_canvas, "Anchor", {10, 10}, {200, 300});

    tooltip->OnShowRewards(bundle, one, anchor, 3, 0, 0, 0, 0.8f, "");
    EXPECT_EQ(tooltip->PoolSize(), 2u);
    EXPECT_EQ(tooltip->titleText->GetText(), "Rewards") << "an empty title keeps the prefab's";
    // Two cells of 100 with 10 of spacing each: 2 * 110 = 220. The 0.8 scale applies to the cells
    // and leaves the box size as it is.
    EXPECT_EQ(tooltip->scRect->GetSizeDelta().x, 220.0f);
    EXPECT_NEAR(platform::ui::Transform::Of(show)->GetPosition().x,
                platform::ui::Transform::Of(anchor)->GetPosition().x, 1e-3f);
    const GameObject* first = grid->GetGameObject()->GetChild(0);
    EXPECT_EQ(first->GetComponent<ui::UIPropWidet>()->cfg()->id(), items::kDiamond);
    EXPECT_FLOAT_EQ(platform::ui::Transform::Of(first)->GetLocalScale().x, 0.8f);
    const int three[] = {items::kDiamond, items::kStar, items::kBomb};
    const int counts[] = {1, 2, 3};
    // Three rewards against a pool of two. The argument before the scale, 2 here, arrives as the
    // grid's constraint count.
    tooltip->OnShowRewards(three, counts, anchor, 3, 0, 0, 2, 1.0f, "More");
    EXPECT_EQ(tooltip->PoolSize(), 3u) << "two reused, one added";
    EXPECT_EQ(grid->GetConstraintCount(), 2);
    EXPECT_EQ(tooltip->titleText->GetText(), "More");

    // Text mode takes the box size as given, with no cell arithmetic, and shares the title text
    // and box with the rewards. The pooled cells stay in the grid but must be inactive, or the
    // last rewards would show behind the text.
    tooltip->DisplayText(anchor, 400, 160, "Collect stars");
    EXPECT_EQ(tooltip->titleText->GetText(), "Collect stars");
    EXPECT_EQ(tooltip->scRect->GetSizeDelta().x, 400.0f);
    EXPECT_EQ(tooltip->scRect->GetSizeDelta().y, 160.0f);
    for (size_t i = 0; i < grid->GetGameObject()->GetChildCount(); ++i) {
        EXPECT_FALSE(grid->GetGameObject()->GetChild(i)->IsActiveSelf()) << "no cells in text mode";
    }
}

} // namespace
} // namespace orvel::test
