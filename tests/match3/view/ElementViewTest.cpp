// Element configurations on their content prefabs: bow groups redrawing their shared border, bow ties,
// coloured cases taking bottles out, and the owner references they hold while animating.

#include "ViewFixture.h"

#include "match3/view/elements/View9GridConfig.h"
#include "match3/view/elements/ViewBowGroup.h"
#include "match3/view/elements/ViewChainConfig.h"
#include "match3/view/elements/ViewColoredCaseConfig.h"
#include "match3/view/elements/ViewReceiptPrintConfig.h"
#include "match3/view/elements/ViewSeedBoxConfig.h"
#include "match3/view/spawn/ViewSpawner.h"
#include "platform/core/GameObject.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/scene/WorldRenderer.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace orvel::match3::view::test {
namespace {

// Calls element configurations and groups directly with grade changes and actions, then checks
// what they show: corner sprites, sorting orders, animator states, bottles and sounds. Results
// that need a pass are read only after Frames() or OnUpdateChangeChips() has run. Pool and
// reference counts tell who still holds a view. The last test needs no prefab and puts its
// configurations on a bare object.
constexpr uint32_t kBow = 103;
constexpr uint32_t kChain = 32;
constexpr uint32_t kBowTie = 140;
constexpr uint32_t kColoredCase8 = 146;

class ElementViewTest : public ViewFixture {
protected:
    ChipInfo Info(uint32_t chipId, int2 pos, int32_t key, int32_t grade = 0) const {
        return ChipInfoOf(chipId, pos, key, 0, grade);
    }
    void Load(uint32_t chipId) {
        m_Controller->ViewSpawner()->Load(chipId);
        while (!m_Controller->ViewSpawner()->IsPreloadCompleted()) {
        }
    }
    // The pattern numbers the corners show (0: none), read back from the sprite names.
    static std::array<int, 4> Shown(const View9GridConfig& config) {
        // A corner stays 0 when it has no renderer, no sprite, or a sprite that matches none of
        // the patterns 1 to 15. The null check in the loop condition also keeps an empty corner
        // from matching a pattern that has no sprite.
        std::array<int, 4> shown{};
        for (size_t i = 0; i < 4; ++i) {
            const auto& sprite = config.m_Corners[i] != nullptr ? config.m_Corners[i]->GetSprite() : nullptr;
            for (int p = 1; sprite != nullptr && p <= 15; ++p) {
                if (sprite == config.PatternSprite(p)) {
                    shown[i] = p;
                }
            }
        }
        return shown;
    }
    // Makes no OnUpdate call, unlike the Frames() of ElementFixture, so a test that relies on
    // delayed calls needs more than this.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            RunFrame();
            m_Controller->OnAnimationStateUpdate();
        }
    }
};

// Uses EXPECT because gtest's fatal ASSERT macros work only in functions returning void, and this
// one returns a reference.
View9GridConfig& NineGrid(ViewChip* chip) {
    auto* config = dynamic_cast<View9GridConfig*>(chip->GetViewConfig());
    EXPECT_NE(config, nullptr) << "the bow prefab carries a nine-grid configuration";
    return *config;
}

