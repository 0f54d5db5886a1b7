// The main screen "UI_KxMain" from the game's built content, alone and under a panel, compared with stored
// pictures. Regenerate after an intended change of the screen or its art:
//   ORVEL_UPDATE_GOLDEN=1 ctest -R MainScreenScreen

#include "FeatureFakes.h"
#include "meta/main_screen/MainScreenTypes.h"
#include "meta/main_screen/hud/UILifeWidget.h"
#include "meta/main_screen/main/UIKxMain.h"
#include "meta/story/seams/MainScreenServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/input/TestInput.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "player/Grants.h"
#include "player/PlayerFixture.h"
#include "shell/config/ConfigManager.h"
#include "support/GoldenImage.h"
#include "ui/framework/ContentPanelTest.h"
#include "ui/framework/FindDescendant.h"
#include "ui/framework/loaders/LoaderServices.h"
#include "ui/framework/seams/UIServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orvel::meta::main_screen::test {
namespace {

namespace log = platform::log;

class MainScreenScreen : public orvel::test::ContentPanelTest {
protected:
    MainScreenScreen() {
        RegisterMainScreenTypes();
        ui::UIServices::SetCatalog(&m_catalog);
        story::MainScreenServices::Install({.panels = m_manager.get()});
    }
    ~MainScreenScreen() override {
        Scene().Clear();
        story::MainScreenServices::Install({});
        ui::UIServices::SetCatalog(nullptr);
    }
    static std::filesystem::path Golden(const char* name) {
        return std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens" / (std::string(name) + ".png");
    }
    UIKxMain& OpenMain() {
        EXPECT_TRUE(m_manager->Open("UI_KxMain").IsValid());
        m_engine.RunFrames(10);
        UIKxMain* main = m_manager->Get<UIKxMain>("UI_KxMain");
        EXPECT_NE(main, nullptr);
        return *main;
    }
};

TEST_F(MainScreenScreen, TheBareMainScreen) {
    log::Capture capture;
    UIKxMain& main = OpenMain();
    EXPECT_FALSE(capture.Contains("", log::Level::Error)) << "every named child and sprite resolves";
    EXPECT_TRUE(main.GetIsOnlyMain());
    for (const char* name : {"PlayButton", "TaskButton", "BeautyIcon", "SettingButton", "GoldButton"}) {
        EXPECT_TRUE(main.GetUIRef<platform::ui::Button>(name) != nullptr) << name;
    }
    orvel::test::ExpectMatchesGolden(Shoot(), Golden("UI_KxMain"), "UI_KxMain");
}

TEST_F(MainScreenScreen, UnderAPanelOnlyThatPanelsIconsShow) {
    UIKxMain& main = OpenMain();
    m_manager->Open("UI_MakeSurePanel");
    m_engine.RunFrames(40);
    EXPECT_FALSE(main.GetIsOnlyMain());
    orvel::test::ExpectMatchesGolden(Shoot(), Golden("UI_KxMain_UnderPanel"), "UI_KxMain_UnderPanel");
}

TEST_F(MainScreenScreen, EachReturnMakesTheLifeCounterTappableWithItsPlusShown) {
    UIKxMain& main = OpenMain();
    auto* life = dynamic_cast<UILifeWidget*>(main.lifeWidget.Get());
    ASSERT_NE(life, nullptr);
    ASSERT_NE(life->LifeText.Get(), nullptr);
    ASSERT_NE(life->TimeText.Get(), nullptr);
    ASSERT_NE(life->LimitObj.Get(), nullptr);
    auto* button = main.GetUIRef<platform::ui::Button>("LifeButton");
    ASSERT_NE(button, nullptr);
    platform::GameObject* plus = ui::FindDescendant(main.GetGameObject(), "bg02");
    ASSERT_NE(plus, nullptr);

    life->EnableLifeWidget(false, false);
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_FALSE(plus->IsActiveSelf());
    m_manager->Open("UI_MakeSurePanel");
    m_engine.RunFrames(20);
    m_manager->Close("UI_MakeSurePanel");
    m_engine.RunFrames(20);
    ASSERT_TRUE(main.GetIsOnlyMain());
    EXPECT_TRUE(button->IsInteractable());
    EXPECT_TRUE(plus->IsActiveSelf());
}

// A large refill cap: "100/100" takes smaller type to stay in its box beside the plus badge, and a short count
// gets the full size back.
TEST_F(MainScreenScreen, TheLifeCountTakesSmallerTypeOnlyWhileItWouldLeaveItsBox) {
    player::test::PlayerFixture players;
    player::PlayerData& player = players.MakeLoaded();
    player.SetBaseMaxRecoveryLife(5);
    player.SetLife(5);
    ui::UIServices::SetPlayer(&player);
    UIKxMain& main = OpenMain();
    auto* life = dynamic_cast<UILifeWidget*>(main.lifeWidget.Get());
    ASSERT_NE(life, nullptr);
    platform::ui::Text& count = *life->LifeText.Get();
    const float box = platform::ui::RectTransform::Of(count.GetGameObject())->GetRect().width;
    ASSERT_EQ(count.GetText(), "5/5");
    const int full = count.GetFontSize();
    struct Case {
        int32_t cap, lives;
        const char* shown;
        bool smaller;
    };
    const Case cases[] = {
        {100, 100, "100/100", true}, {100, 99, "99/100", true}, {5, 5, "5/5", false},
        {5, 50, "50", false},        {5, 1000, "1000", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        player.SetBaseMaxRecoveryLife(c.cap);
        player.SetLife(std::min(c.lives, c.cap));
        if (c.lives > c.cap) {
            player::Grants(player).AddLife(c.lives - c.cap, player::EItemReason::None);
        }
        ASSERT_EQ(count.GetText(), c.shown);
        EXPECT_LE(count.GetPreferredWidth(), box);
        EXPECT_EQ(count.GetFontSize() < full, c.smaller) << count.GetFontSize() << " against " << full;
    }
    player.SetBaseMaxRecoveryLife(100);
    player.SetLife(100);
    m_engine.RunFrames(5);
    orvel::test::ExpectMatchesGolden(Shoot(), Golden("UI_KxMain_Lives100"), "UI_KxMain_Lives100");
    Scene().Clear(); // the screen goes before the player it shows
    ui::UIServices::SetPlayer(nullptr);
}

// With the collect event running the task button sits in the centre row; a panel over the main screen hides
// it there as it hides it beside Play, and the return shows it again.
TEST_F(MainScreenScreen, UnderAPanelTheTaskButtonHidesWhereverItSits) {
    Journal journal;
    AllFeatures features(journal);
    log::Capture capture;
    UIKxMain& main = OpenMain();
    platform::GameObject* task = ui::FindDescendant(main.GetGameObject(), "TaskButton");
    ASSERT_NE(task, nullptr);
    ASSERT_NE(task->GetParent(), nullptr);
    EXPECT_EQ(task->GetParent()->GetName(), "Center");
    EXPECT_TRUE(task->IsActiveInHierarchy());

    m_manager->Open("UI_MakeSurePanel");
    m_engine.RunFrames(40);
    EXPECT_FALSE(task->IsActiveInHierarchy()) << "drawn over the panel";
    m_manager->Close("UI_MakeSurePanel");
    m_engine.RunFrames(40);
    EXPECT_TRUE(task->IsActiveInHierarchy());
    EXPECT_FALSE(capture.Contains("has no object at its path"));
    Scene().Clear(); // the screen goes before the features it subscribed to
}

// The entries of systems that open later (the wardrobe at level 6 with task 11101, the contest with its
// season) show their lock overlays for a new player; a press keeps the entry's own road: the wardrobe's is
// its opening page.
TEST_F(MainScreenScreen, LockedEntriesShowTheirOverlayAndKeepTheirOwnPress) {
    shell::ConfigManager configs(m_catalog);
    ui::UIServices::SetConfigs(&configs);
    UIKxMain& main = OpenMain();
    ASSERT_EQ(main.UnlockViewWidgets.size(), 4u);
    for (const char* entry : {"Glamroom", "Contest"}) {
        SCOPED_TRACE(entry);
        platform::GameObject* lock = ui::FindDescendant(ui::FindDescendant(main.GetGameObject(), entry), "Lock");
        ASSERT_NE(lock, nullptr);
        EXPECT_TRUE(lock->IsActiveInHierarchy());
    }
    auto* wardrobe = ui::FindDescendant(main.GetGameObject(), "Glamroom")->GetComponent<platform::ui::Button>();
    ASSERT_NE(wardrobe, nullptr);
    wardrobe->OnClick().Invoke();
    m_engine.RunFrames(10);
    EXPECT_TRUE(m_manager->IsLoaded("Ui_OpeningGlamRoomPanel")) << "the wardrobe's opening page";
    ui::UIBase* page = m_manager->GetPanel("Ui_OpeningGlamRoomPanel");
    platform::GameObject* line = page != nullptr ? page->GetGameObject()->Find("Root/Unlock") : nullptr;
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->IsActiveInHierarchy());
    // This fixture loads no string table: the line's entry and its level.
    const platform::l10n::LocalizedString* text = line->GetComponent<platform::ui::Text>()->GetLocalizedString();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->TableEntryReference(), "UI_Club_FeaturePreviewUnlock");
    const auto* level = text->FindVariable("level");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(std::get<int32_t>(*level), 6) << "it names its level";
    ui::UIServices::SetConfigs(nullptr);
}

