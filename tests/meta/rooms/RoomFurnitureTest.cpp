/*
 * Drives furniture pieces through being added and removed, and checks on which frame they show,
 * hide and lose their effects. The task tests build a piece with the Piece helper, start
 * RunAddTask or RunDeleteTask, run frames, and then look at the piece and at the effect object
 * beside it under the shared room. The expected counts rest on 60 frames a second, so a 0.5 s
 * state takes about 30. Between cases the room is destroyed, so that an effect left from one
 * cannot be taken for that of the next.
 */
#include "RoomTestSupport.h"

#include "meta/rooms/RoomFurniture.h"
#include "meta/rooms/RoomFurnitureEffect.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/effects/ParticleSystem.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/scene/WorldRenderer.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using meta::rooms::RoomFurniture;
using meta::rooms::RoomFurnitureEffect;
using Fx = RoomFurniture::RunTaskFx;
using platform::GameObject;

class RoomFurnitureTest : public RoomTest {
protected:
    // A piece under a "Room" parent, with an animator over the piece states and a 200 x 100 pixel picture;
    // one frame runs so that its effect names are fixed.
    RoomFurniture* Piece(Fx add, Fx remove, std::string addState, std::string deleteState) {
        if (m_room == nullptr) {
            m_room = World("Room");
        }
        GameObject* object = World("Sofa", m_room);
        auto* image = object->AddComponent<platform::ui::SpriteRenderer>();
        image->SetSprite(platform::ui::Sprite::Create("Room/Sofa", {0, 0, 200, 100}));
        auto* animator = object->AddComponent<platform::ui::Animator>();
        std::string error;
        animator->SetController(platform::ui::AnimatorController::FromJson(
            platform::ui::Json::parse(m_catalog->LoadAssetAsync("Animations/Piece").WaitForCompletion()->bytes), {},
            error));
        auto* piece = object->AddComponent<RoomFurniture>();
        // Anything that selects an effect has to be set here, ahead of Frames(1); set on the
        // returned piece it would come too late.
        piece->mRunStartFX = add;
        piece->mRunDeleteFX = remove;
        piece->m_RunTaskAnimationState = std::move(addState);
        piece->m_RunDeleteAnimationState = std::move(deleteState);
        piece->m_Image = image;
        // 1.5, -0.5 and 2.0 are exact in binary floating point, so the tests can compare them with
        // EXPECT_EQ.
        piece->fxAddPosition = {1.5f, -0.5f};
        piece->fxAddScale = 2.0f;
        Frames(1);
        return piece;
    }

    GameObject* EffectBeside() const {
        for (size_t i = 0; i < m_room->GetChildCount(); ++i) {
            GameObject* child = m_room->GetChild(i);
            // A destroyed object can stay among the children until the frame has dealt with it, so
            // a pending one already counts as gone.
            if (child->GetComponent<RoomFurnitureEffect>() != nullptr && !child->IsDestroyPending()) {
                return child;
            }
        }
        return nullptr;
    }

    GameObject* m_room = nullptr;
};

TEST(RoomFurnitureNames, EveryEffectValueNamesItsAsset) {
    const struct {
        int value;
        std::string_view name;
    } cases[] = {
        {0, "vfx_furniture"},
        {1, "vfx_furniture_box_close"},
        {2, "vfx_furniture_box_open"},
        {3, "vfx_furniture_hammer_screwdriver"},
        {4, "vfx_furniture_room_broom"},
        {5, "vfx_furniture_somke"},
        {6, "vfx_furniture_vacuum_cleaner"},
        {7, "vfx_furniture_broom"},
        {8, "vfx_furniture_ladder"},
        {9, "vfx_furniture_Roller_brush"},
        {10, "vfx_furniture_room_mop"},
        {11, ""},
        {12, "vfx_furniture"}, // outside the table: the default
        {-1, "vfx_furniture"}, // compared unsigned
    };
    for (const auto& c : cases) {
        // The cast lets the table go past 0 to 11. Taken as unsigned, -1 is a very large number,
        // so it gets the default name just as 12 does.
        EXPECT_EQ(RoomFurniture::EffectName(static_cast<Fx>(c.value)), c.name) << c.value;
    }
}