TEST_F(ElementViewTest, ABowGroupDrawsOneBorderAndRedrawsWhenABowGoes) {
    InitBoard(5, 5);
    Load(kBow);
    const std::vector<ChipInfo> infos = {Info(kBow, {0, 0}, 1), Info(kBow, {1, 0}, 2), Info(kBow, {2, 0}, 3)};
    std::unique_ptr<ViewChipGroup> group = m_Controller->ViewSpawner()->SpawnChipGroup(config::EChipType_Bow, 1, infos);
    ASSERT_NE(dynamic_cast<ViewBowGroup*>(group.get()), nullptr);
    using Patterns = std::array<int, 4>;
    // A lone bow shows 4, 8, 2 and 1. Where two bows join, one corner carries the sum and the one
    // facing it stays empty: bow 2 shows 12 = 4 + 8 in its first corner while bow 1's second is 0,
    // and bow 1 shows 3 = 2 + 1 in its last corner while bow 2's third is 0. The middle bow joins
    // on both sides and so has two empty corners.
    EXPECT_EQ(Shown(NineGrid(group->GetView(1))), (Patterns{4, 0, 2, 3}));
    EXPECT_EQ(Shown(NineGrid(group->GetView(2))), (Patterns{12, 0, 0, 3}));
    EXPECT_EQ(Shown(NineGrid(group->GetView(3))), (Patterns{12, 8, 0, 1}));
    EXPECT_FALSE(group->OnCollect(2, 0, -1, FlyGoalParam(), nullptr));

    // The middle bow goes: it shows its lone outline while it shrinks, the others close their ends.
    ViewChip* middle = group->GetView(2);
    ChipGradeParam grade;
    grade.PrevGrade = 0;
    grade.CurrGrade = -1;
    group->OnAction(2, EChipActionType::MinusGrade, &grade);
    EXPECT_TRUE(group->OnDestroy(2));
    EXPECT_FALSE(group->OnDestroy(2)) << "no longer a member";
    EXPECT_EQ(Shown(NineGrid(middle)), (Patterns{4, 8, 2, 1}));
    EXPECT_EQ(Shown(NineGrid(group->GetView(1))), (Patterns{4, 8, 2, 1}));
    // Bows 1 and 3 are two cells apart, so without the middle one neither has a neighbour and both
    // show the lone outline.
    EXPECT_EQ(Shown(NineGrid(group->GetView(3))), (Patterns{4, 8, 2, 1}));
    EXPECT_EQ(middle->ReferenceCount(), 1) << "the destroy state holds the view";
    Pool& pool = m_Controller->ViewSpawner()->GetPool();
    // Counted while the destroy state still holds the middle view. Its end gives back one view,
    // and releasing the group gives back the two remaining members, which makes three.
    const size_t free = pool.FreeCount<ViewChip>();
    Frames(60);
    EXPECT_EQ(pool.FreeCount<ViewChip>(), free + 1) << "back in its pool when the destroy state ends";
    group->RemoveReference();
    EXPECT_EQ(pool.FreeCount<ViewChip>(), free + 3);
}

TEST_F(ElementViewTest, ChainCornersMoveBetweenTheGroupsAboveAndBelowTheChip) {
    InitBoard(5, 5);
    ViewChipHandle lone = AddChip(kChain, {0, 0}, 1, 0, 1);
    m_Controller->OnUpdateChangeChips();
    auto* config = dynamic_cast<ViewChainConfig*>(lone.ViewChip()->GetViewConfig());
    ASSERT_NE(config, nullptr);
    for (size_t corner = 0; corner < 4; ++corner) {
        EXPECT_FALSE(config->IsInChainViewRender(config->m_CornerRenders[corner])) << "corner " << corner;
    }
    // The unlinked order is the baseline for both later checks: a linked corner must rise above it
    // and must return to exactly this value when the link goes.
    const int underOrder = config->m_CornerRenders[ViewChainConfig::RT][0]->GetSortingOrder();

    // A double chain at (1, 1) reaches the right-top corner.
    AddChip(kChain, {1, 1}, 2, 0, 1);
    // Links are read only after this pass, which the test runs again after each chip added or
    // removed. The new chain lies one cell up and right of the lone one, so only that corner may
    // change.
    m_Controller->OnUpdateChangeChips();
    EXPECT_TRUE(config->IsInChainViewRender(config->m_CornerRenders[ViewChainConfig::RT]));
    EXPECT_FALSE(config->IsInChainViewRender(config->m_CornerRenders[ViewChainConfig::LT]));
    EXPECT_GT(config->m_CornerRenders[ViewChainConfig::RT][0]->GetSortingOrder(), underOrder)
        << "the linked corner sorts over the chip";

    m_Controller->RemoveChip(2);
    m_Controller->OnUpdateChangeChips();
    EXPECT_FALSE(config->IsInChainViewRender(config->m_CornerRenders[ViewChainConfig::RT]));
    EXPECT_EQ(config->m_CornerRenders[ViewChainConfig::RT][0]->GetSortingOrder(), underOrder);
}

