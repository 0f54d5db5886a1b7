// Chip-flying elements on their content prefabs: the curtain and the drill pulling chips into their counters,
// the magic hat throwing chips out and resetting, the tin box sending tins to cells, and a goal piece whose
// view is missing still landing. Every flight gives its chip view back to the pool.

#include "ElementFixture.h"

#include "match3/view/elements/ViewCurtainConfig.h"
#include "match3/view/elements/ViewDrillConfig.h"
#include "match3/view/elements/ViewMagicHatConfig.h"
#include "match3/view/elements/ViewTinBoxConfig.h"
#include "match3/view/spawn/ViewSortingLayerID.h"
#include "match3/view/spawn/ViewSpawner.h"
#include "platform/core/GameObject.h"
#include "platform/ui/animation/Skeleton.h"
#include "platform/ui/effects/WorldText.h"
#include "platform/ui/scene/SortingLayers.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/scene/WorldRenderer.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace orvel::match3::view::test {
namespace {

using namespace chips;

// Sends actions to elements that make chips fly and checks each flight at its start, on the way
// and after landing. Tests add their birth patterns to the level first, then call Load(), which
// preloads that level and the views, and only then add chips. Actions start animation states or
// delayed calls that Frames() moves on, so a position or count is read after enough frames for the
// flight. Handles, reference counts and pool counts show whether a flown view went back to the
// pool or stayed on the board.
class FlyingElementTest : public ElementFixture {
protected:
    template <class T> T& ConfigOf(const ViewChipHandle& chip) {
        auto* config = dynamic_cast<T*>(chip.ViewChip()->GetViewConfig());
        EXPECT_NE(config, nullptr) << "the prefab carries its element configuration";
        return *config;
    }
    // An object without a transform yields the default vector instead of failing.
    static platform::ui::Vector3 PositionOf(const platform::GameObject* object) {
        const auto* transform = platform::ui::Transform::Of(object);
        return transform != nullptr ? transform->GetPosition() : platform::ui::Vector3();
    }
    size_t FreeChips() { return m_Controller->GetPool().FreeCount<ViewChip>(); }
    // Fills the caller's parameter in place. The key decides which case is tested: one the view
    // holds makes that chip fly, an unknown one has a new view made at `pos`.
    void Pull(CollectChipParam& param, uint32_t chipId, int2 pos, int32_t key, int32_t flyFrame = 12) const {
        param.Info = ChipInfoOf(chipId, pos, key);
        param.FlyFrame = flyFrame;
    }
};

// The sample tuning's curtain values: the engine's flight frames, a pull that gathers speed towards the tag,
// and the flight control points of each board region (3 right-bottom, 2 left-bottom, 1 right-top, else
// left-top).
TEST_F(FlyingElementTest, TheCurtainsTuningComesFromTheSampleAsset) {
    EXPECT_EQ(m_Config->CurtainFlyFrame, 30);
    EXPECT_EQ(m_Config->CurtainFlyCameraFrame, 40);
    const platform::ui::AnimationCurve& curve = m_Config->CurtainFlyCurve;
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 1.0f);
    // A straight line would give 0.5 at half time, so a value below 0.4 proves the slow start.
    EXPECT_LT(curve.Evaluate(0.5f), 0.4f) << "slow at first";
    struct Case {
        int region;
        float2 first, second;
    };
    // Regions 1 and 3 mirror 0 and 2 in x. Regions 4 and -1 expect the same points as 0, which
    // pins the fallback to left-top for numbers outside the known range.
    const Case cases[] = {{0, {-1.5f, 1.0f}, {-0.5f, 3.0f}},  {1, {1.5f, 1.0f}, {0.5f, 3.0f}},
                          {2, {-2.0f, -1.0f}, {-1.0f, 2.0f}}, {3, {2.0f, -1.0f}, {1.0f, 2.0f}},
                          {4, {-1.5f, 1.0f}, {-0.5f, 3.0f}},  {-1, {-1.5f, 1.0f}, {-0.5f, 3.0f}}};
    for (const Case& c : cases) {
        float2 first, second;
        m_Config->GetCurtainBezierControlPoint(first, second, c.region);
        EXPECT_EQ(first, c.first) << "region " << c.region;
        EXPECT_EQ(second, c.second) << "region " << c.region;
    }
}

