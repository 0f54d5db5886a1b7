// The reward sync switch and what follows it: the HUD item counter holding its number while the switch is
// off, the demo's currency counters and main screen, the freeze that a failing reward flow hands back,
// tweened counters with and without separators, and the main-screen icon flags.

#include "SharedWidgetTest.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "player/Grants.h"
#include "ui/framework/counters/AnimateNumberTextWidget.h"
#include "ui/framework/counters/DoTweenExtension.h"
#include "ui/framework/counters/EUIMainIcon.h"
#include "ui/framework/counters/UIHUDWidget.h"
#include "ui/framework/demo/UITestCurrencyWidget.h"
#include "ui/framework/demo/UITestMainScreen.h"
#include "ui/framework/reward/RewardServices.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace orvel::test {
namespace {

using platform::GameObject;
using platform::ui::Text;
using ui::AnimateRewardProcess;

// Counts snapshot requests and copies no player data, so a test can tell which turn of the sync
// switch asked for one.
class CountingCache : public ui::IRewardPopupCache {
public:
    void CreatePlayerDataCache() override { ++snapshots; }
    int snapshots = 0;
};

// Each test builds its counters from bare objects under the canvas, then drives them through the
// static sync switch and player grants. Durations are counted in frames of 1/60 s: 61 frames cover
// a one-second count with one frame to spare.
class CountersTest : public SharedWidgetTest {
protected:
    // A top-bar counter as its prefab lays it out; references found from the children.
    template <class Hud = ui::UIHUDWidget>
    Hud* MakeHud(int itemId, ui::EUIMainIcon icon = ui::EUIMainIcon::None, GameObject* parent = nullptr,
                 bool counting = true) {
        GameObject* root = MakeRect(parent != nullptr ? parent : m_canvas, "Hud", {300, 80});
        // The root stays inactive while its children and fields are filled in. The widget then
        // first becomes active at SetActive(true), with its item id, icon and child objects in
        // place. On an active root it would come alive right at AddComponent, before itemID and
        // Icon are set.
        root->SetActive(false);
        MakeRect(root, "Icon", {80, 80});
        m_number = MakeRect(root, "number", {200, 80})->AddComponent<Text>();
        // Without this component the widget's animText stays null, which is the case of a counter
        // that cannot count up step by step.
        if (counting) {
            m_number->GetGameObject()->AddComponent<ui::AnimateNumberTextWidget>();
        }
        GameObject* button = MakeRect(root, "button", {80, 80});
        button->AddComponent<platform::ui::Button>();
        MakeRect(button, "plus", {40, 40});
        auto* hud = root->AddComponent<Hud>();
        hud->itemID = itemId;
        hud->Icon = icon;
        root->SetActive(true);
        return hud;
    }