// A screen rectangle in window pixels (y down) of a shown object, from its centre and its own size.
struct ScreenBox {
    std::string name;
    float left = 0, top = 0, right = 0, bottom = 0;
    bool Overlaps(const ScreenBox& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

std::optional<ScreenBox> BoxOf(const platform::GameObject& object, float scale, float screenHeight) {
    const auto centre = platform::ui::TestInput::ScreenCenterOf(object);
    const auto* rect = platform::ui::RectTransform::Of(&object);
    if (!centre || rect == nullptr) {
        return std::nullopt;
    }
    const float w = rect->GetRect().width * scale * 0.5f;
    const float h = rect->GetRect().height * scale * 0.5f;
    const float y = screenHeight - centre->y;
    return ScreenBox{object.GetName(), centre->x - w, y - h, centre->x + w, y + h};
}

// The main screen with every feature running, over the sample configs (the event icons and the gift's
// picture they name) and the strings in `locale`.
class MainScreenWithEveryFeature : public MainScreenScreen {
protected:
    MainScreenWithEveryFeature() : m_features(m_journal), m_configs(m_catalog) {
        m_features.limitMakeUp.icon = "UI/LimitMakeUpEntry";
        m_features.bigExchange.icon = "UI/BigExchangeEntry";
        m_features.makeUpGift.giftName = "MakeUpGift_Name_1";
        m_features.makeUpGift.giftIcon = "makeup_gift_icon_1";
        m_features.gacha.red = true; // a free draw: the folded gacha wants attention
        ui::UIServices::SetConfigs(&m_configs);
        ui::LoaderServices::Install({.catalog = &m_catalog, .loader = m_loader.get(), .configs = &m_configs});
    }
    ~MainScreenWithEveryFeature() override {
        Scene().Clear(); // the screen goes before the features it subscribed to
        ui::LoaderServices::Install({});
        ui::UIServices::SetConfigs(nullptr);
    }
    UIKxMain& OpenWithEveryEntry(std::string_view locale = "en") {
        UseStrings(locale); // the labels as players read them
        UIKxMain& main = OpenMain();
        m_manager->Open("UI_MakeSurePanel");
        m_engine.RunFrames(20);
        m_manager->Close("UI_MakeSurePanel"); // back on top: the return refresh (gacha, big exchange) runs
        m_engine.RunFrames(20);
        return main;
    }
    void PressToggle(UIKxMain& main, const char* toggle) {
        platform::GameObject* object = ui::FindDescendant(main.GetGameObject(), toggle);
        ASSERT_NE(object, nullptr) << toggle;
        ASSERT_TRUE(object->IsActiveInHierarchy()) << toggle;
        object->GetComponent<platform::ui::Button>()->OnClick().Invoke();
    }

    Journal m_journal;
    AllFeatures m_features;
    shell::ConfigManager m_configs;
};

constexpr float kCanvasScale = 0.5f;                     // the 1080 x 1920 canvas on the 540 x 960 screen
constexpr float kScreenWidth = 540, kScreenHeight = 960; // the test window

struct SideColumn {
    const char* column;
    const char* toggle;
    // Shown in layout order while the column's group is folded (the first), then on each page its toggle steps to.
    std::vector<std::vector<const char*>> pages;
};
const SideColumn kColumns[] = {
    {"Left",
     "LeftExpandSwitch",
     {{"activityEntryButton", "WeekPack", "LeftExpandSwitch"},
      {"activityEntryButton", "WeekPack", "LuckyDraw", "TotalPass", "EndlessGift", "LimitedPack", "AccumulateCharge",
       "makeupgiftButton", "themePack", "LeftExpandSwitch"},
      {"activityEntryButton", "WeekPack", "Pinata", "PersonalSkills", "SevenDays", "gachaRoot", "flipCardRoot",
       "LeftExpandSwitch"}}},
    {"Right",
     "RightExpandSwitch",
     {{"Glamroom", "Contest", "Live", "RankPvp", "Guild", "LimitedRoomButton", "RightExpandSwitch"},
      {"Glamroom", "Contest", "Live", "RankPvp", "Guild", "LimitedRoomButton", "LimitedShopButton",
       "collectProgressRoot", "Gvg", "RightExpandSwitch"},
      {"Glamroom", "Contest", "Live", "RankPvp", "Guild", "LimitedRoomButton", "PlayerRank", "limitMakeUpEntry",
       "BigExchangeBtn", "RightExpandSwitch"},
      {"Glamroom", "Contest", "Live", "RankPvp", "Guild", "LimitedRoomButton", "LightningRustIcon", "GuildCollect",
       "RightExpandSwitch"}}},
};

// Each shown entry of both columns has its place: the columns list exactly their entries of the page each shows
// (0: folded), at full size in at most two columns wrapping inwards from the first entry at the top, the toggle last
// (at the foot of the inner column in use, no entry below it or further in), and no entry covers another, the HUD,
// Play or the task button, or leaves the screen.
void ExpectEntriesInTheirPlaces(platform::GameObject* root, int leftPage, int rightPage) {
    std::vector<ScreenBox> boxes;
    for (const SideColumn& side : kColumns) {
        SCOPED_TRACE(side.column);
        const bool left = std::string_view(side.column) == "Left";
        const auto& expected = side.pages.at(static_cast<size_t>(left ? leftPage : rightPage));
        platform::GameObject* holder = ui::FindDescendant(root, side.column);
        ASSERT_NE(holder, nullptr);
        std::vector<std::string> shown;
        std::vector<float> columnsAt;
        const size_t sideStart = boxes.size();
        for (size_t i = 0; i < holder->GetChildCount(); ++i) {
            platform::GameObject* entry = holder->GetChild(i);
            if (!entry->IsActiveSelf() || entry->GetName() == "Spotlight") {
                continue;
            }
            shown.push_back(entry->GetName());
            const float entryScale = platform::ui::Transform::Of(entry)->GetLocalScale().x;
            EXPECT_FLOAT_EQ(entryScale, 1.0f) << entry->GetName() << " at full size";
            const auto box = BoxOf(*entry, kCanvasScale * entryScale, kScreenHeight);
            ASSERT_TRUE(box.has_value()) << entry->GetName();
            boxes.push_back(*box);
            const float x = std::round((box->left + box->right) / 2);
            if (std::find(columnsAt.begin(), columnsAt.end(), x) == columnsAt.end()) {
                columnsAt.push_back(x);
            }
        }
        EXPECT_EQ(shown, std::vector<std::string>(expected.begin(), expected.end()));
        EXPECT_LE(columnsAt.size(), 2u) << "two columns a side at most";
        ASSERT_FALSE(columnsAt.empty());
        for (float x : columnsAt) {
            EXPECT_TRUE(left ? x >= columnsAt.front() : x <= columnsAt.front()) << "wraps inwards";
            EXPECT_TRUE(left ? x < 200 : x > 340) << "clear of the room's middle";
        }
        const auto toggle = std::find_if(boxes.begin() + static_cast<std::ptrdiff_t>(sideStart), boxes.end(),
                                         [&](const ScreenBox& b) { return b.name == side.toggle; });
        ASSERT_NE(toggle, boxes.end()) << side.toggle;
        const float toggleX = (toggle->left + toggle->right) / 2;
        const float toggleY = (toggle->top + toggle->bottom) / 2;
        for (size_t i = sideStart; i < boxes.size(); ++i) {
            const ScreenBox& b = boxes[i];
            EXPECT_LE((b.top + b.bottom) / 2, toggleY + 1) << b.name << " below " << side.toggle;
            const float x = (b.left + b.right) / 2;
            EXPECT_TRUE(left ? x <= toggleX + 1 : x >= toggleX - 1) << b.name << " further in than " << side.toggle;
        }
    }
    const auto at = [&](std::string_view name) {
        const auto it = std::find_if(boxes.begin(), boxes.end(), [&](const ScreenBox& b) { return b.name == name; });
        return it != boxes.end() ? *it : ScreenBox{};
    };
    EXPECT_NEAR(at("Glamroom").top, at("activityEntryButton").top, 1) << "both columns start under the HUD";

    std::vector<ScreenBox> fixed;
    for (const char* name :
         {"PlayButton", "TaskButton", "Card", "Lives", "Diamonds", "Stars", "MakeUpMoney", "SettingButton"}) {
        platform::GameObject* object = ui::FindDescendant(root, name);
        ASSERT_NE(object, nullptr) << name;
        if (const auto box = BoxOf(*object, kCanvasScale, kScreenHeight)) {
            fixed.push_back(*box);
        }
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
        const ScreenBox& a = boxes[i];
        EXPECT_TRUE(a.left >= 0 && a.right <= kScreenWidth && a.top >= 0 && a.bottom <= kScreenHeight)
            << a.name << " on screen";
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            EXPECT_FALSE(a.Overlaps(boxes[j])) << a.name << " covers " << boxes[j].name;
        }
        for (const ScreenBox& b : fixed) {
            EXPECT_FALSE(a.Overlaps(b)) << a.name << " covers " << b.name;
        }
    }
}

// With every feature running each column folds its expandable entries past the first behind its toggle, whose
// badge tells that an entry not shown (the gacha's free draw) wants attention; the toggle steps through the pages
// of full-size entries that fit beside the column's others, its arrow turned up on the last, and folds them again.
// In English and in French: the pictures of each page (the folded French screen has its own test).
TEST_F(MainScreenWithEveryFeature, EveryRunningFeatureHasItsOwnPlaceFoldedOrNot) {
    struct Shots {
        const char* locale;
        const char* folded; // none: not shot
        const char* unfolded;
        const char* page2;
    };
    const Shots shots[] = {
        {"en", "UI_KxMain_AllEntries", "UI_KxMain_AllEntries_Unfolded", "UI_KxMain_AllEntries_Page2"},
        {"fr", nullptr, "UI_KxMain_AllEntries_Unfolded_fr", "UI_KxMain_AllEntries_Page2_fr"},
    };
    for (const Shots& shot : shots) {
        SCOPED_TRACE(shot.locale);
        log::Capture capture;
        UIKxMain& main = OpenWithEveryEntry(shot.locale);
        EXPECT_FALSE(capture.Contains("", log::Level::Error)) << "every named child and sprite resolves";
        platform::GameObject* root = main.GetGameObject();
        platform::GameObject* leftBadge = ui::FindDescendant(ui::FindDescendant(root, "LeftExpandSwitch"), "badge");
        platform::GameObject* rightBadge = ui::FindDescendant(ui::FindDescendant(root, "RightExpandSwitch"), "badge");
        platform::GameObject* leftArrow = ui::FindDescendant(ui::FindDescendant(root, "LeftExpandSwitch"), "icon");
        platform::GameObject* rightArrow = ui::FindDescendant(ui::FindDescendant(root, "RightExpandSwitch"), "icon");
        ASSERT_NE(leftBadge, nullptr);
        ASSERT_NE(leftArrow, nullptr);
        ASSERT_NE(rightBadge, nullptr);
        ASSERT_NE(rightArrow, nullptr);
        const auto arrow = [](platform::GameObject* icon) {
            return platform::ui::Transform::Of(icon)->GetLocalRotation();
        };
        const auto press = [&](std::initializer_list<const char*> toggles) {
            for (const char* toggle : toggles) {
                PressToggle(main, toggle);
            }
            m_engine.RunFrames(20);
        };

        ExpectEntriesInTheirPlaces(root, 0, 0);
        EXPECT_TRUE(leftBadge->IsActiveSelf()) << "the folded gacha has a free draw";
        EXPECT_EQ(arrow(leftArrow), 90) << "the toggle's arrow points down";
        EXPECT_FALSE(rightBadge->IsActiveSelf());
        if (shot.folded != nullptr) {
            orvel::test::ExpectMatchesGolden(Shoot(), Golden(shot.folded), shot.folded);
        }

        press({"LeftExpandSwitch", "RightExpandSwitch"});
        ExpectEntriesInTheirPlaces(root, 1, 1);
        EXPECT_TRUE(leftBadge->IsActiveSelf()) << "the gacha is on the next page";
        EXPECT_EQ(arrow(leftArrow), 90) << "more to come";
        orvel::test::ExpectMatchesGolden(Shoot(), Golden(shot.unfolded), shot.unfolded);

        press({"LeftExpandSwitch", "RightExpandSwitch"});
        ExpectEntriesInTheirPlaces(root, 2, 2);
        EXPECT_FALSE(leftBadge->IsActiveSelf()) << "the gacha shows its own dot";
        EXPECT_EQ(arrow(leftArrow), -90) << "the left's last page: the arrow turned";
        EXPECT_EQ(arrow(rightArrow), 90) << "the right has one more";
        orvel::test::ExpectMatchesGolden(Shoot(), Golden(shot.page2), shot.page2);

        press({"LeftExpandSwitch", "RightExpandSwitch"});
        ExpectEntriesInTheirPlaces(root, 0, 3);
        EXPECT_TRUE(leftBadge->IsActiveSelf());
        EXPECT_EQ(arrow(leftArrow), 90);
        EXPECT_EQ(arrow(rightArrow), -90);

        press({"RightExpandSwitch"});
        ExpectEntriesInTheirPlaces(root, 0, 0);
        EXPECT_EQ(arrow(rightArrow), 90);
        m_manager->Close("UI_KxMain");
        m_engine.RunFrames(5);
    }
}

// A feature that ends while its entry is folded leaves its group: unfolding does not bring it back, and the
// toggle goes once no more than the first member is in use.
TEST_F(MainScreenWithEveryFeature, AFeatureEndingWhileFoldedLeavesItsGroup) {
    UIKxMain& main = OpenWithEveryEntry();
    platform::GameObject* root = main.GetGameObject();
    m_features.bigExchange.show = false;
    m_features.limitMakeUp.show = false;
    main.RefreshView();
    m_manager->Open("UI_MakeSurePanel");
    m_engine.RunFrames(20);
    m_manager->Close("UI_MakeSurePanel");
    m_engine.RunFrames(20);
    PressToggle(main, "RightExpandSwitch");
    PressToggle(main, "RightExpandSwitch");
    m_engine.RunFrames(20);
    EXPECT_FALSE(ui::FindDescendant(root, "BigExchangeBtn")->IsActiveSelf());
    EXPECT_FALSE(ui::FindDescendant(root, "limitMakeUpEntry")->IsActiveSelf()) << "the first member's feature ended";
    EXPECT_TRUE(ui::FindDescendant(root, "LightningRustIcon")->IsActiveSelf());
    EXPECT_TRUE(ui::FindDescendant(root, "GuildCollect")->IsActiveSelf());
}

// A folded entry's red dot shows on its column's toggle, whichever feature raised it.
TEST_F(MainScreenWithEveryFeature, AFoldedEntrysRedDotShowsOnTheToggle) {
    struct Case {
        const char* what;
        bool gacha, luckyDraw, endlessGift;
        bool badge;
    };
    const Case cases[] = {
        {"nothing wants attention", false, false, false, false},
        {"the gacha's free draw", true, false, false, true},
        {"the lucky draw's free spin", false, true, false, true},
        {"the endless gift's untaken reward", false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_features.gacha.red = c.gacha;
        m_features.luckyDraw.red = c.luckyDraw;
        m_features.endlessGift.untaken = c.endlessGift;
        UIKxMain& main = OpenWithEveryEntry();
        platform::GameObject* badge =
            ui::FindDescendant(ui::FindDescendant(main.GetGameObject(), "LeftExpandSwitch"), "badge");
        ASSERT_NE(badge, nullptr);
        EXPECT_FALSE(ui::FindDescendant(main.GetGameObject(), "LuckyDraw")->IsActiveSelf()) << "folded";
        EXPECT_EQ(badge->IsActiveSelf(), c.badge);
        m_manager->Close("UI_KxMain");
        m_engine.RunFrames(5);
    }
}

// Every entry's title is its own and fits its box, in English and in French; the Play button's level reads
// in the screen's language too.
TEST_F(MainScreenWithEveryFeature, EveryEntryHasItsOwnTitleThatFitsItsBox) {
    ::Orvel::Match3::Config::PBLevelList levels; // a main level to play: the player is at level 1
    levels.add_levels()->set_name("1");
    player::test::PlayerFixture players({player::test::Table("PBLevelList_main", levels)});
    for (auto& entry : *players.configs->Get<::Orvel::Match3::Config::PBItems>()->mutable_items()) {
        if (entry.key() == player::test::items::kLife) {
            entry.mutable_value()->set_max_num(5); // five lives at most, as the game's table gives
        }
    }
    player::PlayerData& player = players.MakeLoaded();
    player::Grants(player).MinusLife(player.Life() - 5, player::EItemReason::None);
    ui::UIServices::SetPlayer(&player);
    for (const char* locale : {"en", "fr"}) {
        SCOPED_TRACE(locale);
        UIKxMain& main = OpenWithEveryEntry(locale);
        std::map<std::string, std::string> owners; // title, lower-cased -> entry
        for (const SideColumn& side : kColumns) {
            platform::GameObject* holder = ui::FindDescendant(main.GetGameObject(), side.column);
            ASSERT_NE(holder, nullptr);
            for (size_t i = 0; i < holder->GetChildCount(); ++i) {
                platform::GameObject* entry = holder->GetChild(i);
                platform::GameObject* label = ui::FindDescendant(entry, "label");
                auto* text = label != nullptr && label->GetChildCount() > 0
                                 ? label->GetChild(0)->GetComponent<platform::ui::Text>()
                                 : nullptr;
                if (text == nullptr) {
                    continue; // an entry drawn by its feature's own widget
                }
                const std::string& title = text->GetText();
                EXPECT_FALSE(title.empty()) << entry->GetName();
                const auto box = platform::ui::RectTransform::Of(text->GetGameObject())->GetRect();
                if (text->GetHorizontalOverflow() == platform::ui::Text::HorizontalWrapMode::Wrap) {
                    // A long title takes two lines of its pill, at the size of the others.
                    EXPECT_LE(text->GetPreferredHeight(), box.height)
                        << entry->GetName() << " \"" << title << "\" leaves its box";
                } else {
                    EXPECT_LE(text->GetPreferredWidth(), box.width)
                        << entry->GetName() << " \"" << title << "\" leaves its box";
                }
                EXPECT_GE(text->GetFontSize(), 22) << entry->GetName() << " \"" << title << "\" reads smaller";
                if (entry->GetName().ends_with("ExpandSwitch")) {
                    continue; // both columns' toggles read alike
                }
                std::string key = title;
                std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
                const auto [it, added] = owners.emplace(key, entry->GetName());
                EXPECT_TRUE(added) << entry->GetName() << " reads \"" << title << "\" like " << it->second;
            }
        }
        EXPECT_GE(owners.size(), 25u) << "the titles were read";
        platform::GameObject* level = ui::FindDescendant(ui::FindDescendant(main.GetGameObject(), "Level"), "Text");
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->GetComponent<platform::ui::Text>()->GetText(),
                  std::string_view(locale) == "fr" ? "Niveau 1" : "Level 1");
        if (std::string_view(locale) == "fr") {
            orvel::test::ExpectMatchesGolden(Shoot(), Golden("UI_KxMain_AllEntries_fr"), "UI_KxMain_AllEntries_fr");
        }
        m_manager->Close("UI_KxMain");
        m_engine.RunFrames(5);
    }
    Scene().Clear(); // the screen goes before the player it shows
    ui::UIServices::SetPlayer(nullptr);
}

TEST_F(MainScreenScreen, ItsRoomPictureGivesWayToALevelsBoard) {
    UIKxMain& main = OpenMain();
    platform::GameObject* backdrop = main.sceneBackdrop.Get();
    ASSERT_NE(backdrop, nullptr);
    EXPECT_TRUE(backdrop->IsActiveSelf());
    main.SetMatch3Mode(); // a level screen came: the canvas covers the screen as an overlay
    EXPECT_FALSE(backdrop->IsActiveSelf());
    main.SetupCamera();
    EXPECT_TRUE(backdrop->IsActiveSelf());
}

} // namespace
} // namespace orvel::meta::main_screen::test
