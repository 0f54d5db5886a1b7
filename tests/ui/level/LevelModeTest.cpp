// The level mode of the next level and the styling components that follow it.

#include "LevelFixture.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/animation/Skeleton.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "ui/level/background/UIMatch3BGSpine.h"
#include "ui/level/modes/UILevelModeStyles.h"
#include "ui/level/screen/UIMatch3.h"

#include <vector>

namespace orvel::ui::level::test {
namespace {

// Levels 2 and 4 get mode 1 and level 3 mode 2, while the other main levels stay at 0. Wins from
// level 1 therefore pass through the modes 0, 1, 2, 1, 0.
class LevelModeTest : public LevelFixture {
protected:
    LevelModeTest() : LevelFixture(Tables()) {}
    // Static, because it is called to build the base class's argument, before any part of the
    // object exists.
    static LevelTables Tables() {
        LevelTables tables;
        tables.modes = {{2, 1}, {3, 2}, {4, 1}};
        return tables;
    }
    // Wins the current main level (the level-changed event fires).
    void Win() { Player().AddLevel(0); }
};

// Keeps each mode it is told in order, so a missing, repeated or extra notification shows up as a
// different list.
class Recorder final : public ILevelModeUpate {
public:
    void UpdateLevelMode(int levelMode) override { modes.push_back(levelMode); }
    std::vector<int> modes;
};

TEST_F(LevelModeTest, ModePerNextLevel) {
    struct Case {
        int32_t level;
        int mode;
    };
    // 2 hard, 3 super hard, 6 gold (every fifth from 6), 12 past the ten main levels: infinity.
    const std::vector<Case> cases = {{1, 0}, {2, 1}, {3, 2}, {5, 0}, {6, 3}, {12, 4}};
    for (const Case& c : cases) {
        // No event is needed here, since GetLevelMode works from the current level on each call.
        SetLevel(c.level);
        EXPECT_EQ(UILevelModeController::GetLevelMode(), c.mode) << "level " << c.level;
    }
}

TEST_F(LevelModeTest, ListenersFollowLevelChangesOnlyWhenTheModeChanges) {
    UILevelModeController& controller = UILevelModeController::Instance();
    Recorder first;
    Recorder second;
    controller.Register(&first);
    EXPECT_EQ(first.modes, std::vector<int>{0}) << "told at once";
    // The second listener joins at the same mode, so its list also begins with 0.
    controller.Register(&second);
    Win(); // 2: hard
    Win(); // 3: super hard
    Win(); // 4: hard
    // From here the lists part: the win that reaches level 5 adds the final 0 to the first
    // listener alone.
    controller.UnRegister(&second);
    Win(); // 5: normal
    EXPECT_EQ(first.modes, (std::vector<int>{0, 1, 2, 1, 0}));
    EXPECT_EQ(second.modes, (std::vector<int>{0, 1, 2, 1}));
    // The recorder is a local while the controller outlives the test body, so it has to be taken
    // off before it goes out of scope.
    controller.UnRegister(&first);
}

TEST_F(LevelModeTest, ReadingTheModeFollowsLaterChanges) {
    UILevelModeController& controller = UILevelModeController::Instance();
    // Read once before the win and with no listener registered: a mode remembered from this call
    // would come back as a stale 0 below.
    EXPECT_EQ(controller.LevelModeGetter(), 0);
    Win();
    Recorder late;
    controller.Register(&late);
    EXPECT_EQ(late.modes, std::vector<int>{1});
    EXPECT_EQ(controller.LevelModeGetter(), 1);
    controller.UnRegister(&late);
}

// The level the screen loads for each level type (the counts of the fixture's lists: ten main levels, two
// gold levels, thirty infinity levels).
TEST_F(LevelModeTest, LevelLoadedPerLevelType) {
    using match3::ELevelType;
    struct Case {
        ELevelType type;
        int32_t progress; // main level, gold level or infinity counter
        int32_t level;
    };
    const std::vector<Case> cases = {
        {ELevelType::Main, 4, 4},      {ELevelType::Main, 11, 10},    // past the list: its last level
        {ELevelType::Gold, 1, 1},      {ELevelType::Gold, 9, 2},      // likewise
        {ELevelType::Infinity, 31, 2}, {ELevelType::Infinity, 30, 1}, // wraps: (counter mod 30) + 1
        {ELevelType::Infinity, 0, 1},  {ELevelType::Infinity, 5, 6},
    };
    for (const Case& c : cases) {
        // All three counters are written for each case, and the two not under test get a low
        // value, so a level taken from the wrong counter doesn't go unnoticed. For the infinity
        // counter, 31 mod 30 = 1 gives level 2, and 30 mod 30 = 0 gives level 1.
        Player().Data()->set_level(c.type == ELevelType::Main ? c.progress : 1);
        Player().Data()->set_gold_level(c.type == ELevelType::Gold ? c.progress : 1);
        Player().Data()->set_infinity_level(c.type == ELevelType::Infinity ? c.progress : 0);
        EXPECT_EQ(UIMatch3::GetLevel(c.type), c.level)
            << "type " << static_cast<int>(c.type) << " progress " << c.progress;
    }
    // A type outside the enum's known values yields 0, which is not a level number in any list.
    EXPECT_EQ(UIMatch3::GetLevel(static_cast<ELevelType>(7)), 0);
}

// The engine is a member of the derived class, so its scene and components are destroyed before
// the base destructor resets the controller and services they use.
class LevelModeStylesTest : public LevelModeTest {
protected:
    platform::Engine m_engine;
};

TEST_F(LevelModeStylesTest, ComponentsApplyTheirModesField) {
    using platform::ui::Color;
    platform::GameObject* root = m_engine.GetScene().CreateObject("Root");
    platform::GameObject* label = root->CreateChild("Label");
    auto* text = label->AddComponent<platform::ui::Text>();
    auto* colour = label->AddComponent<UILevelModeColor>();
    // Two fields get a colour and the others keep their default, which the cases below expect to
    // be white.
    colour->m_Hard = Color::Red();
    colour->m_Bonus = Color::Blue();
    platform::GameObject* holder = root->CreateChild("Holder");
    auto* objects = holder->AddComponent<UILevelModeObject>();
    std::vector<platform::GameObject*> variants;
    // The order matches the mode numbers, from 0 for Normal to 4 for Infinity, so a case's shown
    // index picks its variant. They start inactive, so the first case has to switch one on.
    for (const char* name : {"Normal", "Hard", "SuperHard", "Diamond", "Infinity"}) {
        variants.push_back(holder->CreateChild(name));
        variants.back()->SetActive(false);
    }
    objects->m_Normal = variants[0];
    objects->m_Hard = variants[1];
    objects->m_SuperHard = variants[2];
    objects->m_Diamond = variants[3];
    objects->m_Infinity = variants[4];
    struct Case {
        int mode;
        Color colour;
        int shown;
    };
    // Mode 7 is unknown and falls back to the normal look. It comes right after mode 3, so the
    // diamond object must also be switched off again.
    const std::vector<Case> cases = {{1, Color::Red(), 1},
                                     {3, Color::Blue(), 3},
                                     {7, Color::White(), 0},
                                     {0, Color::White(), 0},
                                     {4, Color::White(), 4}};
    for (const Case& c : cases) {
        // The components are driven directly here, without the controller or a level change.
        colour->UpdateLevelMode(c.mode);
        objects->UpdateLevelMode(c.mode);
        EXPECT_EQ(text->GetColor().ToHex(), c.colour.ToHex()) << "mode " << c.mode;
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(variants[i]->IsActiveSelf(), i == c.shown) << "mode " << c.mode << " object " << i;
        }
    }
}

TEST_F(LevelModeStylesTest, DisabledImageCatchesUpWhenEnabled) {
    // Built inactive, as an instantiated asset has its fields before it is enabled.
    platform::GameObject* object = m_engine.GetScene().CreateObject("Badge");
    object->SetActive(false);
    auto* image = object->AddComponent<platform::ui::Image>();
    auto* styled = object->AddComponent<UILevelModeImage>();
    styled->m_Normal = platform::ui::Sprite::Create("Art/normal");
    styled->m_Hard = platform::ui::Sprite::Create("Art/hard");
    object->SetActive(true);
    ASSERT_NE(image->GetSprite(), nullptr);
    EXPECT_EQ(image->GetSprite(), styled->m_Normal);
    // While the object is inactive the win leaves the sprite alone. Enabling it again has to fetch
    // the current mode, because the notification itself went by unseen.
    object->SetActive(false);
    Win(); // hard while disabled
    EXPECT_EQ(image->GetSprite(), styled->m_Normal);
    object->SetActive(true);
    EXPECT_EQ(image->GetSprite(), styled->m_Hard);
}

// A background's skeleton follows its timeline: the value's progress times the animation's length, and a
// timeline that starts over starts the skeleton over.
TEST_F(LevelModeStylesTest, BackgroundSkeletonFollowsItsTimeline) {
    std::string error;
    auto data = platform::ui::SkeletonData::FromJson(
        nlohmann::json::parse(R"({"name": "bg", "animations": [{"name": "sway", "duration": 2.0}]})"), error);
    ASSERT_NE(data, nullptr) << error;
    platform::GameObject* object = m_engine.GetScene().CreateObject("Spine");
    // Kept inactive until the skeleton data and the starting animation are set, so both are in
    // place when the components are enabled.
    object->SetActive(false);
    auto* spine = object->AddComponent<platform::ui::SkeletonAnimation>();
    spine->SetSkeletonData(data);
    spine->SetStartingAnimation("sway");
    auto* scrub = object->AddComponent<UIMatch3BGSpine>();
    object->SetActive(true);
    struct Step {
        float value;
        float trackTime;
    };
    // The animation lasts 2 seconds, so 0.25 stands for 0.5 s. The third step falls from 0.5 to
    // 0.1, which is the timeline starting over, and must land on 0.2 s.
    for (const Step& step : std::vector<Step>{{0.25f, 0.5f}, {0.5f, 1.0f}, {0.1f, 0.2f}, {0.6f, 1.2f}}) {
        scrub->m_Value = step.value;
        // Stands in for the animator, which would call this after writing m_Value.
        scrub->OnDidApplyAnimationProperties();
        // Fetched again at each step, so an entry replaced by a restart isn't read through an old
        // pointer.
        platform::ui::TrackEntryPtr entry = spine->GetAnimationState().GetCurrent(0);
        ASSERT_NE(entry, nullptr);
        EXPECT_NEAR(entry->GetTrackTime(), step.trackTime, 1e-4f) << "value " << step.value;
    }
    // Five frames pass without a new value, and the time has to stay at 0.6 * 2 = 1.2 s: frame
    // time alone must not move the skeleton.
    m_engine.RunFrames(5);
    EXPECT_NEAR(spine->GetAnimationState().GetCurrent(0)->GetTrackTime(), 1.2f, 1e-4f) << "moves only when driven";
}

} // namespace
} // namespace orvel::ui::level::test