    // The text of the counter made last. Each MakeHud call replaces it, so a test with several
    // counters must copy the pointer or read the widget's own Text.
    Text* m_number = nullptr;
};

// The number goes 4, held at 4, counted up to 10, then down to 0. The first count waits for
// PlayNumberAnimation because the switch is off; the last one starts by itself because the switch
// is on.
TEST_F(CountersTest, TheHudCounterHoldsItsNumberWhileRewardsArePresented) {
    player::Grants(*m_player).AddItem(items::kBomb, 4, player::EItemReason::Mail);
    ui::UIHUDWidget* hud = MakeHud(items::kBomb);
    EXPECT_EQ(m_number->GetText(), "4") << "the count at creation";
    ASSERT_NE(hud->animText.Get(), nullptr);
    ASSERT_NE(hud->plus.Get(), nullptr);

    AnimateRewardProcess::SetAutoSync(false);
    player::Grants(*m_player).AddItem(items::kBomb, 6, player::EItemReason::Mail);
    player::Grants(*m_player).AddItem(items::kHammer, 2, player::EItemReason::Mail); // another item: ignored
    // 90 frames are longer than the one-second count, so an animation started by mistake would
    // have changed the text by now.
    m_engine.RunFrames(90);
    EXPECT_EQ(m_number->GetText(), "4") << "frozen";
    EXPECT_EQ(hud->animText->end, 10) << "the new total waits as the target";
    // The start stays at the shown 4 while the end has moved to 10, so one later animation covers
    // the whole change made during the freeze.
    EXPECT_EQ(hud->animText->start, 4);

    hud->PlayNumberAnimation();
    // Half of the one-second count: 4 + (10 - 4) / 2 = 7.
    m_engine.RunFrames(30);
    EXPECT_EQ(m_number->GetText(), "7");
    // 61 frames in all, one more than the second needs, so the final value does not hang on
    // rounding in the last step.
    m_engine.RunFrames(31);
    EXPECT_EQ(m_number->GetText(), "10");

    // With the switch on again a change counts at once.
    AnimateRewardProcess::SetAutoSync(true);
    player::Grants(*m_player).MinusProp(items::kBomb, 10, player::EItemReason::Mail);
    m_engine.RunFrames(61);
    EXPECT_EQ(m_number->GetText(), "0");
}

// With no counting text there is no animation to hold a target. The same call leaves 4 in place
// while the switch is off and shows 4 + 6 = 10 once it is on.
TEST_F(CountersTest, ACounterWithoutACountingTextShowsTheNewCountWhenPlayedAfterAFreeze) {
    player::Grants(*m_player).AddItem(items::kBomb, 4, player::EItemReason::Mail);
    ui::UIHUDWidget* hud = MakeHud(items::kBomb, ui::EUIMainIcon::None, nullptr, /*counting*/ false);
    ASSERT_EQ(hud->animText.Get(), nullptr);
    AnimateRewardProcess::SetAutoSync(false);
    player::Grants(*m_player).AddItem(items::kBomb, 6, player::EItemReason::Mail);
    hud->PlayNumberAnimation();
    EXPECT_EQ(m_number->GetText(), "4") << "still frozen";
    AnimateRewardProcess::SetAutoSync(true);
    // No frame runs between this call and the check, so the number has to be there at once and not
    // after a second of counting.
    hud->PlayNumberAnimation();
    EXPECT_EQ(m_number->GetText(), "10");
}

TEST_F(CountersTest, EnableWidgetSwitchesTheButtonAndThePlusSign) {
    ui::UIHUDWidget* hud = MakeHud(items::kBomb);
    hud->EnableWidget(false, false);
    EXPECT_FALSE(hud->button->IsInteractable());
    EXPECT_FALSE(hud->plus->IsActiveInHierarchy());
    hud->EnableWidget(true, true);
    EXPECT_TRUE(hud->button->IsInteractable());
    // Activity in the hierarchy needs active parents too, so this also shows that the button's
    // object, which holds the plus sign, is active.
    EXPECT_TRUE(hud->plus->IsActiveInHierarchy());
}

// A currency is not an item count (GetProp(13) is the table's entry 13, not the lives): the demo's currency
// counters read and follow the currency itself, pending offsets included, and hold while the switch is off.
TEST_F(CountersTest, TheDemoCurrencyCountersShowAndFollowTheirCurrency) {
    using Icon = ui::EUIMainIcon;
    // The expected number comes straight from the player data through count, not from the widget.
    // grant changes that number through the same item path that rewards use.
    struct Case {
        Icon icon;
        int (*count)(const player::PlayerData&);
        void (*grant)(player::PlayerData&);
    };
    // The lambdas capture nothing, which is what lets them convert to the plain function pointers
    // of Case.
    const Case cases[] = {
        {Icon::Diamond, [](const player::PlayerData& p) { return p.Diamond() + p.DirtyDiamond(); },
         [](player::PlayerData& p) { player::Grants(p).AddItem(items::kDiamond, 30, player::EItemReason::Mail); }},
        {Icon::Star, [](const player::PlayerData& p) { return p.Star() + p.DirtyStar(); },
         [](player::PlayerData& p) { player::Grants(p).AddItem(items::kStar, 4, player::EItemReason::Mail); }},
        {Icon::Life, [](const player::PlayerData& p) { return p.Life(); },
         [](player::PlayerData& p) { player::Grants(p).AddItem(items::kLife, 5, player::EItemReason::Mail); }},
    };
    // These two checks keep the life case meaningful: with lives above 0 and an item count of 0, a
    // counter reading the item table would show 0 and be caught.
    ASSERT_GT(m_player->Life(), 0) << "a fresh player holds lives";
    ASSERT_EQ(m_player->GetProp(items::kLife), 0) << "which the item count does not show";
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.icon));
        // The round before leaves the switch off, so it is turned on again before the next counter
        // is created.
        AnimateRewardProcess::SetAutoSync(true);
        // The item id is 0 in each case, so the icon is what selects the currency.
        auto* counter = MakeHud<ui::UITestCurrencyWidget>(0, c.icon);
        Text* number = m_number;
        const int before = c.count(*m_player);
        EXPECT_EQ(number->GetText(), std::to_string(before));

        AnimateRewardProcess::SetAutoSync(false);
        c.grant(*m_player);
        const int after = c.count(*m_player);
        // Holding the old number proves something only if the count has moved, so a grant without
        // effect ends the test here.
        ASSERT_GT(after, before);
        m_engine.RunFrames(90);
        EXPECT_EQ(number->GetText(), std::to_string(before)) << "frozen while a reward is presented";
        // The widget already reports the new count while its text still holds the old one.
        EXPECT_EQ(counter->PlayerCount(), after);
        counter->PlayNumberAnimation();
        m_engine.RunFrames(61);
        EXPECT_EQ(number->GetText(), std::to_string(after));
        platform::Destroy(counter->GetGameObject());
        // Destroy takes effect with the frame, so one frame runs before the next case builds its
        // counter.
        m_engine.RunFrame();
    }
    AnimateRewardProcess::SetAutoSync(true);
}