TEST_F(RoomFurnitureTest, AdditionsWaitForTheirEffectAndStateAndShowThePieceAfterTheEffect) {
    struct Case {
        const char* name;
        Fx fx;
        const char* state;
        bool shownAtOnce; // visible right after the call
        int minFrames, maxFrames;
        bool effect; // an effect object stands beside the piece when the task ends
    };
    // Frames are seconds times 60, with a few more allowed for the load. The effect holds the
    // piece back for 1 s and the 0.5 s state follows it, so the fifth row needs 60 + 30 = 90. Tiny
    // lasts 0.1 ms, which becomes 1 ms and takes one frame; rounded down to 0 it would take none.
    // The ladder effect has no asset in the catalog, so its load fails and the piece appears
    // without the wait.
    const Case cases[] = {
        {"no effect, no state: the same frame", Fx::None, "", true, 0, 0, false},
        {"no effect, a 0.5 s state", Fx::None, "Build", true, 29, 31, false},
        {"the add wait rounds up to whole milliseconds", Fx::None, "Tiny", true, 1, 1, false},
        {"an effect, no state: 1 s after the load", Fx::VFXFurniture, "", false, 60, 63, true},
        {"an effect and a 0.5 s state", Fx::VFXFurniture, "Build", false, 90, 94, true},
        {"a failed effect load: no effect and no wait", Fx::VFXLadder, "", false, 1, 2, false},
    };
    for (const Case& c : cases) {
        RoomFurniture* piece = Piece(c.fx, Fx::None, c.state, "");
        piece->InitAddState(false);
        platform::Task<void> task = piece->RunAddTask();
        // No frame has run yet: without an effect the piece must become visible inside the
        // RunAddTask call itself.
        EXPECT_EQ(piece->GetGameObject()->IsActiveSelf(), c.shownAtOnce) << c.name;
        const int frames = FramesUntil(task);
        EXPECT_GE(frames, c.minFrames) << c.name;
        EXPECT_LE(frames, c.maxFrames) << c.name;
        EXPECT_FALSE(task.IsFaulted()) << c.name;
        EXPECT_TRUE(piece->GetGameObject()->IsActiveSelf()) << c.name;
        GameObject* effect = EffectBeside();
        // The effect lasts 3 s, about 180 frames, so it is still there when a task of 60 to 94
        // frames ends.
        EXPECT_EQ(effect != nullptr, c.effect) << c.name;
        if (effect != nullptr) {
            auto* t = effect->GetComponent<platform::ui::Transform>();
            EXPECT_EQ(t->GetLocalPosition().x, 1.5f) << c.name;
            EXPECT_EQ(t->GetLocalPosition().y, -0.5f) << c.name;
            EXPECT_EQ(t->GetLocalScale().z, 2.0f) << c.name;
            // The emitters take the piece's picture as their shape.
            auto* sparks = effect->Find("Sparks")->GetComponent<platform::ui::ParticleSystem>();
            EXPECT_EQ(sparks->GetShapeSprite(), piece->m_Image->GetSprite()) << c.name;
        }
        // The pointer is cleared so that Piece builds a new room instead of using the destroyed
        // one, and the frame lets the destruction finish.
        platform::Destroy(m_room);
        m_room = nullptr;
        Frames(1);
    }
}

