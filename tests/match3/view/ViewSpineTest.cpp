// Skeletal element configurations: baked-frame playback, grade and destroy tracks, the owner reference a
// destroy holds, clicks and the idle loop, and the time scale of a played length.

#include "ViewFixture.h"

#include "match3/view/elements/ViewSpineBakeAnimation.h"
#include "match3/view/elements/ViewSpineConfig.h"
#include "match3/view/views/View.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/animation/Skeleton.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/scene/WorldRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace orvel::match3::view::test {
namespace {

using platform::ui::SkeletonAnimation;
using Track = ViewSpineConfig::ETrackIndex;

// Checks when skeletal and baked animations start, end and report, and what the element
// configuration does with those reports. The bake tests step a ViewSpineBakeAnimation by hand and
// read its completions from a recorder. The ViewSpineTest cases run a ViewSpineConfig on a small
// skeleton built in memory, owned by a pooled View whose reference count shows whether a destroy
// is still held. Time moves through explicit steps, and the configuration needs its owner from
// OnInit before a grade loss can hold it.
class RecordingBakeEvent final : public IViewSpineBakeEvent {
public:
    // Folds track, name and loop flag into one string such as "2 idle loop", so a single
    // comparison covers the order and all three values. The name is copied because a string view
    // does not keep its text alive.
    void OnComplete(int trackIndex, std::string_view animationName, bool loop) override {
        Completions.push_back(std::to_string(trackIndex) + " " + std::string(animationName) + (loop ? " loop" : ""));
    }
    std::vector<std::string> Completions;
};

// The meshes are empty because the timing depends on their number alone: 30 meshes last about one
// second at 30 a second. Parentheses build a vector of that many elements.
ViewSpineBake Bake(std::string name, std::string skin, int meshes) {
    return ViewSpineBake{std::move(name), std::move(skin),
                         std::vector<platform::ui::MeshData>(static_cast<size_t>(meshes))};
}

TEST(ViewSpineBakeTest, FramesAreChosenByCeilingOfTimeAndTheLastReportsOnce) {
    ViewSpineBakeAnimation bake;
    RecordingBakeEvent events;
    bake.Event = &events;
    // The position in this list matters, as the Find checks further down compare against the
    // addresses of entries 1 and 2.
    bake.m_Bakes = {Bake("destroy", "", 30), Bake("idle", "default", 30), Bake("idle", "gold", 10)};
    struct Step {
        float delta;
        int mesh;
        size_t completions;
        bool playing;
    };
    ASSERT_TRUE(bake.Play(0, "", "destroy", false));
    // The deltas add up to 0.5, 27.5, 27.75 and 28.25 frames, which round up to meshes 1, 28, 28
    // and 29. Mesh 29 is the last of 30, so the bake ends on reaching it, and the extra second
    // afterwards must not report again.
    const Step once[] = {
        {1.0f / 60.0f, 1, 0, true},                  // ceil(0.5) = 1
        {27.5f / 30.0f - 1.0f / 60.0f, 28, 0, true}, // 27.5 / 30: frame 28
        {0.25f / 30.0f, 28, 0, true},                // 27.75 / 30: still 28
        {0.5f / 30.0f, 29, 1, false},                // past 28 / 30: the last mesh, reported, stopped
        {1.0f, 29, 1, false},
    };
    for (const Step& step : once) {
        bake.Advance(step.delta);
        EXPECT_EQ(bake.MeshIndex(), step.mesh) << "at " << bake.Time();
        EXPECT_EQ(events.Completions.size(), step.completions) << "at " << bake.Time();
        EXPECT_EQ(bake.IsPlaying(), step.playing) << "at " << bake.Time();
    }
    EXPECT_EQ(events.Completions, std::vector<std::string>{"0 destroy"});

    // A loop restarts and reports its first completion only.
    events.Completions.clear();
    ASSERT_TRUE(bake.Play(2, "default", "idle", true));
    for (int i = 0; i < 120; ++i) {
        // The 120 steps make two seconds, roughly two passes through the 30 meshes, yet a single
        // completion is expected.
        bake.Advance(1.0f / 60.0f);
    }
    EXPECT_TRUE(bake.IsPlaying());
    EXPECT_EQ(events.Completions, std::vector<std::string>{"2 idle loop"});

    // Skins: both default, or the same name.
    EXPECT_EQ(bake.Find("", "idle"), &bake.m_Bakes[1]);
    EXPECT_EQ(bake.Find("default", "idle"), &bake.m_Bakes[1]);
    EXPECT_EQ(bake.Find("gold", "idle"), &bake.m_Bakes[2]);
    // A named skin does not fall back to the default one: "destroy" exists without a skin but not
    // for "gold".
    EXPECT_EQ(bake.Find("gold", "destroy"), nullptr);
    // An unknown animation is refused with false, which lets the caller notice that there is no
    // bake to play.
    EXPECT_FALSE(bake.Play(1, "", "walk", false));

    // The random start lies inside the bake's length.
    ASSERT_TRUE(bake.Play(2, "", "idle", true));
    // The bake has 30 meshes, one second at 30 a second, so a start at 0.5 falls inside it.
    bake.SetRandomDelayAnimation(0.5f);
    EXPECT_FLOAT_EQ(bake.Time(), 0.5f);
}

TEST(ViewSpineBakeTest, TheChosenFrameIsTheMeshTheRendererDraws) {
    platform::Engine engine;
    platform::GameObject* object = engine.GetScene().CreateObject("Baked");
    object->AddComponent<platform::ui::Transform>();
    auto* renderer = object->AddComponent<platform::ui::MeshRenderer>();
    auto* bake = object->AddComponent<ViewSpineBakeAnimation>();
    // Nothing in this test assigns the renderer; the bake has to find the one on its own object.
    ASSERT_EQ(bake->m_MeshRenderer, renderer);
    // Frame i is one triangle whose first vertex stands at x = i.
    ViewSpineBake destroy{"destroy", "", {}};
    for (int i = 0; i < 6; ++i) {
        platform::ui::MeshData mesh;
        // The x of the first vertex carries the frame number, so the mesh held by the renderer
        // tells which frame was chosen.
        mesh.vertices = {{static_cast<float>(i), 0}, {0, 1}, {1, 1}};
        destroy.Meshs.push_back(mesh);
    }
    bake->m_Bakes = {destroy};
    ASSERT_TRUE(bake->Play(0, "", "destroy", false));
    struct Step {
        float delta;
        int frame;
    };
    // 30 frames a second, the frame of ceil(time); the last one stays once the bake has ended.
    for (const Step& step : {Step{1.0f / 60.0f, 1}, Step{2.0f / 30.0f, 3}, Step{0.5f / 30.0f, 3}, Step{1.0f, 5}}) {
        // The time adds up to 0.5, 2.5 and 3 frames, giving frames 1, 3 and 3. The final second
        // runs far past the end and is held at frame 5, the last of the six.
        bake->Advance(step.delta);
        ASSERT_EQ(renderer->GetMesh().vertices.size(), 3u);
        EXPECT_EQ(renderer->GetMesh().vertices[0].x, static_cast<float>(step.frame)) << "at " << bake->Time();
    }
    // Tint and alpha reach the renderer.
    bake->SetColor({1, 0.5f, 0.5f, 1});
    bake->SetAlpha(0.25f);
    EXPECT_EQ(renderer->GetColor().g, 0.5f);
    EXPECT_EQ(renderer->GetColor().a, 0.25f);
}

// Replacing a running bake on track 0 must still deliver its completion, because a listener may be
// holding something until it arrives. Whether a report is due depends on the track of the bake
// being replaced, not on that of the new one.
TEST(ViewSpineBakeTest, AnInterruptedGradeBakeStillCompletes) {
    ViewSpineBakeAnimation bake;
    RecordingBakeEvent events;
    bake.Event = &events;
    bake.m_Bakes = {Bake("destroy", "", 30), Bake("start", "", 30), Bake("click", "", 5)};
    ASSERT_TRUE(bake.Play(0, "", "destroy", false));
    // Leaves "destroy" about three frames into its 30, far from its own end, so the completion can
    // come from the replacement alone.
    bake.Advance(0.1f);
    ASSERT_TRUE(bake.Play(0, "", "start", false));
    EXPECT_EQ(events.Completions, std::vector<std::string>{"0 destroy"});
    // A one-shot on another track is not a grade step: replacing it reports nothing.
    ASSERT_TRUE(bake.Play(1, "", "click", false));
    // The click on track 1 displaced "start" from track 0, hence the second report. One bake plays
    // at a time, whatever its track.
    EXPECT_EQ(events.Completions, (std::vector<std::string>{"0 destroy", "0 start"}));
    ASSERT_TRUE(bake.Play(1, "", "click", false));
    EXPECT_EQ(events.Completions.size(), 2u);
}

class ViewSpineTest : public ViewFixture {
protected:
    // Builds the element by hand: a skeleton with named animations and their lengths, three grades
    // sharing the same idle, and a view from the controller's pool as owner. Grade 2 gets no
    // destroy animation, so the tests have a grade that is lost without a delay.
    ViewSpineTest() {
        std::string error;
        m_Data = platform::ui::SkeletonData::FromJson(platform::ui::Json::parse(R"({"name": "hat", "animations": [
            {"name": "idle", "duration": 1}, {"name": "destroy", "duration": 0.5}, {"name": "click", "duration": 0.25},
            {"name": "press_end", "duration": 0.25}, {"name": "long", "duration": 1}]})"),
                                                      error);
        m_Object = m_Engine.GetScene().CreateObject("Hat");
        m_Object->AddComponent<platform::ui::Transform>();
        m_Skeleton = m_Object->AddComponent<SkeletonAnimation>();
        m_Skeleton->SetSkeletonData(m_Data);
        // Manual mode leaves all time steps to Advance, so engine frames cannot move an animation
        // on unnoticed.
        m_Skeleton->SetUpdateMode(platform::ui::SkeletonPlayer::UpdateMode::Manual);
        // Runs after the data is set, since the animation state is built from it.
        m_Skeleton->Initialize(true);
        m_Config = m_Object->AddComponent<ViewSpineConfig>();
        for (int grade = 0; grade <= 2; ++grade) {
            ViewSpineGrade entry;
            entry.Grade = grade;
            entry.IdleAnimation = "idle";
            entry.DestroyAnimation = grade == 2 ? "" : "destroy";
            entry.ClickAnimation = "click";
            m_Config->m_Grades.push_back(entry);
        }
        m_Config->m_ClickDisappearAnimation = "press_end";
        m_Owner = m_Controller->GetPool().Get<View>();
        // Ties the configuration to its owner; this is the view whose reference a destroy takes
        // and gives back.
        m_Owner.Item->OnInit(m_Config, nullptr);
    }
    ~ViewSpineTest() override {
        // The handle turns invalid once its view was recycled, so the reference is dropped just
        // when it is still held. This runs before the base fixture is torn down, while the
        // controller's pool still exists.
        if (m_Owner.IsVaild()) {
            m_Owner.RemoveReference();
        }
    }
    // An empty track reads as an empty string, so a test can compare for "nothing playing" in the
    // same way as for a name.
    std::string Playing(Track track) const {
        const auto entry = m_Skeleton->GetAnimationState().GetCurrent(static_cast<int>(track));
        return entry ? entry->GetAnimationName() : "";
    }
    // Moves in steps of a sixtieth of a second, so that an animation started by a completion also
    // gets its own updates. A call with 0.55 outlasts the 0.5 second destroy, and 0.3 outlasts the
    // 0.25 second clicks.
    void Advance(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
            m_Skeleton->Update(1.0f / 60.0f);
        }
    }

    platform::ui::SkeletonDataPtr m_Data;
    platform::GameObject* m_Object = nullptr;
    SkeletonAnimation* m_Skeleton = nullptr;
    // Hides the fixture's member of the same name: in these tests m_Config is the element's
    // configuration, not the shared view tuning.
    ViewSpineConfig* m_Config = nullptr;
    Handle<View> m_Owner;
};