// While installed, the demo is the main screen and the reward pop-up's top bar; uninstalled, what was there
// before comes back.
TEST_F(CountersTest, TheDemoMainScreenStandsInWhileInstalled) {
    using Icon = ui::EUIMainIcon;
    // A service is installed first so the test can see that the main screen changes just the top
    // bar. The empty lambda still makes resumeAutoSync test as true.
    ui::RewardServices::Install({.resumeAutoSync = [] {}});
    GameObject* panel = MakeRect(m_canvas, "Demo", {1000, 200});
    auto* diamonds = MakeHud<ui::UITestCurrencyWidget>(0, Icon::Diamond, panel);
    auto* lives = MakeHud<ui::UITestCurrencyWidget>(0, Icon::Life, panel);
    bool onlyMain = true;
    // The lambda captures onlyMain by reference and the screen asks it at each IsOnlyMain call, so
    // changing the variable below changes the answer.
    ui::UITestMainScreen screen([&] { return onlyMain; });
    // Constructing the screen registers nothing; that is left to Install.
    EXPECT_FALSE(ui::UIServices::MainScreen().IsPresent());
    screen.Install(*panel);
    EXPECT_EQ(&ui::UIServices::MainScreen(), &screen);
    EXPECT_TRUE(screen.IsPresent());
    EXPECT_TRUE(screen.IsOnlyMain());
    onlyMain = false;
    EXPECT_FALSE(screen.IsOnlyMain());
    EXPECT_EQ(ui::RewardServices::Current().topBar, &screen);
    EXPECT_TRUE(ui::RewardServices::Current().resumeAutoSync) << "the other services stay";

    // Flyers land on the counter's picture; a flag without a counter has none.
    EXPECT_EQ(screen.GetIconTransfrom(Icon::Diamond), diamonds->GetGameObject()->Find("Icon"));
    // Two lookups differ by one transposed letter: GetIconTransfrom takes the enum and gives the
    // picture's object, GetIconTransform takes the raw flag value and gives its Transform.
    EXPECT_EQ(screen.GetIconTransform(static_cast<uint32_t>(Icon::Life)),
              platform::ui::Transform::Of(lives->GetGameObject()->Find("Icon")));
    EXPECT_EQ(screen.GetIconTransfrom(Icon::Star), nullptr);
    // Switching an icon off deactivates the counter's whole object, not just its picture.
    screen.EnableIcon(static_cast<uint32_t>(Icon::Life), false);
    EXPECT_FALSE(lives->GetGameObject()->IsActiveSelf());
    screen.EnableIcon(Icon::Life, true);
    EXPECT_TRUE(lives->GetGameObject()->IsActiveSelf());

    // The number animation of the named counters only.
    AnimateRewardProcess::SetAutoSync(false);
    // Both currencies change during the freeze, so a call that animated more than the named icon
    // would show in the lives.
    player::Grants(*m_player).AddItem(items::kDiamond, 10, player::EItemReason::Mail);
    player::Grants(*m_player).AddItem(items::kLife, 1, player::EItemReason::Mail);
    screen.PlayAnimateText(Icon::Diamond);
    m_engine.RunFrames(61);
    EXPECT_EQ(diamonds->Text->GetText(), std::to_string(m_player->Diamond()));
    // The grant added one life, so the held text is one below the current count.
    EXPECT_EQ(lives->Text->GetText(), std::to_string(m_player->Life() - 1)) << "not named: still frozen";
    AnimateRewardProcess::SetAutoSync(true);

    screen.Uninstall();
    EXPECT_FALSE(ui::UIServices::MainScreen().IsPresent());
    EXPECT_EQ(ui::RewardServices::Current().topBar, nullptr);
    EXPECT_TRUE(ui::RewardServices::Current().resumeAutoSync);
    // The services are static, so the one installed above is taken out again.
    ui::RewardServices::Install({});
}