TEST_F(RoomFurnitureTest, RemovalsHideThePieceAfterTheirEffectOrTheirRoundedUpState) {
    struct Case {
        const char* name;
        Fx fx;
        const char* state;
        int minFrames, maxFrames; // until RunDeleteTask completes
        bool shownWhileEffect;    // visible in the frame after the effect loaded
        bool shownAtEnd;          // visible when the task completes
        int hiddenAfter;          // frames after completion until hidden (0: hidden at completion)
    };
    // In the last row the task is over at once while the hiding goes on without it, so the end of
    // RunDeleteTask does not mean that the piece is gone. Its 121 frames are 2 x 60 + 1.
    const Case cases[] = {
        {"no effect, no state: hidden at once", Fx::None, "", 0, 0, false, false, 0},
        {"an effect, no state: shown while it plays, hidden after", Fx::VFXSmoke, "", 60, 63, true, false, 0},
        // 1.2 s rounds up to 2 s, after one frame.
        {"no effect, a 1.2 s state: hidden 2 s and a frame later", Fx::None, "Remove", 0, 0, true, true, 121},
    };
    for (const Case& c : cases) {
        RoomFurniture* piece = Piece(Fx::None, c.fx, "", c.state);
        piece->InitAddState(true);
        platform::Task<void> task = piece->RunDeleteTask();
        if (c.minFrames > 0) {
            Frames(2);
            EXPECT_EQ(piece->GetGameObject()->IsActiveSelf(), c.shownWhileEffect) << c.name;
        }
        const int frames = FramesUntil(task);
        EXPECT_GE(frames, c.minFrames) << c.name;
        EXPECT_LE(frames + (c.minFrames > 0 ? 2 : 0), c.maxFrames + 2) << c.name;
        EXPECT_EQ(piece->GetGameObject()->IsActiveSelf(), c.shownAtEnd) << c.name;
        if (c.hiddenAfter > 0) {
            // This brackets frame 121: after 119 frames the piece must still be visible, after 119
            // + 3 = 122 it must be hidden.
            Frames(c.hiddenAfter - 2);
            EXPECT_TRUE(piece->GetGameObject()->IsActiveSelf()) << c.name << ": not before its rounded-up time";
            Frames(3);
            EXPECT_FALSE(piece->GetGameObject()->IsActiveSelf()) << c.name;
        }
        platform::Destroy(m_room);
        m_room = nullptr;
        Frames(1);
    }
}

TEST_F(RoomFurnitureTest, EffectsGoWithTheirOwnTimerOrWithThePieceAndAreReleasedOnce) {
    // The smoke's own 0.5 s runs out while the 1 s removal wait goes on.
    RoomFurniture* smoky = Piece(Fx::None, Fx::VFXSmoke, "", "");
    platform::Task<void> removal = smoky->RunDeleteTask();
    Frames(2);
    ASSERT_NE(EffectBeside(), nullptr);
    // 2 + 32 = 34 frames lie past the smoke's 30 but well before the removal's 60, so the release
    // cannot come from the piece being hidden.
    Frames(32);
    EXPECT_EQ(EffectBeside(), nullptr) << "released by its own timer";
    EXPECT_TRUE(smoky->DeleteFxHandle().IsReleased());
    FramesUntil(removal);
    EXPECT_FALSE(smoky->GetGameObject()->IsActiveSelf());
    platform::Destroy(m_room);
    m_room = nullptr;
    Frames(1);

    // The 3 s effect of an addition goes as soon as the piece is hidden.
    RoomFurniture* sofa = Piece(Fx::VFXFurniture, Fx::None, "", "");
    platform::Task<void> addition = sofa->RunAddTask();
    FramesUntil(addition);
    ASSERT_NE(EffectBeside(), nullptr);
    sofa->GetGameObject()->SetActive(false);
    Frames(1);
    EXPECT_EQ(EffectBeside(), nullptr) << "released with the piece";
    EXPECT_TRUE(sofa->AddFxHandle().IsReleased());
    // With the 60 or so frames of the addition this goes past the effect's 180, so its timer has
    // run out before ReleaseInstance is asked again.
    Frames(200); // the effect's own timer finds its handle released: nothing is released twice
    EXPECT_FALSE(meta::rooms::RoomServices::ReleaseInstance(sofa->AddFxHandle()));
}

TEST_F(RoomFurnitureTest, LoadStatesFollowTheTasksDoneness) {
    // InitAddState shows the piece when the task is done and hides it when not. InitDeleteState
    // hides it when done and otherwise leaves it alone: in the last two rows shown stays shown and
    // hidden stays hidden. An undone removal therefore cannot bring back a hidden piece.
    const struct {
        bool initiallyActive;
        bool add; // InitAddState, else InitDeleteState
        bool completed;
        bool active;
    } cases[] = {
        {false, true, true, true},  {true, true, false, false},   {true, false, true, false},
        {true, false, false, true}, {false, false, false, false},
    };
    for (const auto& c : cases) {
        RoomFurniture* piece = Piece(Fx::None, Fx::None, "", "");
        piece->GetGameObject()->SetActive(c.initiallyActive);
        c.add ? piece->InitAddState(c.completed) : piece->InitDeleteState(c.completed);
        EXPECT_EQ(piece->GetGameObject()->IsActiveSelf(), c.active) << c.initiallyActive << c.add << c.completed;
        platform::Destroy(m_room);
        m_room = nullptr;
        Frames(1);
    }
}

} // namespace
} // namespace orvel::test