TEST_F(FlyingElementTest, ACurtainTakesItsSizeCountAndTagColourFromItsPattern) {
    struct Case {
        uint32_t width, height;
        int32_t link;
        uint32_t chip; // the pattern's first chip: the tag's colour
    };
    // Covers wide, square, single-cell and tall curtains, and a count of 0, which must still be
    // shown as text.
    const Case cases[] = {{3, 2, 12, 1}, {4, 4, 5, 3}, {1, 1, 1, 5}, {2, 5, 0, 2}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // Pattern ids start at 1, and the chips below use the same i + 1 to name their pattern.
        Pattern(config::EChipType_Curtain, static_cast<uint32_t>(i + 1), c.width, c.height, c.link, c.chip);
    }
    InitBoard(8, 8);
    Load({kCurtain});
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const std::string name = fmt::format("{} x {}", c.width, c.height);
        ViewChipHandle chip = AddChip(kCurtain, {0, 0}, static_cast<int32_t>(i + 1), static_cast<uint32_t>(i + 1));
        auto& curtain = ConfigOf<ViewCurtainConfig>(chip);
        EXPECT_EQ(curtain.Width(), static_cast<int32_t>(c.width)) << name;
        EXPECT_EQ(curtain.Height(), static_cast<int32_t>(c.height)) << name;
        EXPECT_EQ(curtain.NeedCollectCount(), c.link) << name;
        EXPECT_EQ(curtain.m_Text->GetText(), std::to_string(c.link)) << name;
        const platform::ui::Vector3 centre = curtain.m_Offset->GetLocalPosition();
        // Cells are 1.16 apart, so 0.58 is half a cell and the centre lies (size - 1) halves from
        // the first cell. Three by two cells give x = 1.16 and y = 0.58, and a single cell gives
        // 0.
        EXPECT_FLOAT_EQ(centre.x, (static_cast<float>(c.width) - 1) * 0.58f) << name;
        EXPECT_FLOAT_EQ(centre.y, (static_cast<float>(c.height) - 1) * 0.58f) << name;
        EXPECT_FLOAT_EQ(curtain.m_Grades[0].DestroyEffectOffset.x, centre.x) << name << ": effects burst at the centre";
        // The cloth keeps the asset's margin around the cells; the rope reaches from the top to the middle.
        const platform::ui::Vector2 cloth = curtain.m_Sprite->GetSize();
        // Cloth size minus cell size must be the same in both directions, whatever the shape. The
        // test needs no figure for the margin itself, only that width and height share it.
        EXPECT_NEAR(cloth.x - static_cast<float>(c.width) * 1.16f, cloth.y - static_cast<float>(c.height) * 1.16f,
                    1e-4f)
            << name;
        const float rope = curtain.m_Rope->GetSize().y;
        // The rope is always 0.05 shorter than half the cloth: a cloth 4.74 high has a half of
        // 2.37 and a rope of 2.32.
        EXPECT_NEAR(rope - cloth.y * 0.5f, 2.32f - 2.37f, 1e-4f) << name;
        EXPECT_FLOAT_EQ(platform::ui::Transform::Of(curtain.m_Rope->GetGameObject())->GetLocalPosition().y, rope);
        // The rope sits its own length up and the tag hangs the same length down, so both must
        // follow when the size changes.
        EXPECT_FLOAT_EQ(curtain.m_Tag->GetLocalPosition().y, -rope) << name;
        // Colour values count from 1 while the background list counts from 0, hence the minus one
        // in the lookup. The red channel alone is compared.
        const int colour = static_cast<int>(m_Config->GetChipColor(c.chip));
        EXPECT_EQ(curtain.m_TextBG.Renderer->GetColor().r, curtain.m_TextBGColors[static_cast<size_t>(colour - 1)].r)
            << name;
    }
    // A lost grade and a missing pattern change nothing.
    ViewChipHandle chip = AddChip(kCurtain, {0, 0}, 10, 2);
    auto& curtain = ConfigOf<ViewCurtainConfig>(chip);
    // Pattern 1 exists, with width 3 and count 12, so only the negative grade can stop it from
    // being applied. Pattern 99 does not exist. The values must remain those of pattern 2: width 4
    // and count 5.
    curtain.SetGrade(config::EColor_None, 1, -1);
    curtain.SetGrade(config::EColor_None, 99, 0);
    EXPECT_EQ(curtain.Width(), 4);
    EXPECT_EQ(curtain.NeedCollectCount(), 5);
}