TEST_F(ViewSpineTest, ADestroyHoldsTheOwnerUntilItsAnimationEnds) {
    m_Config->SetGrade(config::EColor_None, 0, 0);
    EXPECT_EQ(Playing(Track::Idle), "idle");
    m_Config->OnMinusGrade(config::EColor_None, 0, 0, -1);
    EXPECT_TRUE(m_Config->IsDestroying());
    // One reference belongs to the fixture's handle and one to the running destroy.
    EXPECT_EQ(m_Owner.Item->ReferenceCount(), 2);
    EXPECT_EQ(m_Config->LastSortingOrder, 10001) << "raised over the board while it plays";
    EXPECT_EQ(Playing(Track::Grade), "destroy");
    EXPECT_EQ(Playing(Track::Idle), "") << "a grade animation clears every track";
    Advance(0.55f);
    EXPECT_FALSE(m_Config->IsDestroying());
    EXPECT_EQ(m_Owner.Item->ReferenceCount(), 1) << "given back";
    EXPECT_EQ(m_Config->LastSortingOrder, 0);

    // Without a destroy animation the reference goes at once.
    m_Config->SetGrade(config::EColor_None, 0, 2);
    m_Config->m_Grades[2].DestroyAnimation.clear();
    m_Config->OnMinusGrade(config::EColor_None, 0, 2, 1);
    EXPECT_EQ(m_Config->ShowGrade(), 1) << "shown at once";
    // With the first entry gone, position 0 holds grade 1, which does have a destroy animation. No
    // destroy starts below, so entries are matched by their Grade value and not by position.
    m_Config->m_Grades.erase(m_Config->m_Grades.begin(), m_Config->m_Grades.begin() + 1); // grade 0 has no entry
    m_Config->OnMinusGrade(config::EColor_None, 0, 0, -1);
    EXPECT_FALSE(m_Config->IsDestroying());
    EXPECT_EQ(m_Owner.Item->ReferenceCount(), 1);
}

