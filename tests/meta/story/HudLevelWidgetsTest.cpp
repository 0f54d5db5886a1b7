// The level caption by level kind, the buff badge's rewrites, and the achievements button's dot and road.
#include "MainScreenFixture.h"
#include "meta/story/hud/UIAchievementWidget.h"
#include "meta/story/hud/UILevelWidget.h"
#include "meta/story/seams/StoryServices.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "ui/level/LevelFixture.h"

#include <gtest/gtest.h>

namespace orvel::meta::story {
namespace {

// Checks how HUD widgets turn player and achievement state into what they show. The caption test
// writes level fields into the fixture's player and reads the result from a static function, with
// no widget built. The badge and achievement tests build small object trees by hand, give the
// parts to the widget, drive it by direct calls or an event, and read the objects back. The
// achievement fixture puts its fake into StoryServices before the widget exists and takes it out
// at the end.
class LevelCaptionTest : public ui::level::test::LevelFixture {};

TEST_F(LevelCaptionTest, TheKeyAndNumberFollowTheNextLevelsKind) {
    const struct {
        int32_t level;
        bool goldUsed;
        int32_t infinityLevel;
        std::string_view key;
        std::optional<int32_t> number;
    } cases[] = {
        {3, true, 0, "UI_Level", 3},
        {6, false, 0, "UI_BonusLevel", std::nullopt}, // a bonus level is due after level 5
        {11, true, 4, "UI_InfinityLevel", 4},         // past the ten main levels
    };
    // The rows share one player, so a row sets the three fields afresh and nothing carries over
    // from the row before.
    for (const auto& c : cases) {
        Player().Data()->set_level(c.level);
        Player().Data()->set_goldlevelused(c.goldUsed);
        Player().Data()->set_infinity_level(c.infinityLevel);
        const UILevelWidget::Caption caption = UILevelWidget::CaptionOf(Player());
        EXPECT_EQ(caption.key, c.key) << c.level;
        EXPECT_EQ(caption.level, c.number) << c.level;
    }
}

class HudWidgetTest : public ::orvel::test::UITest {
protected:
    platform::GameObject* Child(platform::GameObject* parent, const char* name) {
        return MakeRect(parent, name, {50, 50});
    }
};

TEST_F(HudWidgetTest, TheBuffBadgeHidesBelowOneSecondAndRewritesOnlyOnChange) {
    platform::GameObject* root = MakeCanvas();
    platform::GameObject* badge = Child(root, "X2");
    auto* time = Child(root, "X2LeftTime")->AddComponent<platform::ui::Text>();
    platform::GameObject* holder = Child(root, "Level");
    holder->SetActive(false); // driven by hand, not by frames
    UILevelWidget& widget = *holder->AddComponent<UILevelWidget>();
    widget.X2 = badge;
    widget.X2LeftTime = time;
    // The order of the steps matters, as the widget compares with what it wrote before: the second
    // 90 matches the first and writes nothing, while 89 differs and does. At 0 and -3 the badge
    // hides and the text is left alone.
    const struct {
        int64_t seconds;
        bool shown;
        bool rewritten;
    } steps[] = {{90, true, true},  {90, true, false},  {89, true, true},
                 {0, false, false}, {-3, false, false}, {1, true, true}};
    for (const auto& step : steps) {
        // A marker: if the dash is still there after the call, the text was not rewritten.
        time->SetText("-");
        widget.ShowBuffSeconds(step.seconds);
        EXPECT_EQ(badge->IsActiveSelf(), step.shown) << step.seconds;
        EXPECT_EQ(time->GetText() != "-", step.rewritten) << step.seconds;
    }
}

// Answers from plain fields that a test changes directly; the change reaches the widget when the
// test invokes OnRewardNumChanged or presses the button.
class Achievements : public IAchievements {
public:
    int32_t GetRewardNum() override { return rewards; }
    bool HasNewAchievementConfig() override { return newTable; }
    bool IsUnlock() override { return unlocked; }
    int32_t rewards = 0;
    bool newTable = false;
    bool unlocked = false;
};

class AchievementWidgetTest : public test::MainScreenTest {
protected:
    AchievementWidgetTest() : MainScreenTest(true, {"UI_Achievement", "UI_Achievement_OpeningPanel"}) {
        StoryServices::SetAchievements(&m_achievements);
        m_listener = m_manager->OnOpenUI().AddListener([this](const std::string& name) { m_opened.push_back(name); });
        platform::GameObject* root = MakeRect(m_canvas, "Achievement", {100, 100});
        m_red = MakeRect(root, "Red", {20, 20})->AddComponent<platform::ui::Image>();
        m_text = MakeRect(root, "RedText", {20, 20})->AddComponent<platform::ui::Text>();
        // The widget is added and its references are filled in while the object is inactive, so
        // whatever it does on activation finds both of them.
        root->SetActive(false);
        m_widget = root->AddComponent<UIAchievementWidget>();
        m_widget->m_UIRefs = {{"Red", platform::ObjectRef<platform::Object>(m_red)},
                              {"RedText", platform::ObjectRef<platform::Object>(m_text)}};
        root->SetActive(true);
    }
    // The listener captures this fixture and StoryServices points at its member, so both links are
    // cut before the members go.
    ~AchievementWidgetTest() override {
        m_manager->OnOpenUI().RemoveListener(m_listener);
        StoryServices::SetAchievements(nullptr);
    }

    Achievements m_achievements;
    UIAchievementWidget* m_widget = nullptr;
    platform::ui::Image* m_red = nullptr;
    platform::ui::Text* m_text = nullptr;
    std::vector<std::string> m_opened;
    platform::ui::ListenerId m_listener = 0;
};

TEST_F(AchievementWidgetTest, TheDotShowsForRewardsOrANewTableAndCountsOnlyRewards) {
    const struct {
        int32_t rewards;
        bool newTable;
        bool red, counted;
    } cases[] = {{0, false, false, false}, {0, true, true, false}, {3, false, true, true}, {1, true, true, true}};
    for (const auto& c : cases) {
        m_achievements.rewards = c.rewards;
        m_achievements.newTable = c.newTable;
        // No frame runs between this call and the checks, so the widget has to refresh within the
        // event itself. With 0 rewards and a new table the dot shows without a number; with 3
        // rewards the text reads 3.
        m_achievements.OnRewardNumChanged.Invoke();
        EXPECT_EQ(m_red->GetGameObject()->IsActiveSelf(), c.red) << c.rewards << c.newTable;
        EXPECT_EQ(m_widget->ShowsCountSprite(), c.counted) << c.rewards << c.newTable;
        EXPECT_EQ(m_text->GetGameObject()->IsActiveSelf(), c.counted) << c.rewards << c.newTable;
        if (c.counted) {
            EXPECT_EQ(m_text->GetText(), std::to_string(c.rewards));
        }
    }
}

TEST_F(AchievementWidgetTest, TheTapOpensTheOpeningPageWhileLocked) {
    m_widget->OnButtonClick();
    // No event announces the unlock, so the second press shows that the widget asks for the state
    // at the tap.
    m_achievements.unlocked = true;
    m_widget->OnButtonClick();
    EXPECT_EQ(m_opened, (std::vector<std::string>{"UI_Achievement_OpeningPanel", "UI_Achievement"}));
}

} // namespace
} // namespace orvel::meta::story