// The curtain and the drill pull chips the same way: a chip the view holds flies out of the table, one it
// does not is made on its cell; each landing counts down and the flown view goes back to its pool.
TEST_F(FlyingElementTest, PulledChipsFlyToTheCounterAndCountItDown) {
    Pattern(config::EChipType_Curtain, 1, 3, 2, 12, 1);
    // For a drill the pattern's width is its direction, so this one points right; the 8 is its
    // count.
    Pattern(config::EChipType_Drill, 1, 1, 1, 8, 2);
    InitBoard(8, 8);
    Load({kCurtain, kDrill, 1});
    ViewChipHandle curtainChip = AddChip(kCurtain, {0, 0}, 1, 1);
    ViewChipHandle drillChip = AddChip(kDrill, {5, 5}, 2, 1);
    struct Element {
        const char* name;
        ViewConfig* config;
        EChipActionType action;
        std::function<int32_t()> count;
        std::function<platform::ui::Vector3()> target;
    };
    auto& curtain = ConfigOf<ViewCurtainConfig>(curtainChip);
    auto& drill = ConfigOf<ViewDrillConfig>(drillChip);
    const Element elements[] = {
        {"curtain", &curtain, EChipActionType::Curtain_CollectChip, [&] { return curtain.NeedCollectCount(); },
         [&] { return curtain.CounterPosition(); }},
        {"drill", &drill, EChipActionType::Drill_CollectChip, [&] { return drill.NeedCollectCount(); },
         [&] { return PositionOf(drill.GetText()->GetGameObject()); }},
    };
    int32_t key = 10;
    for (const Element& element : elements) {
        m_Sounds.Played.clear();
        const int32_t before = element.count();
        // Taken before the held chip is added, so the comparison after landing covers the held
        // view as well as the one made for the second pull.
        const size_t free = FreeChips();
        ViewChipHandle held = AddChip(1, {3, 3}, ++key);
        CollectChipParam heldParam;
        Pull(heldParam, 1, {3, 3}, key);
        element.config->OnAction(element.action, &heldParam);
        // The chip leaves the table as soon as the pull starts, although its view is still in use
        // for the flight. Code that looks the key up during the flight finds nothing.
        EXPECT_EQ(m_Controller->GetChip(key), nullptr) << element.name << ": out of the chip table";
        CollectChipParam freshParam;
        // No chip was added under this new key, so the element has to make the view itself at
        // (4,4).
        Pull(freshParam, 1, {4, 4}, ++key);
        element.config->OnAction(element.action, &freshParam);
        EXPECT_EQ(element.count(), before) << element.name << ": nothing counted before the landing";
        // Two frames of a twelve-frame flight: the view has left its cell but has not landed, so
        // its transform can still be read through the handle.
        Frames(2);
        const platform::ui::Vector3 midway = held.ViewChip()->GetTransform()->GetPosition();
        EXPECT_NE(midway.x, m_Controller->GetPos(3, 3).x) << element.name << ": the held chip flies";
        // Well past the twelve flight frames, so both landings have happened: the curtain goes
        // from 12 to 10 and the drill from 8 to 6.
        Frames(30);
        EXPECT_EQ(element.count(), before - 2) << element.name;
        EXPECT_FALSE(held.IsVaild()) << element.name << ": given back on landing";
        EXPECT_EQ(FreeChips(), free) << element.name << ": both flown views are back in the pool";
        // One sound for each chip and no other; the drill uses the curtain's collect sound too.
        EXPECT_EQ(m_Sounds.Played,
                  (std::vector<std::string>{"SE_Obstacle_Curtain_Collect", "SE_Obstacle_Curtain_Collect"}))
            << element.name;
        (void)element.target;
    }
    EXPECT_EQ(curtain.m_Text->GetText(), "10");
    EXPECT_EQ(drill.GetText()->GetText(), "6");
    // No flight may leave a state behind once its chip has landed.
    EXPECT_EQ(m_Controller->AnimationStateCount(), 0u);
}

