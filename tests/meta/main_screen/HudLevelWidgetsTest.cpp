// The level caption by level kind and as shown, the buff badge's rewrites, the achievements button's dot
// and road, and the double-reward preview's icons.
#include "FeatureFakes.h"
#include "MainScreenFixture.h"
#include "meta/main_screen/hud/UIAchievementWidget.h"
#include "meta/main_screen/hud/UIBuffx2PreviewWidget.h"
#include "meta/main_screen/hud/UILevelWidget.h"
#include "meta/story/seams/StoryServices.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/level/LevelFixture.h"

#include <gtest/gtest.h>

namespace orvel::meta::main_screen {
namespace {

class LevelCaptionTest : public ui::level::test::LevelFixture {};

// Asks CaptionOf directly with player data, so no widget, string table or frame is involved.
TEST_F(LevelCaptionTest, TheKeyAndNumberFollowTheNextLevelsKind) {
    const struct {
        int32_t level;
        bool goldUsed;
        int32_t infinityLevel;
        std::string_view key;
        // Empty when the caption carries no number, which is a different answer from the number 0.
        std::optional<int32_t> number;
    } cases[] = {
        {3, true, 0, "UI_Level", 3},
        {6, false, 0, "UI_BonusLevel", std::nullopt}, // a bonus level is due after level 5
        {11, true, 4, "UI_InfinityLevel", 4},         // past the ten main levels
    };
    for (const auto& c : cases) {
        // All three values are written for each case, so nothing carries over from the case
        // before.
        Player().Data()->set_level(c.level);
        Player().Data()->set_goldlevelused(c.goldUsed);
        Player().Data()->set_infinity_level(c.infinityLevel);
        const UILevelWidget::Caption caption = UILevelWidget::CaptionOf(Player());
        EXPECT_EQ(caption.key, c.key) << c.level;
        EXPECT_EQ(caption.level, c.number) << c.level;
    }
}

// With a count of 2, collect gives 2 on a normal level and 2 / 2 = 1 on an infinite one, while
// rank and guild stay at 2. Icons keep the order collect, rank, guild, and a closed event leaves
// no gap.
TEST_F(LevelCaptionTest, ThePreviewHalvesTheCollectCountDuringAnInfiniteLevel) {
    test::Journal journal;
    test::AllFeatures features(journal);
    features.collect.smallRes = "Flower_h124";
    using Icon = UIBuffx2PreviewWidget::Icon;
    const struct {
        bool collect, rank, guild, infinite;
        std::vector<Icon> icons;
    } cases[] = {
        {true, true, true, false, {{"Flower_h124", 2}, {"Trophy_h124", 2}, {"Donut_h124", 2}}},
        {true, true, true, true, {{"Flower_h124", 1}, {"Trophy_h124", 2}, {"Donut_h124", 2}}},
        {false, true, false, true, {{"Trophy_h124", 2}}},
        {false, false, false, false, {}},
    };
    for (const auto& c : cases) {
        features.collect.open = c.collect;
        // Turning valid off makes the fake's Phase answer None; its show field stays true
        // throughout.
        features.playerRank.valid = c.rank;
        features.guildCollect.open = c.guild;
        // Level 11 lies past the ten main levels and so counts as infinite, while 3 is an ordinary
        // level. The gold level is marked used below so that no bonus level gets in the way.
        Player().Data()->set_level(c.infinite ? 11 : 3);
        Player().Data()->set_goldlevelused(true);
        EXPECT_EQ(UIBuffx2PreviewWidget::EventIcons(2), c.icons) << c.collect << c.rank << c.guild << c.infinite;
    }
}

class HudWidgetTest : public ::orvel::test::UITest {
protected:
    platform::GameObject* Child(platform::GameObject* parent, const char* name) {
        return MakeRect(parent, name, {50, 50});
    }
};

// The steps share one widget and build on each other, so their order matters: the second 90
// expects no rewrite only because the first has already written it.
TEST_F(HudWidgetTest, TheBuffBadgeHidesBelowOneSecondAndRewritesOnlyOnChange) {
    platform::GameObject* root = MakeCanvas();
    platform::GameObject* badge = Child(root, "X2");
    auto* time = Child(root, "X2LeftTime")->AddComponent<platform::ui::Text>();
    platform::GameObject* holder = Child(root, "Level");
    holder->SetActive(false); // driven by hand, not by frames
    UILevelWidget& widget = *holder->AddComponent<UILevelWidget>();
    widget.X2 = badge;
    widget.X2LeftTime = time;
    const struct {
        int64_t seconds;
        bool shown;
        bool rewritten;
    } steps[] = {{90, true, true},  {90, true, false},  {89, true, true},
                 {0, false, false}, {-3, false, false}, {1, true, true}};
    for (const auto& step : steps) {
        // A marker put in place of the widget's text. If it is still there after the call, the
        // widget did not write; comparing the time text itself could not tell a rewrite of the
        // same value from none.
        time->SetText("-");
        widget.ShowBuffSeconds(step.seconds);
        EXPECT_EQ(badge->IsActiveSelf(), step.shown) << step.seconds;
        EXPECT_EQ(time->GetText() != "-", step.rewritten) << step.seconds;
    }
}

// The level lists of the level screens' tests, for a player whose next level has a kind.
struct LevelLists : ui::level::test::LevelFixture {
    using LevelFixture::MakeTables;
};

// The level caption as the string tables write it: by position ("Level {0}") or by name.
class LevelCaptionTextTest : public HudWidgetTest {
protected:
    // LevelLists exists to make MakeTables callable from here, since this fixture derives from the
    // UI test and not from LevelFixture. The locales and the player are in place before a test
    // creates its widget.
    LevelCaptionTextTest() : m_players(LevelLists::MakeTables({})) {
        m_localization.LoadLocales(
            R"({"locales": [{"code": "en", "name": "English"}, {"code": "fr", "name": "French"}], "default": "en"})");
        m_localization.LoadStringTable(R"({"table": "Match3", "locale": "en", "entries": {
            "UI_Level": "Level {0}", "UI_InfinityLevel": "Endless Level {level}", "UI_BonusLevel": "Bonus Level"}})");
        m_localization.LoadStringTable(R"({"table": "Match3", "locale": "fr", "entries": {
            "UI_Level": "Niveau {0}", "UI_InfinityLevel": "Niveau infini {level}", "UI_BonusLevel": "Niveau bonus"}})");
        m_localization.SelectLocale("en");
        m_ui.SetLocalization(&m_localization);
        m_player = &m_players.MakeLoaded();
        ui::UIServices::SetPlayer(m_player);
    }
    // The scene is cleared first so that the widgets go while the player and the localization are
    // still set. Both pointers are then reset because they refer to members of this class, which
    // are destroyed before the base that holds m_ui.
    ~LevelCaptionTextTest() override {
        Scene().Clear();
        ui::UIServices::SetPlayer(nullptr);
        m_ui.SetLocalization(nullptr);
    }

    platform::l10n::Localization m_localization;
    player::test::PlayerFixture m_players;
    // Not owned; it points to the player made by m_players.
    player::PlayerData* m_player = nullptr;
};