// Freeze is a scope guard: constructing it turns the switch off and takes a snapshot, and its
// destructor turns the switch on again unless HandOver was called.
TEST_F(CountersTest, AFreezeNotHandedOverTurnsTheCountersBackOn) {
    CountingCache cache;
    ui::UIServices::SetRewardPopupCache(&cache);
    try {
        AnimateRewardProcess::Freeze freeze;
        EXPECT_FALSE(AnimateRewardProcess::AutoSync());
        EXPECT_EQ(cache.snapshots, 1) << "switching off snapshots the counts for the pop-up";
        // Unwinding destroys the guard before the handler is entered, so the switch is back on by
        // the check after the handler.
        throw std::runtime_error("grant failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(AnimateRewardProcess::AutoSync()) << "an error after freezing must not leave the counters frozen";
    {
        AnimateRewardProcess::Freeze freeze;
        // After this the guard's destructor leaves the switch off, and turning it on becomes the
        // duty of whoever took over.
        freeze.HandOver();
    }
    EXPECT_FALSE(AnimateRewardProcess::AutoSync()) << "the pop-up turns it on when it closes";
    AnimateRewardProcess::SetAutoSync(true);
    // Two freezes gave two snapshots; the two times the switch went on again, by unwinding and by
    // the call above, added none.
    EXPECT_EQ(cache.snapshots, 2) << "switching on takes no snapshot";
}

TEST_F(CountersTest, DoCounterWritesEachStepWithOrWithoutSeparators) {
    // Handed over by pointer, and declared outside the loop so that it outlives the frames of each
    // tween.
    const ui::NumberCulture dots{"."};
    struct Case {
        bool separator;
        const ui::NumberCulture* culture;
        const char* end;
    };
    // A null culture groups with commas. With separators off the culture makes no difference, so
    // the last two cases end alike.
    const Case cases[] = {{true, nullptr, "1,234,567"},
                          {true, &dots, "1.234.567"},
                          {false, &dots, "1234567"},
                          {false, nullptr, "1234567"}};
    for (const Case& c : cases) {
        auto* text = MakeRect(m_canvas, "Count", {300, 80})->AddComponent<Text>();
        ui::DoTweenExtension::DoCounter(*text, 0, 1234567, 0.5f, c.separator, c.culture);
        // 15 of the 30 frames that 0.5 s takes. The checks ask just for some value between the
        // ends, so they do not depend on the easing.
        m_engine.RunFrames(15);
        const std::string halfway = text->GetText();
        EXPECT_NE(halfway, "0");
        EXPECT_NE(halfway, c.end);
        m_engine.RunFrames(15);
        EXPECT_EQ(text->GetText(), c.end);
    }
    // Stopped by its text.
    auto* text = MakeRect(m_canvas, "Count", {300, 80})->AddComponent<Text>();
    ui::DoTweenExtension::DoCounter(*text, 0, 100, 1.0f);
    m_engine.RunFrames(10);
    const std::string stopped = text->GetText();
    // The text is the key its tween is registered under, and the result 1 is the number of tweens
    // stopped.
    EXPECT_EQ(platform::ui::Tweens::Kill(text), 1);
    // 10 + 60 frames exceed the tween's one second, so a tween still alive would have reached 100.
    m_engine.RunFrames(60);
    EXPECT_EQ(text->GetText(), stopped);
}

// HasFlag is tried with a single flag, with two combined, with a flag outside All and with None.
TEST(MainIconFlags, AllCoversTheSixteenLowestBits) {
    using ui::EUIMainIcon;
    EXPECT_TRUE(ui::HasFlag(EUIMainIcon::All, EUIMainIcon::Pegeant));
    EXPECT_TRUE(ui::HasFlag(EUIMainIcon::All, EUIMainIcon::Diamond | EUIMainIcon::Life));
    EXPECT_FALSE(ui::HasFlag(EUIMainIcon::All, EUIMainIcon::LuckyCharm));
    // A plain (value & flag) == flag test would be true for None, which is 0. HasFlag must treat
    // None as not contained.
    EXPECT_FALSE(ui::HasFlag(EUIMainIcon::All, EUIMainIcon::None));
}

} // namespace
} // namespace orvel::test