TEST_F(ElementViewTest, ABowTieClosesAtGradeOneOpensAtZeroAndIgnoresOtherGrades) {
    InitBoard(3, 3);
    ViewChipHandle tie = AddChip(kBowTie, {1, 1}, 1, 0, 0);
    auto* config = dynamic_cast<ViewAnimatorConfig*>(tie.ViewChip()->GetViewConfig());
    ASSERT_NE(config, nullptr);
    struct Step {
        int32_t grade;
        const char* state; // the state playing afterwards
    };
    // Each ignored grade follows a different accepted one: 2 must leave the tie in grade1 and 3
    // must leave it in grade0. A tie that took any non-zero grade as closed would fail on the last
    // step.
    const Step steps[] = {{1, "grade1"}, {2, "grade1"}, {0, "grade0"}, {3, "grade0"}};
    for (const Step& step : steps) {
        config->OnAddGrade(config::EColor_None, 0, 0, step.grade);
        Frames(1);
        EXPECT_TRUE(config->m_Animator->GetCurrentAnimatorStateInfo(0).IsName(step.state))
            << "after grade " << step.grade;
    }
}

TEST_F(ElementViewTest, AColouredCaseTakesItsBottlesOutOneByOneThenBurns) {
    // Pattern 1 of the eight-bottle case: colours 1 to 4 in its slots.
    PBBirthPatternGroup* patterns = m_Level.add_pattern_group();
    patterns->set_pattern_type(config::EChipType_ColoredCase8);
    PBBirthPattern* pattern = patterns->add_patterns();
    pattern->set_pattern_id(1);
    for (uint32_t chip : {1u, 2u, 3u, 4u}) {
        pattern->add_chips()->set_chip_id(chip);
    }
    // The pattern has to be in the level before the preload, and the chip added below then names
    // it by its id, 1.
    CompletePreload(m_Level);
    InitBoard(3, 3);
    // The grade is a bit set of the bottles left: 15 is binary 1111, so all four slots start full.
    ViewChipHandle chip = AddChip(kColoredCase8, {1, 1}, 1, 1, 15);
    auto* config = dynamic_cast<ViewColoredCaseConfig*>(chip.ViewChip()->GetViewConfig());
    ASSERT_NE(config, nullptr);
    ASSERT_EQ(config->m_ViewBottles.size(), 4u);
    EXPECT_EQ(config->m_Colors, (std::vector<EColor>{m_Config->GetChipColor(1), m_Config->GetChipColor(2),
                                                     m_Config->GetChipColor(3), m_Config->GetChipColor(4)}));

    struct Step {
        int32_t prevGrade, currGrade;
        int slotEmptied; // -1: none
        const char* sound;
    };
    // The bit that a step clears names the slot: 15 to 13 clears 2, slot 1, and 12 to 4 clears 8,
    // slot 3. Grade 0 means no bottles are left, so 4 to 0 already has its own sound, and the case
    // itself goes with 0 to -1.
    const Step steps[] = {
        {15, 13, 1, "SE_Obstacle_FlowerOpen"}, {13, 12, 0, "SE_Obstacle_FlowerOpen"},
        {12, 4, 3, "SE_Obstacle_FlowerOpen"},  {4, 0, 2, "SE_Obstacle_Clock"},
        {0, -1, -1, "SE_Obstacle_Boom"}, // b = 0 names no slot
    };
    // Carried from step to step, so a bottle taken earlier must also stay hidden in all later
    // steps.
    std::vector<bool> present(4, true);
    for (const Step& step : steps) {
        m_Sounds.Played.clear();
        config->OnMinusGrade(config::EColor_None, 1, step.prevGrade, step.currGrade);
        if (step.slotEmptied >= 0) {
            present[static_cast<size_t>(step.slotEmptied)] = false;
        }
        for (size_t slot = 0; slot < 4; ++slot) {
            EXPECT_EQ(config->m_ViewBottles[slot]->GetGameObject()->IsActiveSelf(), present[slot])
                << fmt::format("{} -> {}: slot {}", step.prevGrade, step.currGrade, slot);
        }
        EXPECT_EQ(m_Sounds.Played, std::vector<std::string>{step.sound}) << step.prevGrade << " -> " << step.currGrade;
    }
    EXPECT_EQ(ViewColoredCaseConfig::TakenBottle(15, 13), 2);
    // The three-bottle case plays none of these sounds.
    ViewChipHandle small = AddChip(145, {0, 0}, 2, 1, 7);
    m_Sounds.Played.clear();
    // The same kinds of step that sounded above: one bottle out with others left, then the last
    // one. The grades need not follow on from each other, since both are passed in.
    small.ViewChip()->GetViewConfig()->OnMinusGrade(config::EColor_None, 1, 7, 5);
    small.ViewChip()->GetViewConfig()->OnMinusGrade(config::EColor_None, 1, 1, 0);
    EXPECT_TRUE(m_Sounds.Played.empty());
    // A position here is a bit, not an index: 2 is the second bit, so slot 1, which holds chip 2's
    // colour. 3 has two bits set and 0 has none, so neither names a bottle.
    EXPECT_EQ(config->GetViewBottleColorByPosition(2), m_Config->GetChipColor(2));
    EXPECT_EQ(config->GetViewBottleByPosition(3), nullptr) << "not a single bit";
    EXPECT_EQ(config->GetViewBottleByPosition(0), nullptr);
}