TEST_F(LevelCaptionTextTest, TheNumberShowsInEitherFormAndFollowsTheLocale) {
    platform::GameObject* root = MakeCanvas();
    platform::GameObject* holder = Child(root, "Level");
    auto* text = Child(holder, "Text")->AddComponent<platform::ui::Text>();
    // Kept inactive while the widget is added and its reference and player data are set, so that
    // it finds them all in place when it is activated.
    holder->SetActive(false);
    UILevelWidget& widget = *holder->AddComponent<UILevelWidget>();
    widget.m_UIRefs = {{"Text", platform::ObjectRef<platform::Object>(text)}};
    m_player->Data()->set_level(7);
    m_player->Data()->set_goldlevelused(true);
    // Set at the start but not visible until level 11, where the caption shows this 4 and not the
    // 11.
    m_player->Data()->set_infinity_level(4);
    holder->SetActive(true);
    m_engine.RunFrames(1);
    EXPECT_EQ(text->GetText(), "Level 7");
    // No frame is run from here on, so the text has to follow a locale or level change at once.
    m_localization.SelectLocale("fr");
    EXPECT_EQ(text->GetText(), "Niveau 7");
    // SetLevel rather than the raw set_level on the data: the widget is live now and is expected
    // to hear of the change.
    m_player->SetLevel(8);
    EXPECT_EQ(text->GetText(), "Niveau 8");
    // Past the main levels the caption names its number.
    m_player->SetLevel(11);
    EXPECT_EQ(text->GetText(), "Niveau infini 4");
    m_localization.SelectLocale("en");
    // This entry uses the named placeholder {level} where "UI_Level" uses {0}; both have to be
    // filled with the caption's number.
    EXPECT_EQ(text->GetText(), "Endless Level 4");
}