TEST_F(FlyingElementTest, ADrillShowsTheArmOfItsDirectionAndMovesAboveTheBoardAtItsLastGrade) {
    const char* const arms[] = {"Top", "Right", "Bottom", "Left"};
    for (uint32_t direction = 0; direction < 4; ++direction) {
        // The direction goes in as the width: 0 top, 1 right, 2 bottom, 3 left, the order of the
        // names above. The counts 3 to 6 differ so that a text read from the wrong pattern shows
        // up.
        Pattern(config::EChipType_Drill, direction + 1, direction, 1, static_cast<int32_t>(3 + direction), 1);
    }
    InitBoard(6, 6);
    Load({kDrill});
    for (uint32_t direction = 0; direction < 4; ++direction) {
        ViewChipHandle chip = AddChip(kDrill, {1, 1}, static_cast<int32_t>(direction + 1), direction + 1);
        auto& drill = ConfigOf<ViewDrillConfig>(chip);
        EXPECT_EQ(drill.Direction(), static_cast<EDirection>(direction));
        for (uint32_t arm = 0; arm < 4; ++arm) {
            // Exactly one arm may be active; the other three must be switched off and not merely
            // left as the prefab has them.
            EXPECT_EQ(chip.ViewChip()->GetGameObject()->Find(arms[arm])->IsActiveSelf(), arm == direction)
                << "direction " << direction << ", arm " << arms[arm];
        }
        // Each arm has its own count text, so the drill has to pick the one below the visible arm;
        // a text on a hidden arm would not be seen.
        EXPECT_EQ(drill.GetText(), chip.ViewChip()
                                       ->GetGameObject()
                                       ->Find(std::string(arms[direction]) + "/Count")
                                       ->GetComponent<platform::ui::WorldText>());
        EXPECT_EQ(drill.GetText()->GetText(), std::to_string(3 + direction));
    }
    // The layers are defined for the whole process, not for this fixture, which is why the test
    // empties the list again at its end.
    platform::ui::SortingLayers::Define({"Default", "MatchEffect", "UI"});
    ViewChipHandle chip = AddChip(kDrill, {3, 3}, 9, 1);
    auto& drill = ConfigOf<ViewDrillConfig>(chip);
    const auto* body = chip.ViewChip()->GetGameObject()->Find("Body")->GetComponent<platform::ui::WorldRenderer>();
    // From 1 to 0 the drill still stands on the board and keeps its layer. Only the step to -1,
    // its last, lifts the body to the effect layer.
    drill.OnMinusGrade(config::EColor_None, 1, 1, 0);
    EXPECT_EQ(body->GetSortingLayerName(), "Default");
    drill.OnMinusGrade(config::EColor_None, 1, 0, -1);
    EXPECT_EQ(body->GetSortingLayerName(), "MatchEffect");
    platform::ui::SortingLayers::Define({});
}

