// The chip-flying and skeletal elements' content: baked frames authored as sprite poses become one quad mesh
// per frame, the content prefabs carry their skeletons, bakes and animator states, a baked throw plays with the live
// skeleton off and gives way to it again, and a destroyed element's bake gives its owner reference back.

#include "ElementFixture.h"

#include "match3/view/elements/ViewCookieJarConfig.h"
#include "match3/view/elements/ViewCurtainConfig.h"
#include "match3/view/elements/ViewMagicHatConfig.h"
#include "match3/view/elements/ViewReceiptPrintConfig.h"
#include "match3/view/elements/ViewSpineBakeAnimation.h"
#include "match3/view/elements/ViewTinBoxConfig.h"
#include "match3/view/spawn/ViewSpawner.h"
#include "platform/core/GameObject.h"
#include "platform/ui/animation/Skeleton.h"
#include "platform/ui/scene/WorldRenderer.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

namespace orvel::match3::view::test {
namespace {

using namespace chips;

using platform::ui::Vector2;

// A 100 x 50 pixel sprite at 100 pixels a unit: a 1 x 0.5 quad around its centre.
platform::ui::SpritePtr Sprite() {
    return platform::ui::Sprite::Create("Test/Sprite", {0, 0, 100, 50});
}

// Checks the mesh built from a pose without a board. The first vertex is enough to tell moving,
// scaling and turning apart, because the rest quad's lower left corner (-0.5, -0.25) lands
// somewhere else in each of those cases.
TEST(ViewSpineBakePoseTest, APoseMovesScalesTurnsAndFadesTheSpritesQuad) {
    struct Case {
        const char* name;
        ViewSpineBakePose pose;
        Vector2 firstCorner; // the quad's first corner (the sprite's lower left)
        float alpha;
    };
    // Scaling works around the sprite's centre: -0.5 * 1.2 = -0.6 and -0.25 * 0.8 = -0.2. A
    // quarter turn is counter-clockwise and takes (x, y) to (-y, x), so (-0.5, -0.25) becomes
    // (0.25, -0.5). Fading leaves the corner where it was and changes only the vertex colour.
    const Case cases[] = {
        {"rest", {}, {-0.5f, -0.25f}, 1.0f},
        {"moved", {.X = 0.2f, .Y = -0.1f}, {-0.3f, -0.35f}, 1.0f},
        {"squashed", {.ScaleX = 1.2f, .ScaleY = 0.8f}, {-0.6f, -0.2f}, 1.0f},
        {"turned a quarter", {.Degrees = 90.0f}, {0.25f, -0.5f}, 1.0f},
        {"faded", {.Alpha = 0.25f}, {-0.5f, -0.25f}, 0.25f},
    };
    for (const Case& c : cases) {
        const platform::ui::MeshData mesh = ViewSpineBakeAnimation::PoseMesh(*Sprite(), c.pose);
        // The size is asserted, not just expected, because the lines below index the first vertex.
        ASSERT_EQ(mesh.vertices.size(), 4u) << c.name;
        EXPECT_EQ(mesh.indices.size(), 6u) << c.name;
        EXPECT_EQ(mesh.texture, "Test/Sprite") << c.name;
        EXPECT_NEAR(mesh.vertices[0].x, c.firstCorner.x, 1e-5f) << c.name;
        EXPECT_NEAR(mesh.vertices[0].y, c.firstCorner.y, 1e-5f) << c.name;
        ASSERT_EQ(mesh.colors.size(), 4u) << c.name;
        EXPECT_FLOAT_EQ(mesh.colors[0].a, c.alpha) << c.name;
    }
}

using SkeletalContentTest = ElementFixture;

// Compares the names stored in the configuration and its grades with what the skeleton really
// contains, so a renamed animation or skin in the content fails here by name.
TEST_F(SkeletalContentTest, EverySkeletalPrefabCarriesItsSkeletonBakesAndAnimationNames) {
    InitBoard(3, 3);
    Load({kMagicHat, kReceiptPrinter, kTinBox});
    struct Case {
        uint32_t chip;
        std::vector<std::string> animations; // what the configuration plays by name
    };
    const Case cases[] = {
        {kMagicHat, {"idle", "destroy", "click", "reset", "complete_idle"}},
        {kReceiptPrinter, {"idle", "print", "click", "complete"}},
        {kTinBox, {"idle", "destroy", "click"}},
    };
    // The chips share one cell and stay on the board together, so each needs its own key.
    int32_t key = 0;
    for (const Case& c : cases) {
        ViewChipHandle chip = AddChip(c.chip, {1, 1}, ++key);
        auto* config = dynamic_cast<ViewSpineConfig*>(chip.ViewChip()->GetViewConfig());
        ASSERT_NE(config, nullptr) << c.chip;
        ASSERT_NE(config->m_Skeleton, nullptr) << c.chip;
        ASSERT_NE(config->m_BakeAnimation, nullptr) << c.chip;
        // The bake has to point back at this very configuration, not just at some listener, for
        // its events to reach the element that started it.
        EXPECT_EQ(config->m_BakeAnimation->Event, config) << c.chip;
        for (const std::string& name : c.animations) {
            EXPECT_NE(config->m_Skeleton->GetSkeletonData()->FindAnimation(name), nullptr)
                << c.chip << " lacks " << name;
        }
        for (const ViewSpineGrade& grade : config->m_Grades) {
            // An empty name is allowed and means the grade has no animation for that moment; a
            // name that is filled in must exist in the skeleton.
            for (const std::string* name : {&grade.IdleAnimation, &grade.DestroyAnimation, &grade.ClickAnimation}) {
                EXPECT_TRUE(name->empty() || config->m_Skeleton->GetSkeletonData()->FindAnimation(*name) != nullptr)
                    << c.chip << " grade " << grade.Grade << ": " << *name;
            }
            // A default skin name is accepted without a lookup, since only other skins have to be
            // found by name.
            EXPECT_TRUE(platform::ui::SkeletonData::IsDefaultSkin(grade.Skin) ||
                        config->m_Skeleton->GetSkeletonData()->FindSkin(grade.Skin) != nullptr)
                << c.chip << " grade " << grade.Grade;
        }
        // Every authored bake became meshes, one per frame at 30 a second.
        ASSERT_FALSE(config->m_BakeAnimation->m_Bakes.empty()) << c.chip;
        // The expected count follows from the live animation's length: 0.5 s * 30 = 15 meshes.
        // Rounding to the nearest whole number keeps a duration such as 0.49999 from losing a
        // frame.
        for (const ViewSpineBake& bake : config->m_BakeAnimation->m_Bakes) {
            const auto* info = config->m_Skeleton->GetSkeletonData()->FindAnimation(bake.AnimationName);
            ASSERT_NE(info, nullptr) << bake.AnimationName;
            EXPECT_EQ(static_cast<int>(bake.Meshs.size()), static_cast<int>(std::lround(info->duration * 30.0f)))
                << c.chip << " " << bake.AnimationName;
        }
    }
}

// The animator elements of the same family: every state their configuration plays by name is a state of
// their animator (a missing one would play nothing, silently).
TEST_F(SkeletalContentTest, EveryAnimatorElementsNamedStatesAreInItsAnimator) {
    InitBoard(3, 3);
    Load({kCurtain, kDrill, kSeedBox, kCookieJar});
    int32_t key = 0;
    for (uint32_t chipId : {kCurtain, kDrill, kSeedBox, kCookieJar}) {
        ViewChipHandle chip = AddChip(chipId, {1, 1}, ++key);
        auto* config = dynamic_cast<ViewAnimatorConfig*>(chip.ViewChip()->GetViewConfig());
        ASSERT_NE(config, nullptr) << chipId;
        ASSERT_NE(config->m_Animator, nullptr) << chipId;
        const auto& controller = config->m_Animator->GetController();
        ASSERT_NE(controller, nullptr) << chipId;
        // These two names come from the shared base, so all four elements have them; the curtain
        // and the cookie jar add a collect animation of their own, reached by the casts below.
        std::vector<std::string> names = {config->m_CollectState, config->m_SpawnAnimation};
        if (const auto* curtain = dynamic_cast<const ViewCurtainConfig*>(config)) {
            names.push_back(curtain->m_CollectAnimation);
        }
        if (const auto* jar = dynamic_cast<const ViewCookieJarConfig*>(config)) {
            names.push_back(jar->m_CollectAnimation);
        }
        for (const ViewAnimatorGrade& grade : config->m_Grades) {
            names.insert(names.end(), {grade.DestroyState, grade.ClickState, grade.UpdateAddState});
        }
        for (const std::string& name : names) {
            // FindState answers with an index, and 0 is a valid one, so only a negative result
            // means the state is missing. Empty names are skipped as in the skeleton test.
            EXPECT_TRUE(name.empty() || controller->FindState(name) >= 0) << chipId << " lacks the state " << name;
        }
    }
}

TEST_F(SkeletalContentTest, ABakedThrowTurnsTheLiveSkeletonOffAndTheIdleBringsItBackWithoutTheMesh) {
    InitBoard(3, 3);
    Load({kMagicHat});
    // The last three arguments are the key, the pattern id and the grade: key 1, no pattern, grade
    // 2.
    ViewChipHandle chip = AddChip(kMagicHat, {1, 1}, 1, 0, 2);
    auto& hat = *dynamic_cast<ViewMagicHatConfig*>(chip.ViewChip()->GetViewConfig());
    // The baked frames are drawn by a mesh renderer on the chip's own object, so its vertex count
    // shows whether a baked frame is on screen.
    const auto* meshes = chip.ViewChip()->GetGameObject()->GetComponent<platform::ui::MeshRenderer>();
    ASSERT_NE(meshes, nullptr);
    EXPECT_TRUE(hat.m_Skeleton->IsEnabled()) << "the idle plays live";

    // Playing a name that has a bake swaps the two drawings at once: the live skeleton goes off
    // and the first mesh is up before any frame has run.
    hat.SetAnimation(ViewSpineConfig::ETrackIndex::Grade, "destroy");
    EXPECT_FALSE(hat.m_Skeleton->IsEnabled());
    EXPECT_TRUE(hat.m_BakeAnimation->IsPlaying());
    EXPECT_FALSE(meshes->GetMesh().vertices.empty());
    // At 60 frames a second the 0.5 s throw takes 30 frames, so 40 leave some to spare.
    Frames(40);
    EXPECT_FALSE(hat.m_BakeAnimation->IsPlaying()) << "a baked throw of 0.5 s is over";

    // The idle must clear the mesh as well as enable the skeleton; otherwise the throw's last
    // frame would stay visible together with the live pose.
    hat.SetAnimation(ViewSpineConfig::ETrackIndex::Idle, "idle");
    EXPECT_TRUE(hat.m_Skeleton->IsEnabled());
    EXPECT_TRUE(meshes->GetMesh().vertices.empty()) << "the last baked frame no longer draws under the skeleton";
}

TEST_F(SkeletalContentTest, ADestroyedElementsBakeGivesItsOwnerBack) {
    InitBoard(3, 3);
    Load({kMagicHat, kTinBox});
    struct Case {
        uint32_t chip;
        int32_t grade;
    };
    // Both passes can use key 1 and the same cell because the chip is taken off the board's table
    // within the pass.
    for (const Case& c : {Case{kMagicHat, 0}, Case{kTinBox, 0}}) {
        ViewChipHandle chip = AddChip(c.chip, {1, 1}, 1, 0, c.grade);
        // Counted after the chip was taken from the pool, so exactly one more free view is
        // expected when this one comes back.
        const size_t free = m_Controller->GetPool().FreeCount<ViewChip>();
        m_Controller->RemoveChip(1);
        {
            // A current grade of -1 is the step below the last grade and starts the destroy bake.
            // It has to come before the reference is dropped: the bake takes its own reference
            // here, and without that one the view would go back to the pool immediately and the
            // animation would be cut off.
            ChipGradeParam grade;
            grade.PrevGrade = 0;
            grade.CurrGrade = -1;
            chip.ViewChip()->OnAction(EChipActionType::MinusGrade, &grade);
        }
        chip.RemoveReference(); // the table's reference
        EXPECT_TRUE(chip.IsVaild()) << c.chip << ": held while its destroy bake plays";
        Frames(40);
        // The local handle doesn't keep the view alive; it turns invalid as soon as the last
        // counted reference is gone.
        EXPECT_FALSE(chip.IsVaild()) << c.chip << ": given back when the bake ends";
        EXPECT_EQ(m_Controller->GetPool().FreeCount<ViewChip>(), free + 1) << c.chip << ": back in the pool";
    }
}

} // namespace
} // namespace orvel::match3::view::test
