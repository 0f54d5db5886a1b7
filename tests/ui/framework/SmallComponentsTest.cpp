// Small components: the double-tap guard, the press scale, sibling copies of a template, and the
// transition panel's task.

#include "PBKxLive.pb.h"
#include "PBKxTask.pb.h"
#include "RecordingTasks.h"
#include "SharedWidgetTest.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/animation/TweenAnimation.h"
#include "platform/ui/input/EventData.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "player/Grants.h"
#include "shell/text/OpenHyperlink.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/widgets/DetailImage.h"
#include "ui/framework/widgets/EditorAids.h"
#include "ui/framework/widgets/ExpandableUIController.h"
#include "ui/framework/widgets/PressScale.h"
#include "ui/framework/widgets/SmallWidgets.h"
#include "ui/framework/widgets/ThemeIconWidget.h"
#include "ui/framework/widgets/UIButtonTool.h"
#include "ui/framework/widgets/UIHelper.h"
#include "ui/framework/widgets/UISpriteList.h"
#include "ui/framework/widgets/UITaskIndicator.h"
#include "ui/framework/widgets/UITransition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace orvel::test {
namespace {

using platform::GameObject;
using platform::ui::Button;

// Builds small UI components under the fixture's canvas, drives them with test input, direct calls
// and counted engine frames, and reads back their scale, sprite, text or active state. Timings
// count 60 frames to the second, so six frames make 0.1 s. The expandable row tests extend this
// fixture with a row builder and readers for its layout. Settings that single tests install in
// static services, such as the tasks, the live room themes and the link opener, are put back by
// those tests, since the base fixture's destructor does not reset them.
class SmallComponentsTest : public SharedWidgetTest {
protected:
    // Each button made here counts into the same m_clicks, so a test that needs separate counts
    // must add its own listener.
    Button* MakeButton(const char* name) {
        GameObject* object = MakeRect(m_canvas, name, {200, 100});
        object->AddComponent<platform::ui::Image>();
        auto* button = object->AddComponent<Button>();
        button->OnClick().AddListener([this] { ++m_clicks; });
        return button;
    }
    int m_clicks = 0;
};

TEST_F(SmallComponentsTest, ASecondTapWithinTheGuardIsNotDelivered) {
    Button* button = MakeButton("Buy");
    button->GetGameObject()->AddComponent<ui::UIButtonTool>();
    auto& input = m_ui.GetTestInput();
    input.Tap(*button->GetGameObject());
    m_engine.RunFrame();
    EXPECT_EQ(m_clicks, 1);
    input.Tap(*button->GetGameObject());
    m_engine.RunFrame();
    EXPECT_EQ(m_clicks, 1) << "within 0.1 s";
    // Together with the frames run after the two taps this makes eight frames, about 0.13 s since
    // the delivered tap, which is past the 0.1 s guard.
    m_engine.RunFrames(6);
    input.Tap(*button->GetGameObject());
    m_engine.RunFrame();
    EXPECT_EQ(m_clicks, 2) << "after the guard";

    // The wait runs on while the button's object is off.
    m_engine.RunFrames(10);
    // This tap is delivered as the third click and starts a new wait, which is still running when
    // the object is switched off two lines below.
    input.Tap(*button->GetGameObject());
    m_engine.RunFrame();
    button->GetGameObject()->SetActive(false);
    m_engine.RunFrames(10);
    button->GetGameObject()->SetActive(true);
    // Ten frames, about 0.17 s, passed while the object was off. The button must come back enabled
    // at once, with no further frame needed to finish the wait.
    EXPECT_TRUE(button->IsEnabled());
    input.Tap(*button->GetGameObject());
    m_engine.RunFrame();
    EXPECT_EQ(m_clicks, 4);
}

TEST_F(SmallComponentsTest, APressShrinksTheButtonAndAReleaseGrowsItBack) {
    Button* button = MakeButton("Play");
    auto* press = button->GetGameObject()->AddComponent<ui::PressScale>();
    const auto* transform = platform::ui::Transform::Of(button->GetGameObject());
    const auto centre = *platform::ui::TestInput::ScreenCenterOf(*button->GetGameObject());
    m_ui.GetTestInput().PointerDown(centre);
    m_engine.RunFrame();
    EXPECT_TRUE(press->IsPressed);
    // With the frame after the press this makes four frames, about 0.067 s of the 0.1 s shrink, so
    // the scale has to lie strictly between 1 and 0.9.
    m_engine.RunFrames(3);
    const float halfway = transform->GetLocalScale().x;
    EXPECT_LT(halfway, 1.0f);
    EXPECT_GT(halfway, 0.9f);
    m_engine.RunFrames(10);
    EXPECT_FLOAT_EQ(transform->GetLocalScale().x, 0.9f) << "0.9 after 0.1 s, and no further";

    // Not interactable: the scale stays where it is, even on release.
    button->SetInteractable(false);
    // The release is still noticed, as IsPressed turns false, but the scale does not move while
    // the button is not interactable.
    m_ui.GetTestInput().PointerUp(centre);
    m_engine.RunFrames(10);
    EXPECT_FALSE(press->IsPressed);
    EXPECT_FLOAT_EQ(transform->GetLocalScale().x, 0.9f);
    // No new pointer event follows. Growing back depends only on the button being interactable and
    // not pressed, so it resumes by itself; three frames, 0.05 s, are enough to see it begin.
    button->SetInteractable(true);
    m_engine.RunFrames(3);
    EXPECT_GT(transform->GetLocalScale().x, 0.9f);
    m_engine.RunFrames(10);
    EXPECT_FLOAT_EQ(transform->GetLocalScale().x, 1.0f);
}

TEST_F(SmallComponentsTest, ElemGeneratorReusesHiddenCopiesBeforeMakingNew) {
    GameObject* list = MakeRect(m_canvas, "List", {400, 400});
    GameObject* proto = MakeRect(list, "Row", {400, 40});
    // The template is inactive just like a hidden copy, so the generator has to tell the two apart
    // and skip the template when it looks for something to reuse.
    proto->SetActive(false);
    GameObject* a = ui::UIHelper::ElemGenerator(*proto);
    GameObject* b = ui::UIHelper::ElemGenerator(*proto);
    EXPECT_NE(a, proto);
    EXPECT_NE(a, b);
    EXPECT_EQ(list->GetChildCount(), 3u);
    EXPECT_EQ(list->GetChild(2), b) << "the newest at the end";

    // The children are now the template, a and b, all inactive. The search runs from the end, so b
    // is found before a.
    ui::UIHelper::HideAllChild(*list);
    EXPECT_FALSE(a->IsActiveSelf());
    // The later hidden copy first, then the earlier, then a new one.
    EXPECT_EQ(ui::UIHelper::ElemGenerator(*proto), b);
    // This gives a only because b was switched on when it was handed out; a copy left inactive
    // would be found again. Moving a to the end makes the order template, b, a.
    EXPECT_EQ(ui::UIHelper::ElemGenerator(*proto), a);
    EXPECT_EQ(list->GetChild(2), a) << "moved to the end";
    // Both copies are in use now, so a third one has to be made.
    GameObject* c = ui::UIHelper::ElemGenerator(*proto);
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    EXPECT_EQ(list->GetChildCount(), 4u);
    EXPECT_FALSE(proto->IsActiveSelf()) << "the template itself is never handed out";

    // Without moving it stays where it was.
    c->SetActive(false);
    // The order becomes template, a, c, b, which puts the hidden c at position 2 and not at the
    // end. Only then can the next call show that passing false leaves it in place, as a move would
    // put it at 3.
    b->SetAsLastSibling();
    const size_t at = c->GetSiblingIndex();
    EXPECT_EQ(ui::UIHelper::ElemGenerator(*proto, false), c);
    EXPECT_EQ(c->GetSiblingIndex(), at);
}

TEST_F(SmallComponentsTest, ASpriteListShowsBySlotOrByNameAndANameTwiceChangesNothing) {
    GameObject* object = MakeRect(m_canvas, "Red", {40, 40});
    auto* image = object->AddComponent<platform::ui::Image>();
    auto* list = object->AddComponent<ui::UISpriteList>();
    // The lookup name of a sprite is the last part of its path: "UICommon/RedDot" is found as
    // "RedDot".
    list->m_Sprites = {platform::ui::Sprite::Create("UICommon/RedDot"),
                       platform::ui::Sprite::Create("UICommon/CountBadge")};
    list->m_SetNativeSize = true;
    list->SetSprite(1);
    ASSERT_NE(image->GetSprite(), nullptr);
    EXPECT_EQ(image->GetSprite()->name, "CountBadge");
    list->SetSprite(2);
    EXPECT_EQ(image->GetSprite(), nullptr) << "past the end: no sprite";

    list->SetSprite("RedDot");
    EXPECT_EQ(image->GetSprite(), list->m_Sprites[0]);
    // The image is emptied behind the list's back, so the next call reveals whether the list
    // really applies the sprite or only compares the name with the last one it was given.
    image->SetSprite(nullptr);
    list->SetSprite("RedDot");
    EXPECT_EQ(image->GetSprite(), nullptr) << "the same name again changes nothing";
    // Choosing by slot drops the remembered name, although slot 0 holds the very sprite of that
    // name. The following request by name is therefore applied again.
    list->SetSprite(0);
    image->SetSprite(nullptr);
    list->SetSprite("RedDot");
    EXPECT_EQ(image->GetSprite(), list->m_Sprites[0]) << "a slot in between makes the name apply again";
    EXPECT_EQ(list->GetSprite("Missing"), nullptr);
}

// The task indicator shows the icon of the task's type with its clip and hides when switched off; the task
// red dot counts the tasks that could run and shows while the next one can be paid, after each task end
// and star change.
TEST_F(SmallComponentsTest, TheTaskIndicatorAndTheTaskRedDot) {
    GameObject* hint = MakeRect(m_canvas, "TaskHint", {100, 100});
    GameObject* bubble = MakeRect(hint, "Bubble", {100, 100});
    // Starts hidden, so that the first Set has to switch it on.
    bubble->SetActive(false);
    auto* icon = MakeRect(bubble, "Icon", {80, 80})->AddComponent<platform::ui::Image>();
    auto* clip = bubble->AddComponent<platform::ui::Animation>();
    auto bounce = std::make_shared<platform::ui::AnimationClip>();
    bounce->name = "bounce";
    bounce->length = 1.0f;
    clip->AddClip(bounce);
    auto* indicator = hint->AddComponent<ui::UITaskIndicator>();
    indicator->target = bubble;
    indicator->anim = clip;
    indicator->animationName = "bounce";
    indicator->taskIcon = icon;
    indicator->buildIcon = platform::ui::Sprite::Create("Home/TaskTypeBuild");
    indicator->makeupIcon = platform::ui::Sprite::Create("Home/IconLipstick");
    indicator->storyIcon = platform::ui::Sprite::Create("Home/TaskTypeStory");
    // Each pair is a task type and the texture expected for it. The same indicator is reused, so
    // every round after the first also checks that the previous icon is replaced.
    for (const auto& [type, sprite] :
         {std::pair{1, "Home/TaskTypeBuild"}, std::pair{2, "Home/IconLipstick"}, std::pair{3, "Home/TaskTypeStory"}}) {
        SCOPED_TRACE(type);
        ::Orvel::Match3::Config::PBKxTask task;
        task.set_tasktype(type);
        indicator->Set(task);
        EXPECT_TRUE(bubble->IsActiveSelf());
        EXPECT_TRUE(clip->IsPlaying("bounce"));
        ASSERT_NE(icon->GetSprite(), nullptr);
        EXPECT_EQ(icon->GetSprite()->texture, sprite);
    }
    // IsActiveSelf reads the bubble's own flag, which an inactive parent does not change. A false
    // here means the component itself switched its target off.
    hint->SetActive(false);
    EXPECT_FALSE(bubble->IsActiveSelf()) << "off with its component";

    // A task service with answers set by the test. An empty count stands for having no task list,
    // and whether the next task can run is worked out from the player's current stars at each
    // call, so granting stars changes the answer without touching the stub.
    struct Tasks final : RecordingTasks {
        std::optional<int32_t> CouldRunTaskCount() const override { return count; }
        bool CanExecuteNextTask() const override { return m_player->Star() >= cost; }
        std::optional<int32_t> count;
        int32_t cost = 5;
        player::PlayerData* m_player = nullptr;
    } tasks;
    tasks.m_player = m_player;
    ui::UIServices::SetTasks(&tasks);
    GameObject* button = MakeRect(m_canvas, "TaskButton", {200, 200});
    GameObject* dot = MakeRect(button, "RedpointGameObject", {40, 40});
    auto* count = MakeRect(dot, "RedpointCount", {40, 40})->AddComponent<platform::ui::Text>();
    // Kept off until the references are filled in and the stars are taken away, so that the
    // listener's first refresh, on activation, already sees both.
    button->SetActive(false);
    auto* listener = button->AddComponent<ui::UITaskRedpointListener>();
    listener->m_UIRefs = {{"RedpointGameObject", dot}, {"RedpointCount", count}};
    // Takes away exactly what the player has, leaving 0 stars against a cost of 5.
    player::Grants(*m_player).MinusStar(m_player->Star(), player::EItemReason::None);
    button->SetActive(true);
    EXPECT_FALSE(dot->IsActiveSelf()) << "no stars for the next task";
    EXPECT_EQ(count->GetText(), "") << "no list yet";
    tasks.count = 2;
    // Five stars just meet the cost of 5, so the dot shows. The star change also makes the
    // listener read the count again, which brings in the 2 set on the line above.
    player::Grants(*m_player).AddStar(5, player::EItemReason::None);
    EXPECT_TRUE(dot->IsActiveSelf());
    EXPECT_EQ(count->GetText(), "2");
    tasks.count = 1;
    tasks.cost = 8;
    // The end of a task is the event that refreshes the dot here. The player still has 5 stars,
    // now fewer than the cost of 8, so the dot hides while the count is updated to 1 all the same.
    tasks.End(11101);
    EXPECT_FALSE(dot->IsActiveSelf());
    EXPECT_EQ(count->GetText(), "1");
    // The object goes during the next frame, and with it the listener's subscriptions, which Live
    // counts. This has to happen while `tasks` still exists, as it is a local of this test.
    platform::Destroy(button);
    m_engine.RunFrame();
    EXPECT_EQ(tasks.Live(), 0u);
    // The service would otherwise keep pointing at a local that ends with this test.
    ui::UIServices::SetTasks(nullptr);
}

TEST_F(SmallComponentsTest, EachOpeningAndClosingOfATransitionHasItsOwnTask) {
    auto* transition = MakeRect(m_canvas, "UI_Transitions_001", {1080, 1920})->AddComponent<ui::UITransition>();
    transition->OnOpen(); // no open animation: opened at once
    // The task is kept before closing, because the transition answers with a different one
    // afterwards.
    const platform::Task<void> opened = transition->Task();
    EXPECT_TRUE(opened.IsCompleted());
    EXPECT_EQ(transition->GetUIState(), ui::UIBase::EUIState::Opened);
    transition->OnClose();
    const platform::Task<void> closed = transition->Task();
    EXPECT_TRUE(closed.IsCompleted());
    // Both tasks are completed, so their completion cannot tell them apart; comparing their states
    // shows that they are not one task.
    EXPECT_NE(opened.State(), closed.State()) << "a new task for the closing";
    EXPECT_EQ(transition->GetUIState(), ui::UIBase::EUIState::Closed);
}

// A row of five members, the first three pinned when it was set up, with a toggle and its badge.
struct ExpandableRow {
    // These are plain pointers into the scene and own nothing. They must not be used once the
    // row's object has been destroyed and a frame has run.
    ui::ExpandableUIController* row = nullptr;
    std::vector<ui::ExpandableUIWidget*> members;
    GameObject* toggle = nullptr;
    GameObject* badge = nullptr;
};

// Sets up a complete row in one call and reads the result back as active flags and grid cells, so
// the tests can state what they expect as plain tables.
class ExpandableRowTest : public SmallComponentsTest {
protected:
    // With `pageCells`, the row pages its folded members in a grid of two columns filled top to bottom, the
    // toggle ending its column; `fixed` plain children take cells on every page.
    ExpandableRow MakeRow(int members, int pageCells = 0, int fixed = 0) {
        ExpandableRow r;
        GameObject* root = MakeRect(m_canvas, "Row", {800, 100});
        // Stays off until all children and fields are set, so that the controller and the member
        // widgets first become active in a finished row.
        root->SetActive(false);
        if (pageCells > 0) {
            auto* grid = root->AddComponent<platform::ui::GridLayoutGroup>();
            grid->SetCellSize({100, 100});
            grid->SetStartAxis(platform::ui::GridLayoutGroup::Axis::Vertical);
            grid->SetConstraint(platform::ui::GridLayoutGroup::Constraint::FixedRowCount);
            // Half the cells go into each of the two columns: 6 cells give three rows, 8 give
            // four. The count has to be even, since an odd one would lose a cell in the division.
            grid->SetConstraintCount(pageCells / 2);
        }
        // Added before the members, so these children take the first cells of the grid.
        for (int i = 0; i < fixed; ++i) {
            MakeRect(root, ("Fixed" + std::to_string(i)).c_str(), {100, 100});
        }
        for (int i = 0; i < members; ++i) {
            GameObject* member = MakeRect(root, ("Member" + std::to_string(i)).c_str(), {100, 100});
            auto* widget = member->AddComponent<ui::ExpandableUIWidget>();
            widget->isPin = i < 3;
            GameObject* animated = MakeRect(member, "root", {100, 100});
            auto* tween = animated->AddComponent<platform::ui::TweenAnimation>();
            tween->animationType = platform::ui::TweenAnimation::AnimationType::Scale;
            tween->endValueV3 = {1, 1, 1};
            // Folding hides members only after this 0.2 s, which is twelve frames; the tests run
            // fifteen to be past it.
            tween->duration = 0.2f;
            r.members.push_back(widget);
        }
        r.toggle = MakeRect(root, "expandSwitch", {100, 100});
        r.badge = MakeRect(r.toggle, "Badge", {20, 20});
        r.toggle->AddComponent<platform::ui::LayoutElement>()->SetEndsLine(true);
        r.row = root->AddComponent<ui::ExpandableUIController>();
        r.row->expandSwitch = r.toggle;
        r.row->badge = r.badge;
        r.row->pageCells = pageCells;
        // The toggle's arrow: down while folded or before the last page, up on the last page.
        auto* arrow = r.toggle->AddComponent<platform::ui::Animation>();
        for (std::string_view name :
             {ui::ExpandableUIController::OpenAnimation, ui::ExpandableUIController::CloseAnimation}) {
            auto clip = std::make_shared<platform::ui::AnimationClip>();
            clip->name = std::string(name);
            // Far longer than any test runs, so IsPlaying tells which clip was started last and
            // never turns false because a clip ran out.
            clip->length = 100.0f;
            arrow->AddClip(clip);
        }
        r.row->animationController = arrow;
        root->SetActive(true);
        r.row->Init();
        m_engine.RunFrames(2); // the first layout
        return r;
    }
    // The grid cell (column, row) of a child of the row.
    static std::pair<int, int> CellOf(const GameObject* child) {
        // Turns the child's top left corner into cell numbers, measured from the row's top left
        // corner. Local y grows upwards, so the grid row is counted down from YMax. A corner 100
        // to the right and 200 below gives {1, 2}. Dividing by 100 relies on the cell size set in
        // MakeRow and on a grid without spacing or padding; the rounding absorbs small float
        // errors.
        const auto* rect = platform::ui::RectTransform::Of(child);
        const platform::ui::Rect row = platform::ui::RectTransform::Of(child->GetParent())->GetRect();
        const platform::ui::Rect own = rect->GetRect();
        const platform::ui::Vector2 at = rect->GetLocalPosition().XY();
        return {static_cast<int>(std::lround((at.x + own.x - row.x) / 100)),
                static_cast<int>(std::lround((row.YMax() - (at.y + own.YMax())) / 100))};
    }
    // Reads each member's own flag in the order of creation, whatever the state of the row above
    // it.
    static std::vector<bool> Shown(const ExpandableRow& r) {
        std::vector<bool> shown;
        for (const auto* member : r.members) {
            shown.push_back(member->GetGameObject()->IsActiveSelf());
        }
        return shown;
    }
};

TEST_F(ExpandableRowTest, TheToggleShowsOnlyWhenMoreMembersAreInUseThanStayPinned) {
    struct Case {
        int members;
        bool toggle;
    };
    // Three members stay pinned, so only the row of four has one left to fold; with three or two
    // the toggle would have nothing to do.
    for (const Case& c : {Case{4, true}, Case{3, false}, Case{2, false}}) {
        SCOPED_TRACE(c.members);
        ExpandableRow r = MakeRow(c.members);
        EXPECT_EQ(r.toggle->IsActiveSelf(), c.toggle);
        EXPECT_FALSE(r.row->IsExpanded());
        platform::Destroy(r.row->GetGameObject());
        // Lets the destroyed row go before the next case builds another one of the same name.
        m_engine.RunFrame();
    }
}

TEST_F(ExpandableRowTest, FoldedMembersShowOnExpandAndABadgeOfAFoldedOneShowsOnTheToggle) {
    ExpandableRow r = MakeRow(5);
    EXPECT_EQ(Shown(r), (std::vector<bool>{true, true, true, false, false})) << "collapsed";
    r.members[3]->SetBadge(true);
    EXPECT_TRUE(r.badge->IsActiveSelf()) << "a folded member wants attention";
    r.row->OnClick();
    EXPECT_TRUE(r.row->IsExpanded());
    EXPECT_FALSE(r.badge->IsActiveSelf()) << "expanded: no badge";
    EXPECT_EQ(Shown(r), (std::vector<bool>{true, true, true, true, true}));
    // The badge returns at once, while the folded members stay active until their tween has ended.
    // That is why the flags are only read after the frames below.
    r.row->OnClick();
    EXPECT_TRUE(r.badge->IsActiveSelf());
    m_engine.RunFrames(15); // 0.2 s: the folded members hide
    EXPECT_EQ(Shown(r), (std::vector<bool>{true, true, true, false, false}));
    // A badge on a pinned member is no reason for the toggle's.
    r.members[3]->SetBadge(false);
    // Member 0 is visible even when the row is folded, so its badge can be seen on the member
    // itself.
    r.members[0]->SetBadge(true);
    EXPECT_FALSE(r.badge->IsActiveSelf());
}

TEST_F(ExpandableRowTest, AMemberOutOfUseGivesItsPinnedPlaceToTheNextOne) {
    ExpandableRow r = MakeRow(5);
    r.members[1]->SetControl(false);
    EXPECT_TRUE(r.members[1]->GetGameObject()->IsActiveSelf()) << "until the layout after the frame's updates";
    m_engine.RunFrame();
    // Member 1 is out and member 3 has moved up into the third pinned place. Members 0, 2, 3 and 4
    // remain in use, one more than can be pinned, so member 4 stays folded and the toggle stays.
    EXPECT_EQ(Shown(r), (std::vector<bool>{true, false, true, true, false}));
    EXPECT_TRUE(r.members[3]->isPin);
    EXPECT_TRUE(r.toggle->IsActiveSelf()) << "four in use";
    r.members[4]->SetControl(false);
    m_engine.RunFrame();
    EXPECT_FALSE(r.toggle->IsActiveSelf()) << "three in use: nothing to fold";
}

// Six cells a page: the toggle and the three pinned members take four of them on every page, a plain child one
// more; the folded members fill the rest page by page, and the toggle steps through the pages back to folded. The
// toggle is the last of the shown page: at the foot of the last column in use, folded and on every page.
TEST_F(ExpandableRowTest, TheToggleStepsThroughThePagesOfFoldedMembersThatFitTheRow) {
    using Shows = std::vector<bool>;
    using Cell = std::pair<int, int>; // column, row
    constexpr bool T = true, F = false;
    struct Case {
        const char* name;
        int members, pageCells, fixed;
        std::vector<Shows> pages;   // after each tap from folded, back to folded
        std::vector<Cell> toggleAt; // folded, then on each page (none without pages)
    };
    // The number of pages is the count of folded members divided by the free cells, rounded up.
    // Seven members leave 4 folded, and 6 cells less 3 pinned and the toggle leave 2 free, giving
    // two pages. With six members and a plain child, 3 are folded and 1 cell is free, giving three
    // pages. Without page cells all folded members share a single page.
    const Case cases[] = {
        {"two pages", 7, 6, 0, {{T, T, T, T, T, F, F}, {T, T, T, F, F, T, T}}, {{1, 2}, {1, 2}, {1, 2}}},
        {"the last page part full", 6, 6, 0, {{T, T, T, T, T, F}, {T, T, T, F, F, T}}, {{1, 2}, {1, 2}, {1, 2}}},
        {"a plain child takes a cell",
         6,
         6,
         1,
         {{T, T, T, T, F, F}, {T, T, T, F, T, F}, {T, T, T, F, F, T}},
         {{1, 2}, {1, 2}, {1, 2}, {1, 2}}},
        {"one page: two states", 5, 6, 0, {{T, T, T, T, T}}, {{1, 2}, {1, 2}}},
        {"folded in one column, the last page part full",
         9,
         8,
         0,
         {{T, T, T, T, T, T, T, F, F}, {T, T, T, F, F, F, F, T, T}},
         {{0, 3}, {1, 3}, {1, 3}}},
        {"no pages: all on one", 7, 0, 0, {{T, T, T, T, T, T, T}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpandableRow r = MakeRow(c.members, c.pageCells, c.fixed);
        const Shows folded(c.members, false);
        Shows pinned = folded;
        // The first three members are the pinned ones, so each case needs at least three members.
        std::fill(pinned.begin(), pinned.begin() + 3, true);
        EXPECT_EQ(Shown(r), pinned);
        EXPECT_EQ(r.row->PageCount(), static_cast<int>(c.pages.size()));
        // With three rows, three pinned members fill column 0 and push the toggle to the foot of
        // column 1, {1, 2}. With four rows the toggle still fits below them, at {0, 3}.
        if (!c.toggleAt.empty()) {
            EXPECT_EQ(CellOf(r.toggle), c.toggleAt[0]) << "folded";
        }
        auto* arrow = r.toggle->GetComponent<platform::ui::Animation>();
        for (size_t page = 0; page < c.pages.size(); ++page) {
            SCOPED_TRACE(page + 1);
            r.row->OnClick();
            // Page 0 means folded, so the first tap leads to page 1 while the index into the table
            // is still 0.
            EXPECT_EQ(r.row->Page(), static_cast<int>(page + 1));
            EXPECT_TRUE(r.row->IsExpanded());
            // Read straight after the tap, with no frame in between: a member of the previous page
            // is already off here, unlike on folding, where hiding waits for the tween.
            EXPECT_EQ(Shown(r), c.pages[page]);
            // The arrow turns up when the next tap would fold the row. With a single page that is
            // already so after the first tap.
            const bool last = page + 1 == c.pages.size();
            EXPECT_EQ(arrow->IsPlaying(ui::ExpandableUIController::OpenAnimation), last) << "turned up on the last";
            EXPECT_EQ(arrow->IsPlaying(ui::ExpandableUIController::CloseAnimation), !last) << "down before it";
            m_engine.RunFrames(15); // a member that left the page stays hidden
            EXPECT_EQ(Shown(r), c.pages[page]);
            // On a part full page the toggle does not follow directly after the last member. Six
            // members in 6 cells leave one member at {1, 0} on page 2, and the toggle still sits
            // at {1, 2}, with the cell between them empty.
            if (!c.toggleAt.empty()) {
                EXPECT_EQ(CellOf(r.toggle), c.toggleAt[page + 1]) << "the last of the page";
            }
        }
        // A tap on the last page leads back to folded instead of to another page.
        r.row->OnClick();
        EXPECT_EQ(r.row->Page(), 0);
        EXPECT_TRUE(arrow->IsPlaying(ui::ExpandableUIController::CloseAnimation));
        m_engine.RunFrames(15);
        EXPECT_EQ(Shown(r), pinned) << "folded again";
        platform::Destroy(r.row->GetGameObject());
        m_engine.RunFrame();
    }
}

// The toggle's badge tells of a member that wants attention and is not on the shown page.
TEST_F(ExpandableRowTest, TheBadgeShowsWhileItsMemberIsNotOnTheShownPage) {
    struct Case {
        int member;
        std::vector<bool> badge; // folded, page 1, page 2, folded
    };
    // Seven members in 6 cells put members 3 and 4 on page 1 and members 5 and 6 on page 2. Member
    // 3's badge therefore leaves the toggle only on page 1, member 6's only on page 2, and pinned
    // member 0 never puts one there.
    for (const Case& c : {Case{3, {true, false, true, true}}, Case{6, {true, true, false, true}},
                          Case{0, {false, false, false, false}}}) {
        SCOPED_TRACE(c.member);
        ExpandableRow r = MakeRow(7, 6);
        r.members[c.member]->SetBadge(true);
        // Holds the folded state before any tap. Three taps then add page 1, page 2 and folded
        // again, which makes the four values of the table.
        std::vector<bool> badge{r.badge->IsActiveSelf()};
        for (int tap = 0; tap < 3; ++tap) {
            r.row->OnClick();
            badge.push_back(r.badge->IsActiveSelf());
        }
        EXPECT_EQ(badge, c.badge);
        platform::Destroy(r.row->GetGameObject());
        m_engine.RunFrame();
    }
}

// Members going out of use on the last page leave one page fewer: the row shows the last one left, and one in
// use comes back in its place among the pages.
TEST_F(ExpandableRowTest, AShownPageThatNoLongerExistsGivesWayToTheLastOneLeft) {
    ExpandableRow r = MakeRow(7, 6);
    r.row->OnClick();
    r.row->OnClick();
    ASSERT_EQ(r.row->Page(), 2);
    // Members 5 and 6 are all that page 2 shows. Without them 2 folded members remain for 2 free
    // cells, so one page is left and the row falls back from page 2 to page 1.
    r.members[5]->SetControl(false);
    r.members[6]->SetControl(false);
    m_engine.RunFrame();
    EXPECT_EQ(r.row->PageCount(), 1);
    EXPECT_EQ(r.row->Page(), 1);
    EXPECT_EQ(Shown(r), (std::vector<bool>{true, true, true, true, true, false, false}));
    // Page 1 has become the last page without a tap, so the arrow has to be turned up by the
    // refresh itself.
    EXPECT_TRUE(
        r.toggle->GetComponent<platform::ui::Animation>()->IsPlaying(ui::ExpandableUIController::OpenAnimation));
    // Three folded members need two pages again, but the row stays on page 1. Member 5 is in use
    // and yet hidden until the next tap.
    r.members[5]->SetControl(true);
    m_engine.RunFrame();
    EXPECT_EQ(r.row->PageCount(), 2);
    EXPECT_EQ(Shown(r), (std::vector<bool>{true, true, true, true, true, false, false})) << "on page 2";
    r.row->OnClick();
    EXPECT_EQ(Shown(r), (std::vector<bool>{true, true, true, false, false, true, false}));
}

TEST_F(SmallComponentsTest, ThemeIconsShowTheThemesTheLiveRoomKnows) {
    // A live room that knows theme 8 and answers null for every other id.
    struct Themes : ui::ILiveRoomThemes {
        const Orvel::Match3::Config::SuitThemeItem* FindTheme(int32_t id) const override {
            return id == 8 ? &known : nullptr;
        }
        Orvel::Match3::Config::SuitThemeItem known;
    } themes;
    themes.known.set_pve_icon("theme_beach");
    ui::UIServices::SetLiveRoomThemes(&themes);
    auto* widget = MakeRect(m_canvas, "Themes", {300, 100})->AddComponent<ui::ThemeIconWidget>();
    for (int i = 0; i < 3; ++i) {
        GameObject* slot = MakeRect(widget->GetGameObject(), ("Slot" + std::to_string(i)).c_str(), {90, 90});
        slot->AddComponent<platform::ui::Image>();
        widget->themesImage.emplace_back(slot->AddComponent<ui::SpriteLoader>());
    }
    const auto shown = [&] {
        std::vector<bool> out;
        for (const auto& slot : widget->themesImage) {
            out.push_back(slot->GetGameObject()->IsActiveSelf());
        }
        return out;
    };
    widget->Load(items::kSuit); // themes 3 and 8
    EXPECT_EQ(widget->suitId, items::kSuit);
    // Each theme keeps the slot of its position. Theme 3 is unknown, so slot 0 is hidden and theme
    // 8 stays in slot 1 instead of moving up; slot 2 has no theme to show.
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    // One id more than there are slots, so the fourth has to be ignored.
    const int32_t given[] = {8, 8, 8, 8};
    widget->Load(given);
    // Themes given directly belong to no suit, so the suit id of the earlier load is replaced by
    // -1.
    EXPECT_EQ(widget->suitId, -1);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true})) << "as many as there are slots";
    widget->Load(4242);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false})) << "an unknown suit shows nothing";
    // `themes` is a local, so the service must let go of it before the test ends.
    ui::UIServices::SetLiveRoomThemes(nullptr);
}