// Stands in for the sprite loader: it keeps each requested key and loads no sprite. Because every
// key is kept in order, a second load of the same icon would show.
class RecordingLoader : public ui::SpriteLoader {
public:
    void Load(std::string_view key) override { loaded.emplace_back(key); }
    std::vector<std::string> loaded;
};

TEST_F(HudWidgetTest, ThePreviewBuildsItsIconsOnceAndHidesAtTheNextTouch) {
    test::Journal journal;
    test::AllFeatures features(journal);
    features.collect.smallRes = "Flower_h124";
    // With the guild event closed two events remain, collect and rank, which is what the counts
    // below rely on.
    features.guildCollect.open = false;
    // The static makes the registration happen once per process, even if the test is run
    // repeatedly.
    static const bool registered = [] {
        platform::ui::ComponentRegistry::Register<RecordingLoader>("RecordingLoader");
        return true;
    }();
    (void)registered;
    platform::GameObject* root = MakeCanvas();
    platform::GameObject* holder = Child(root, "Preview");
    platform::GameObject* list = Child(holder, "Icons");
    platform::GameObject* iconTemplate = Child(list, "IconTemplate");
    iconTemplate->AddComponent<platform::ui::Image>();
    iconTemplate->AddComponent<RecordingLoader>();
    Child(iconTemplate, "Count")->AddComponent<platform::ui::Text>();
    holder->SetActive(false);
    auto& preview = *holder->AddComponent<UIBuffx2PreviewWidget>();
    preview.m_UIRefs = {{"IconTemplate", platform::ObjectRef<platform::Object>(iconTemplate)}};
    holder->SetActive(true);
    m_engine.RunFrames(1);
    EXPECT_FALSE(holder->IsActiveSelf()) << "it starts hidden";

    preview.Init(3);
    // The second call checks that the icons are not built again: a rebuild that added to the list
    // would leave five children instead of three.
    preview.Init(3);
    ASSERT_EQ(list->GetChildCount(), 3u) << "the hidden template and one icon per running event, once";
    EXPECT_FALSE(iconTemplate->IsActiveSelf());
    const std::pair<const char*, const char*> icons[] = {{"Item_90/Flower_h124", "x3"}, {"Item_90/Trophy_h124", "x3"}};
    for (size_t i = 0; i < 2; ++i) {
        // Child 0 is the hidden template, so the icons start at 1.
        platform::GameObject* icon = list->GetChild(i + 1);
        EXPECT_TRUE(icon->IsActiveSelf());
        // Compares the whole list, so it also proves that each icon asked for its sprite exactly
        // once. The key is the event's small icon name behind "Item_90/".
        EXPECT_EQ(icon->GetComponent<RecordingLoader>()->loaded, std::vector<std::string>{icons[i].first});
        EXPECT_EQ(icon->GetComponentInChildren<platform::ui::Text>(true)->GetText(), icons[i].second);
    }

    preview.Show();
    m_engine.RunFrames(2);
    EXPECT_TRUE(holder->IsActiveSelf());
    // The press alone must hide the preview; the release comes only after the checks.
    m_ui.GetTestInput().PointerDown({270, 480});
    m_engine.RunFrames(1);
    EXPECT_FALSE(holder->IsActiveSelf());
    // IsShow is not the same as being active: it still answers true after the touch has hidden the
    // object.
    EXPECT_TRUE(preview.IsShow());
    m_ui.GetTestInput().PointerUp({270, 480});
}