// Completion comes only from the engine's complete action, and a pooled view reused for another element
// starts uncompleted.
TEST_F(ElementViewTest, SeedBoxesAndPrintersForgetTheirCompletionWhenReused) {
    platform::GameObject* object = m_Engine.GetScene().CreateObject("Elements");
    object->AddComponent<platform::ui::Transform>();
    auto* seedBox = object->AddComponent<ViewSeedBoxConfig>();
    auto* printer = object->AddComponent<ViewReceiptPrintConfig>();
    struct Element {
        const char* name;
        ViewConfig* config;
        EChipActionType complete;
        std::function<bool()> completed;
    };
    // The seed box has no complete action of its own in this table; it listens to the magic hat's.
    const Element elements[] = {
        {"seed box", seedBox, EChipActionType::FireMagicHatComplete, [&] { return seedBox->IsCompleted(); }},
        {"receipt printer", printer, EChipActionType::FireReceiptPrinterComplete,
         [&] { return printer->IsCompleted(); }},
    };
    for (const Element& element : elements) {
        Handle<View> owner = m_Controller->GetPool().Get<View>();
        element.config->OnInit(owner.Item);
        // Both elements get both firing actions, so neither its own kind of action nor the other's
        // may count as completion.
        element.config->OnAction(EChipActionType::FireReceiptPrinter, nullptr);
        element.config->OnAction(EChipActionType::FireMagicHatSpawnChip, nullptr);
        EXPECT_FALSE(element.completed()) << element.name << ": only the complete action completes it";
        element.config->OnAction(element.complete, nullptr);
        EXPECT_TRUE(element.completed()) << element.name;
        // A second OnInit on the same configuration stands for reuse from the pool and has to
        // clear the flag set just before.
        element.config->OnInit(owner.Item);
        EXPECT_FALSE(element.completed()) << element.name << ": reused for another chip";
        owner.RemoveReference();
    }
}

} // namespace
} // namespace orvel::match3::view::test