TEST_F(FlyingElementTest, AMagicHatThrowsItsChipsAfterTheDelayAndResetsAfterItsDestroyAnimation) {
    InitBoard(6, 6);
    // The fade lasts a single frame at 60 frames a second, so the three frames below are enough to
    // finish it.
    Load({kMagicHat, 1});
    // Delayed calls run once play has started.
    m_Controller->FadeIn(1.0f / 60.0f);
    Frames(3);
    ViewChipHandle hat = AddChip(kMagicHat, {0, 0}, 1, 0, 2);
    auto& config = ConfigOf<ViewMagicHatConfig>(hat);
    // Both chips start on the hat's own cell and differ only by key, and the action below picks
    // them by those keys.
    ViewChipHandle first = AddChip(1, {0, 0}, 2);
    AddChip(1, {0, 0}, 3);
    const platform::ui::Vector3 start = first.ViewChip()->GetTransform()->GetPosition();

    MagicHatSpawnChipParam fire;
    fire.TargetPos1 = {4, 4};
    fire.ChipKey1 = 2;
    fire.TargetPos2 = {2, 5};
    fire.ChipKey2 = 3;
    fire.ChipKey3 = 77; // not the view's: skipped
    fire.FlyFrame = 30;
    fire.MagicHatGrade = 1;
    fire.NeedReset = true;
    m_Sounds.Played.clear();
    config.OnAction(EChipActionType::FireMagicHatSpawnChip, &fire);
    // The hat was added at grade 2 and takes the grade from the action at once, before any frame
    // has run.
    EXPECT_EQ(hat.ViewChip()->Grade, 1);
    EXPECT_TRUE(config.NeedReset());
    // Until its flight starts a thrown chip is parked far off in x, so it is not seen lying on the
    // hat during the delay.
    EXPECT_EQ(first.ViewChip()->GetTransform()->GetPosition().x, ViewMagicHatConfig::ParkedAt) << "out of sight";
    EXPECT_FALSE(m_Sounds.Played.empty()) << "the hat's grade-0 destroy sound";
    // Stops two frames short of the delay, so a throw that started early would already have moved
    // the chip.
    Frames(m_Config->MagicHatDelayFlyFrame - 2);
    EXPECT_EQ(first.ViewChip()->GetTransform()->GetPosition().x, ViewMagicHatConfig::ParkedAt) << "still waiting";
    // Covers the last frames of the delay, the 30-frame flight and the hat's destroy animation,
    // after which the reset runs.
    Frames(60);
    const platform::ui::Vector3 landed = first.ViewChip()->GetTransform()->GetPosition();
    EXPECT_FLOAT_EQ(landed.x, m_Controller->GetPos(4, 4).x);
    EXPECT_FLOAT_EQ(landed.y, m_Controller->GetPos(4, 4).y);
    EXPECT_NE(landed.x, start.x);
    // Unlike a chip pulled into a counter, a thrown one only changes its place, so its handle must
    // stay valid after landing.
    EXPECT_TRUE(first.IsVaild()) << "a thrown chip stays the board's";
    EXPECT_FALSE(config.NeedReset()) << "the reset ran after the destroy animation";

    // A grade lost before the delayed reset plays the reset first; the delayed call then finds none pending.
    fire.ChipKey1 = fire.ChipKey2 = fire.ChipKey3 = 0;
    config.OnAction(EChipActionType::FireMagicHatSpawnChip, &fire);
    ASSERT_TRUE(config.NeedReset());
    // Comes before any frame has passed, so the delayed reset is still pending. It has to be
    // played and cleared here, before the grade's own destroy animation starts.
    config.OnMinusGrade(hat.ViewChip()->Color, 0, 1, 0);
    EXPECT_FALSE(config.NeedReset());
    // The hat's throws and resets are baked.
    const auto current = [&] {
        const ViewSpineBake* bake = config.m_BakeAnimation->Playing();
        return bake != nullptr ? bake->AnimationName : std::string();
    };
    EXPECT_EQ(current(), "destroy") << "the lost grade's destroy animation follows the reset";
    Frames(34); // past the throw's destroy length, when the delayed call runs
    EXPECT_NE(current(), "reset") << "no second reset from the delayed call";

    // Complete: no idle, no clicks, no reset any more; a reused view starts over.
    config.OnAction(EChipActionType::FireMagicHatComplete, nullptr);
    EXPECT_TRUE(config.IsCompleted());
    const ViewSpineGrade* grade = config.TryGetGradeConfig(1, hat.ViewChip()->Color);
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(config.GetIdleAnimation(*grade), "");
    fire.NeedReset = true;
    fire.ChipKey1 = fire.ChipKey2 = fire.ChipKey3 = 0;
    config.OnAction(EChipActionType::FireMagicHatSpawnChip, &fire);
    Frames(40);
    EXPECT_EQ(config.m_Skeleton->GetAnimationState().GetCurrent(0), nullptr) << "a completed hat never resets";
    // Initialising the same view again clears the completion and brings the idle animation back,
    // as a pooled view needs for its next chip.
    config.OnInit(hat.ViewChip());
    EXPECT_FALSE(config.IsCompleted());
    EXPECT_EQ(config.GetIdleAnimation(*grade), config.m_DefualtIdleAnimation);
}

TEST_F(FlyingElementTest, ATinBoxSendsATinFromItsCornerToItsCellWhereItShowsGradeZero) {
    InitBoard(6, 6);
    Load({kTinBox, kTin});
    // Box and tin share the cell (1,1), with the tin already on the board at grade 1 under key 2.
    // The box sends that existing chip and makes no new one.
    ViewChipHandle box = AddChip(kTinBox, {1, 1}, 1, 0, 1);
    ViewChipHandle tin = AddChip(kTin, {1, 1}, 2, 0, 1);
    auto& config = ConfigOf<ViewTinBoxConfig>(box);
    CollectionCreatorSpawnCollection spawn;
    spawn.TargetPos = {4, 2};
    spawn.ChipKey = 2;
    spawn.FlyFrame = 30;
    config.OnAction(EChipActionType::CollectionCreator_SpawnCollection, &spawn);
    Frames(2); // a state started this frame first moves on the next pass
    const platform::ui::Vector3 cell = m_Controller->GetPos(1, 1);
    const platform::ui::Vector3 early = tin.ViewChip()->GetTransform()->GetPosition();
    // The tin began at the cell's centre, so an x greater than the centre's this early fits a
    // start at the box's corner.
    EXPECT_GT(early.x, cell.x) << "it leaves from the corner";
    // More than the 30 flight frames, so the tin has landed on (4,2), where its grade has dropped
    // from 1 to 0.
    Frames(40);
    const platform::ui::Vector3 landed = tin.ViewChip()->GetTransform()->GetPosition();
    EXPECT_FLOAT_EQ(landed.x, m_Controller->GetPos(4, 2).x);
    EXPECT_FLOAT_EQ(landed.y, m_Controller->GetPos(4, 2).y);
    EXPECT_EQ(tin.ViewChip()->Grade, 0);
    // A key the view does not hold sends nothing.
    spawn.ChipKey = 9;
    config.OnAction(EChipActionType::CollectionCreator_SpawnCollection, &spawn);
    // Read without stepping a frame, so a flight started for the unknown key would still be
    // counted. It also shows that the first flight has ended.
    EXPECT_EQ(m_Controller->AnimationStateCount(), 0u);
}