TEST_F(SmallComponentsTest, SmallIndicatorsAndAids) {
    // The online sign.
    auto* image = MakeRect(m_canvas, "Sign", {40, 40})->AddComponent<platform::ui::Image>();
    auto* sign = image->GetGameObject()->AddComponent<ui::UIKxConnectSign>();
    sign->onlineImage = image;
    sign->onlineSprite = platform::ui::Sprite::Create("UICommon/Online");
    sign->offlineSprite = platform::ui::Sprite::Create("UICommon/Offline");
    sign->SetOnline(false);
    EXPECT_EQ(image->GetSprite(), sign->offlineSprite);
    sign->SetOnline(true);
    EXPECT_EQ(image->GetSprite(), sign->onlineSprite);

    // The hover check runs every registered callback pair.
    auto* hover = MakeRect(m_canvas, "Hover", {40, 40})->AddComponent<ui::UIHoverCheckTool>();
    std::vector<std::string> heard;
    hover->RegisterMoveHandle([&] { heard.push_back("move1"); }, [&] { heard.push_back("exit1"); });
    hover->RegisterMoveHandle([&] { heard.push_back("move2"); }, [&] { heard.push_back("exit2"); });
    platform::ui::PointerEventData data;
    hover->OnPointerEnter(data);
    hover->OnPointerExit(data);
    // Entering runs all the move callbacks in the order of registration and leaving runs all the
    // exit ones, so a later registration does not replace an earlier one.
    EXPECT_EQ(heard, (std::vector<std::string>{"move1", "move2", "exit1", "exit2"}));

    // The colour balance: all the way to the first colour, half way, all the way to the second.
    auto* balance = MakeRect(m_canvas, "Balance", {1, 1})->AddComponent<ui::ColorBalance>();
    // The percentage runs from 100, the pair's first colour, to -100, its second, with an even mix
    // at 0. The -250 below counts as -100 and so gives pure magenta.
    balance->RedCyan.percentage = 100;
    balance->BlueYellow.percentage = 0;
    balance->GreenMagneta.percentage = -250; // clamped
    balance->Apply();
    EXPECT_EQ(balance->RedCyan.pair, (platform::ui::Color{1, 0, 0, 1}));
    EXPECT_NEAR(balance->BlueYellow.pair.g, 0.46078432f, 1e-6f);
    EXPECT_EQ(balance->GreenMagneta.pair, (platform::ui::Color{1, 0, 1, 1}));
    // The result is the average of the three pairs. Their red parts are 1 from red, 0.5 from the
    // mix of blue and yellow, and 1 from magenta, which makes about 0.833.
    EXPECT_NEAR(balance->applyColor.r, (1.0f + 0.5f + 1.0f) / 3.0f, 1e-6f);

    // The renaming aid.
    auto* track = MakeRect(m_canvas, "Track", {1, 1})->AddComponent<ui::TMPConvertTrack>();
    track->source = MakeRect(m_canvas, "Old", {1, 1})->AddComponent<platform::ui::Text>();
    track->target = MakeRect(m_canvas, "New", {1, 1})->AddComponent<platform::ui::Text>();
    track->widgetName = "Title";
    // Both objects are named after widgetName: the target takes it unchanged, the source with a
    // suffix that keeps the two distinct.
    track->ReplaceName();
    EXPECT_EQ(track->source->GetGameObject()->GetName(), "Title_[******]");
    EXPECT_EQ(track->target->GetGameObject()->GetName(), "Title");
}