// While a destroy animation runs, the old grade stays visible and the new one waits: after the
// loss from 2 to 1 the shown grade is 2 and the next one 1. A further loss must first settle the
// waiting grade, or its picture would be skipped.
TEST_F(ViewSpineTest, ASecondGradeLossShowsThePostponedGradeFirst) {
    m_Config->SetGrade(config::EColor_None, 0, 2);
    m_Config->m_Grades[2].DestroyAnimation = "destroy";
    m_Config->OnMinusGrade(config::EColor_None, 0, 2, 1);
    EXPECT_EQ(m_Config->ShowGrade(), 2);
    EXPECT_EQ(m_Config->NextShowGrade(), 1);
    // The count is compared before and after, since applying the waiting grade puts the skeleton
    // back into its setup pose.
    const int poses = m_Skeleton->GetSetupPoseCount();
    m_Config->OnMinusGrade(config::EColor_None, 0, 1, 0);
    EXPECT_GT(m_Skeleton->GetSetupPoseCount(), poses);
    EXPECT_EQ(m_Config->ShowGrade(), 1) << "the first loss's grade shows before the second destroy starts";
    EXPECT_EQ(m_Config->NextShowGrade(), 0);
    Advance(0.55f);
    // Grade 0 still exists, so once the destroy ends it is shown and its idle starts again, unlike
    // a loss down to -1.
    EXPECT_EQ(m_Config->ShowGrade(), 0);
    EXPECT_EQ(Playing(Track::Idle), "idle");
}