// Elements that stay while their goal counts send a piece of their own to it: the element keeps its place
// in the chip table and the piece lands.
TEST_F(FlyingElementTest, PrintersAndJarsStayAndSendAPieceToTheGoal) {
    InitBoard(3, 3);
    Load({kReceiptPrinter, kCookieJar});
    struct Case {
        uint32_t chip;
    };
    const Case cases[] = {{kReceiptPrinter}, {kCookieJar}};
    int32_t key = 0;
    for (const Case& c : cases) {
        // The printer is still on the cell when the jar is added. The two are told apart by key,
        // which is why the key goes on counting between cases.
        ViewChipHandle element = AddChip(c.chip, {1, 1}, ++key);
        GoalActionParam goal;
        goal.ChipKey = key;
        goal.ChipId = c.chip;
        goal.ChipType = m_Config->GetChipType(c.chip);
        // The grade does not change, so the element has no reason to leave the board, yet its goal
        // still counts and needs something to fly.
        goal.PrevGrade = 0;
        goal.CurrGrade = 0;
        goal.GoalType = config::EGoalType_MinusGrade;
        m_Controller->ExecuteActions({&goal});
        // The count rises as soon as the action is executed and falls only on landing. A piece
        // that never landed would keep it at 1.
        EXPECT_EQ(m_Controller->Inputs().FlyGoalCountThisFrame, 1) << c.chip << ": one flight counted";
        Frames(90);
        EXPECT_EQ(m_Controller->Inputs().FlyGoalCountThisFrame, 0) << c.chip << ": and landed";
        ASSERT_TRUE(element.IsVaild()) << c.chip << ": the element stays";
        EXPECT_EQ(m_Controller->GetChip(key), element.ViewChip()) << c.chip;
        // One reference is the board's own. A higher count would mean that the flight still holds
        // the element and keeps it out of the pool.
        EXPECT_EQ(element.ViewChip()->ReferenceCount(), 1) << c.chip;
    }
    EXPECT_EQ(m_Controller->AnimationStateCount(), 0u);
}

// A goal piece whose view asset was never loaded stands in as a labelled picture that still flies, so the
// engine's count of flights in the air comes back to zero.
class LandingCounter final : public IFlyGoalAction {
public:
    void Init(View&, const FlyGoalParam&) override { ++Inits; }
    // Stands in for a whole flight: it lands at once and drops the reference on the piece, which
    // is the duty of whoever flies it.
    void Fly(View& view, float, const FlyGoalParam&) override {
        ++Flights;
        view.RemoveReference();
    }
    int Inits = 0;
    int Flights = 0;
};

TEST_F(FlyingElementTest, AGoalPieceWithoutItsViewStillFlies) {
    InitBoard(3, 3);
    // Only the chip's own view is loaded, so the path asked for below has nothing behind it.
    Load({1});
    ViewChipHandle chip = AddChip(1, {1, 1}, 1);
    LandingCounter landing;
    // Init and Fly both run inside this call, as no frame is stepped before the counts are read.
    // Fly has then already released the piece, so the returned pointer is only compared with null
    // and not used.
    View* piece = chip.ViewChip()->GetViewConfig()->CollectGoal("Match3Views/NotLoaded", config::EColor_None, {},
                                                                FlyGoalParam(), &landing);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(landing.Inits, 1);
    EXPECT_EQ(landing.Flights, 1);
}

} // namespace
} // namespace orvel::match3::view::test