// Answers from plain fields. Changing one tells nobody, so a test invokes the inherited
// OnRewardNumChanged when the widget should look again.
class Achievements : public story::IAchievements {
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
    // The two names are the pages a tap can open. The achievements are set before the widget
    // exists, and the widget gets its references while its object is inactive, so activation finds
    // everything ready.
    AchievementWidgetTest() : MainScreenTest(true, {"UI_Achievement", "UI_Achievement_OpeningPanel"}) {
        story::StoryServices::SetAchievements(&m_achievements);
        // Keeps the names in the order the pages open, so a test can compare the whole sequence.
        m_listener = m_manager->OnOpenUI().AddListener([this](const std::string& name) { m_opened.push_back(name); });
        platform::GameObject* root = MakeRect(m_canvas, "Achievement", {100, 100});
        m_red = MakeRect(root, "Red", {20, 20})->AddComponent<platform::ui::Image>();
        m_text = MakeRect(root, "RedText", {20, 20})->AddComponent<platform::ui::Text>();
        root->SetActive(false);
        m_widget = root->AddComponent<UIAchievementWidget>();
        m_widget->m_UIRefs = {{"Red", platform::ObjectRef<platform::Object>(m_red)},
                              {"RedText", platform::ObjectRef<platform::Object>(m_text)}};
        root->SetActive(true);
    }
    // The listener captures this object and the service points to one of its members, so both must
    // be withdrawn before the members are destroyed.
    ~AchievementWidgetTest() override {
        m_manager->OnOpenUI().RemoveListener(m_listener);
        story::StoryServices::SetAchievements(nullptr);
    }

    Achievements m_achievements;
    UIAchievementWidget* m_widget = nullptr;
    platform::ui::Image* m_red = nullptr;
    platform::ui::Text* m_text = nullptr;
    std::vector<std::string> m_opened;
    platform::ui::ListenerId m_listener = 0;
};

// A new table alone lights the dot without a number. One reward together with a new table shows
// "1", not 2.
TEST_F(AchievementWidgetTest, TheDotShowsForRewardsOrANewTableAndCountsOnlyRewards) {
    const struct {
        int32_t rewards;
        bool newTable;
        bool red, counted;
    } cases[] = {{0, false, false, false}, {0, true, true, false}, {3, false, true, true}, {1, true, true, true}};
    for (const auto& c : cases) {
        m_achievements.rewards = c.rewards;
        m_achievements.newTable = c.newTable;
        // The widget is refreshed by this event and not by the assignments above.
        m_achievements.OnRewardNumChanged.Invoke();
        EXPECT_EQ(m_red->GetGameObject()->IsActiveSelf(), c.red) << c.rewards << c.newTable;
        EXPECT_EQ(m_widget->ShowsCountSprite(), c.counted) << c.rewards << c.newTable;
        EXPECT_EQ(m_text->GetGameObject()->IsActiveSelf(), c.counted) << c.rewards << c.newTable;
        if (c.counted) {
            EXPECT_EQ(m_text->GetText(), std::to_string(c.rewards));
        }
    }
}

// The lock is read at each tap: the same widget opens the opening page first and the achievements
// page once unlocked is set. Comparing the full list also shows that each tap opens one page only.
TEST_F(AchievementWidgetTest, TheTapOpensTheOpeningPageWhileLocked) {
    m_widget->OnButtonClick();
    m_achievements.unlocked = true;
    m_widget->OnButtonClick();
    EXPECT_EQ(m_opened, (std::vector<std::string>{"UI_Achievement_OpeningPanel", "UI_Achievement"}));
}

} // namespace
} // namespace orvel::meta::main_screen