TEST_F(SmallComponentsTest, ADetailImageKeepsItsDetailInItsOwnMaterial) {
    GameObject* object = MakeRect(m_canvas, "Detail", {100, 50});
    // Off while the fields are set, so that the first frame already passes the final values to the
    // material.
    object->SetActive(false);
    auto* detail = object->AddComponent<ui::DetailImage>();
    detail->detailTexture = "UIFX/Sparkle";
    detail->tilling = {2, 3};
    detail->velocity = {0.5f, -0.25f};
    detail->detailStrength = 0.7f;
    object->SetActive(true);
    m_engine.RunFrame(); // its first frame
    const platform::ui::MaterialTexture texture = detail->GetMaterial().GetTexture("_DetailTex");
    EXPECT_EQ(texture.texture, "UIFX/Sparkle");
    EXPECT_EQ(texture.scale, (platform::ui::Vector2{2, 3}));
    // The velocity is handed over as the texture's offset unchanged; it is not multiplied by the
    // time that has passed.
    EXPECT_EQ(texture.offset, (platform::ui::Vector2{0.5f, -0.25f}));
    EXPECT_FLOAT_EQ(detail->GetMaterial().GetFloat("_Strength"), 0.7f);

    const platform::ui::Rect rect{-50, -25, 100, 50};
    EXPECT_EQ(ui::DetailImage::DetailUV({-50, -25}, rect), (platform::ui::Vector2{0, 0}));
    EXPECT_EQ(ui::DetailImage::DetailUV({50, 25}, rect), (platform::ui::Vector2{1, 1}));
    // The point is measured from the rect's lower corner and divided by its size: (0 + 50) / 100
    // and (0 + 25) / 50 both give 0.5.
    EXPECT_EQ(ui::DetailImage::DetailUV({0, 0}, rect), (platform::ui::Vector2{0.5f, 0.5f}));
    // A rect without size has nothing to divide by, so every point in it maps to the origin.
    EXPECT_EQ(ui::DetailImage::DetailUV({3, 4}, platform::ui::Rect{}), (platform::ui::Vector2{0, 0}));
}