TEST_F(ViewSpineTest, ClicksReturnToTheIdleButPressEndsDoNot) {
    m_Config->SetGrade(config::EColor_None, 0, 1);
    m_Config->OnClick(config::EColor_None, 1);
    EXPECT_EQ(Playing(Track::Default), "click");
    EXPECT_EQ(Playing(Track::Idle), "") << "a one-shot replaces the idle";
    Advance(0.3f);
    EXPECT_EQ(Playing(Track::Idle), "idle");
    // The idle is cleared by hand so that, if it were running after the press end, that
    // animation's end must have started it.
    m_Skeleton->GetAnimationState().ClearTrack(static_cast<int>(Track::Idle));
    m_Config->OnClickEnd();
    EXPECT_EQ(Playing(Track::LoopClick), "press_end");
    Advance(0.3f);
    EXPECT_EQ(Playing(Track::Idle), "");

    // A collection freezes the grade.
    m_Config->OnCollect(config::EColor_None, 1, 0, FlyGoalParam(), nullptr);
    EXPECT_TRUE(m_Config->IsCollecting());
    // The collection is still under way, so this change to grade 2 has to be ignored and 1 stays
    // visible.
    m_Config->SetGrade(config::EColor_None, 0, 2);
    EXPECT_EQ(m_Config->ShowGrade(), 1);
}