TEST_F(SmallComponentsTest, TheFanChannelOpensOnlyASetAndAllowedLink) {
    std::vector<std::string> opened;
    // Records the links instead of opening them. The callback refers to the local `opened`, so it
    // has to be taken out again before this test ends.
    shell::OpenHyperlink::SetUrlOpener([&](std::string_view url) { opened.emplace_back(url); });
    shell::OpenHyperlink::SetAllowedSchemes("https");
    auto* channel = MakeRect(m_canvas, "Channel", {1, 1})->AddComponent<ui::SocialChannelWidget>();
    struct Case {
        const char* url;
        bool opens;
    };
    // An empty link counts as not set, the second has a scheme that is not in the allowed list,
    // and only the third passes both conditions.
    for (const Case& c : {Case{"", false}, Case{"file:///etc/passwd", false}, Case{"https://discord.gg/orvel", true}}) {
        SCOPED_TRACE(c.url);
        ui::SocialChannelWidget::SetDiscordURL(c.url);
        opened.clear();
        EXPECT_EQ(channel->OnClick(), c.opens);
        // The returned flag and the opener must agree: a refused link never reaches the opener, an
        // accepted one reaches it exactly once.
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
    }
    // The link, the schemes and the opener are static and would carry over into later tests.
    ui::SocialChannelWidget::SetDiscordURL("");
    shell::OpenHyperlink::SetAllowedSchemes("");
    shell::OpenHyperlink::SetUrlOpener({});
}

} // namespace
} // namespace orvel::test