// The scale is the animation's duration divided by the wanted length: "long" lasts 1 second, so a
// length of 2 gives 0.5 and a length of 0.5 gives 2. Not-a-number means no length was asked for
// and leaves the normal speed.
TEST_F(ViewSpineTest, APlayedLengthSetsTheTimeScale) {
    struct Case {
        float length;
        float scale;
    };
    const Case cases[] = {{std::numeric_limits<float>::quiet_NaN(), 1.0f}, {2.0f, 0.5f}, {0.5f, 2.0f}};
    for (const Case& c : cases) {
        m_Config->PlayAnimation("long", false, c.length);
        const auto entry = m_Skeleton->GetAnimationState().GetCurrent(static_cast<int>(Track::Default));
        ASSERT_NE(entry, nullptr);
        EXPECT_FLOAT_EQ(entry->GetTimeScale(), c.scale) << c.length;
    }
    m_Config->PlayAnimation("", false, 1.0f);
    EXPECT_EQ(Playing(Track::Default), "long") << "an empty name changes nothing";
}

// With baked playback the owner's release depends on the bake's completion. If a replaced destroy
// stayed silent, the view would keep its second reference and not return to the pool.
TEST_F(ViewSpineTest, ABakedDestroyReplacedOnTheGradeTrackStillReleasesTheOwner) {
    auto* bake = m_Object->AddComponent<ViewSpineBakeAnimation>();
    bake->m_Bakes = {Bake("destroy", "", 15), Bake("idle", "", 30)};
    // The configuration is itself the listener, which is how the end of a bake reaches the code
    // that releases the owner.
    bake->Event = m_Config;
    m_Config->m_BakeAnimation = bake;
    m_Config->m_Grades[0].StartAnimation = "";
    m_Config->SetGrade(config::EColor_None, 0, 0);
    // While a bake draws the element, the live skeleton is switched off so the two do not show
    // together.
    EXPECT_FALSE(m_Skeleton->IsEnabled()) << "the idle plays baked";
    m_Config->OnMinusGrade(config::EColor_None, 0, 0, -1);
    EXPECT_EQ(m_Owner.Item->ReferenceCount(), 2);
    // Another grade animation replaces the baked destroy: its completion still arrives.
    m_Config->SetAnimation(Track::Grade, "destroy");
    // No time has passed since the destroy began, so the reference was given back inside the
    // SetAnimation call.
    EXPECT_EQ(m_Owner.Item->ReferenceCount(), 1);
}

} // namespace
} // namespace orvel::match3::view::test
