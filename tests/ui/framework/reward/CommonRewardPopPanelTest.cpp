// The reward pop-up "UI_Reward" opened by name from the game's built content: page layout, the order of its
// steps (page, collect, gift box, suit), duplicate conversions, suit progress, the collect timings, and the
// page of rewards compared with a stored picture.
// Regenerate the picture after an intended change: ORVEL_UPDATE_GOLDEN=1 ctest -R CommonRewardPopPanel

#include "ui/framework/reward/CommonRewardPopPanel.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/Log.h"
#include "platform/ui/scene/Canvas.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/widgets/Text.h"
#include "shell/config/ConfigManager.h"
#include "support/GoldenImage.h"
#include "ui/framework/ContentPanelTest.h"
#include "ui/framework/loaders/LoaderServices.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/reward/CommonRewardItem.h"
#include "ui/framework/reward/GiftBoxCollectEffect.h"
#include "ui/framework/reward/ItemCollectEffect.h"
#include "ui/framework/counters/AnimateRewardProcess.h"
#include "ui/framework/reward/MakeupSuitCollectEffect.h"
#include "ui/framework/reward/PlayerPresentation.h"
#include "ui/framework/reward/RewardServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fmt/format.h>

namespace orvel::test {
namespace {

using namespace platform::ui;
using ui::CommonRewardPopPanel;
using ui::ItemCollectEffect;
namespace assets = platform::assets;
namespace log = platform::log;

constexpr std::string_view kPanel = "Canvas/UI_Reward";

// The main screen's top bar: a counter object per flag, and when each was asked for what.
class FakeTopBar : public ui::IRewardTopBar {
public:
    explicit FakeTopBar(const platform::Engine& engine) : m_engine(engine) {}
    void EnableIcon(uint32_t icon, bool on) override {
        if (on) {
            shown.push_back(icon);
        }
    }
    Transform* GetIconTransform(uint32_t icon) override {
        const auto found = counters.find(icon);
        return found != counters.end() ? Transform::Of(found->second) : nullptr;
    }
    void PlayAnimateText(uint32_t icon) override { arrivals.emplace_back(icon, Now()); }
    void SetMainEnabled(bool enabled) override { mainEnabled.push_back(enabled); }
    double Now() const { return m_engine.GetTime().ScaledTime(); }

    std::map<uint32_t, platform::GameObject*> counters;
    std::vector<uint32_t> shown;
    std::vector<std::pair<uint32_t, double>> arrivals;
    std::vector<bool> mainEnabled;

private:
    const platform::Engine& m_engine;
};

class CommonRewardPopPanelTest : public ContentPanelTest {
protected:
    CommonRewardPopPanelTest() : m_bar(m_engine) {
        m_configs = std::make_unique<shell::ConfigManager>(m_catalog);
        ui::LoaderServices::Install({.catalog = &m_catalog, .loader = m_loader.get(), .configs = m_configs.get()});
        // The fly layer draws over the panels, as the game's does.
        m_flyLayer = MakeRect(m_canvas, "FlyLayer", {1080, 1920});
        auto* flyCanvas = m_flyLayer->AddComponent<Canvas>();
        flyCanvas->SetOverrideSorting(true);
        flyCanvas->SetSortingOrder(30);
        m_bar.counters[1] = MakeRect(m_canvas, "Diamond", {80, 80}, {-200, 900});
        m_bar.counters[16] = MakeRect(m_canvas, "Star", {80, 80}, {200, 900});
        ui::RewardServices::Install(
            {.topBar = &m_bar,
             .flyLayer = [this] { return m_flyLayer; },
             .playHitEffect = [this](Transform*, float) { m_hits.push_back(m_bar.Now()); },
             .resumeAutoSync = [this] { ++m_autoSyncResumed; },
             .executeSuccessQuitCommand = [this](std::string_view name) { m_quitCommands.emplace_back(name); }});
        CommonRewardPopPanel::CreatePlayerDataCache({});
    }
    ~CommonRewardPopPanelTest() override {
        m_manager.reset();
        Scene().Clear();
        ui::RewardServices::Install({});
        ui::LoaderServices::Install({});
        CommonRewardPopPanel::playerPropCache.reset();
        CommonRewardPopPanel::makeupPlayerPropCache.reset();
    }

    CommonRewardPopPanel* Panel() { return m_manager->Get<CommonRewardPopPanel>("UI_Reward"); }

    void Open(std::vector<CommonRewardPopPanel::Reward> rewards, bool ignoreFly = false) {
        CommonRewardPopPanel::OpenParam param;
        param.Rewards = std::move(rewards);
        param.IgnoreFlyAnim = ignoreFly;
        param.CloseCallBack = [this] { ++m_callbacks; };
        platform::assets::InstantiateHandle handle = m_manager->Open("UI_Reward", param);
        ASSERT_TRUE(handle.IsValid());
        m_task = {};
        // After the manager's own completion: the pop-up has run its OnOpen (a list with nothing to show has
        // closed in it and given its load back already), its instance is still in the tree until the frame ends.
        handle.OnCompleted([this] {
            platform::GameObject* root = m_manager->GetUIRoot("UI_Reward");
            for (size_t i = 0; root != nullptr && i < root->GetChildCount(); ++i) {
                if (auto* panel = root->GetChild(i)->GetComponent<CommonRewardPopPanel>()) {
                    m_task = panel->Task();
                }
            }
        });
        for (int frame = 0; frame < 10 && !m_task.IsValid(); ++frame) {
            m_engine.RunFrame();
        }
    }

    // Runs frames until the running step has ended (or the pop-up is gone).
    void Settle() {
        for (int i = 0; i < 900; ++i) {
            CommonRewardPopPanel* panel = Panel();
            if (panel == nullptr || (!panel->IsStepRunning() && panel->IsShowOver())) {
                break;
            }
            m_engine.RunFrame();
        }
        m_engine.RunFrames(2);
    }

    platform::GameObject* Child(std::string_view path) {
        platform::GameObject* panel = Panel() != nullptr ? Panel()->GetGameObject() : nullptr;
        return panel != nullptr ? panel->Find(path) : nullptr;
    }
    bool Active(std::string_view path) {
        platform::GameObject* object = Child(path);
        return object != nullptr && object->IsActiveInHierarchy();
    }

    // The items on the page, as "idxcount", in order.
    std::string PageItems() {
        std::string out;
        platform::GameObject* root = Child("Root");
        for (size_t i = 0; root != nullptr && i < root->GetChildCount(); ++i) {
            const platform::GameObject* cell = root->GetChild(i);
            const auto* view = cell->GetComponent<ui::CommonRewardItem>();
            if (view == nullptr || cell->IsDestroyPending() || !cell->IsActiveSelf()) {
                continue;
            }
            out += fmt::format("{}{}x{}", out.empty() ? "" : " ", view->itemId, view->itemNum);
        }
        return out;
    }

    // What the pop-up waits for a tap on.
    std::string State() {
        CommonRewardPopPanel* panel = Panel();
        if (panel == nullptr) {
            return "closed";
        }
        if (Active("TapToOpen")) {
            platform::GameObject* root = Child("Root");
            for (size_t i = 0; root != nullptr && i < root->GetChildCount(); ++i) {
                if (root->GetChild(i)->GetName().starts_with("GiftBox")) {
                    return "box " + root->GetChild(i)->GetName();
                }
            }
            return "box ?";
        }
        if (Active("SuitPanel")) {
            const auto* suit = Child("SuitPanel")->GetComponent<ui::MakeupSuitCollectEffect>();
            return fmt::format("suit {} {}/{}{}", suit->SuitId(), suit->Owned(), suit->Pieces(),
                               suit->IsComplete() ? " complete" : "");
        }
        if (Active("TapToContinue")) {
            return "page " + PageItems();
        }
        return "waiting";
    }

    // The tap a player makes on what is shown: the suit panel's continue button, else anywhere.
    void Tap() {
        for (const char* button : {"SuitPanel/ContinueBtn", "SuitPanel/NotEnoughContinueBtn", "CloseSuitRootBtn"}) {
            if (Active(button)) {
                ASSERT_TRUE(m_ui.GetTestInput().Tap(fmt::format("{}/{}", kPanel, button)));
                m_engine.RunFrame();
                return;
            }
        }
        ASSERT_TRUE(m_ui.GetTestInput().Tap(fmt::format("{}/CloseBtn", kPanel)));
        m_engine.RunFrame();
    }

    // Every state from opening to closing, tapping once at each.
    std::vector<std::string> Trace() {
        std::vector<std::string> states;
        for (int step = 0; step < 12; ++step) {
            Settle();
            states.push_back(State());
            if (states.back() == "closed") {
                break;
            }
            Tap();
        }
        m_engine.RunFrames(150); // the last flights land
        return states;
    }

    std::unique_ptr<shell::ConfigManager> m_configs;
    FakeTopBar m_bar;
    platform::GameObject* m_flyLayer = nullptr;
    std::vector<double> m_hits;
    int m_callbacks = 0;
    int m_autoSyncResumed = 0;
    std::vector<std::string> m_quitCommands;
    platform::Task<void> m_task;
};

TEST(CommonRewardPopPanelLayout, PlacesOneRowBelowSixAndTwoRowsFromSeven) {
    struct Case {
        int n;
        int i;
        float x;
        float y;
    };
    const Case cases[] = {
        {1, 0, 0, -25},    {2, 0, -167, -25}, {2, 1, 167, -25},   {6, 0, -835, -25}, {6, 5, 835, -25},
        {7, 0, -501, 142}, {7, 3, 501, 142},  {7, 4, -334, -192}, {7, 6, 334, -192}, {8, 4, -501, -192},
        {8, 7, 501, -192}, {9, 4, 668, 142},  {9, 5, -501, -192},
    };
    for (const Case& c : cases) {
        const Vector3 p = CommonRewardPopPanel::CalculatePosition(c.n, c.i, (c.n + 1) / 2);
        EXPECT_FLOAT_EQ(p.x, c.x) << c.n << " items, item " << c.i;
        EXPECT_FLOAT_EQ(p.y, c.y) << c.n << " items, item " << c.i;
        EXPECT_FLOAT_EQ(p.z, 0) << c.n << " items, item " << c.i;
    }
}

TEST_F(CommonRewardPopPanelTest, StepsRunInOrderPageCollectBoxSuit) {
    struct Case {
        const char* name;
        std::vector<CommonRewardPopPanel::Reward> rewards;
        std::map<int32_t, int32_t> owned;
        std::vector<std::string> states;
    };
    const Case cases[] = {
        {"one page", {{11, 50}}, {}, {"page 11x50", "closed"}},
        {"sorted by order", {{12, 1}, {13, 1}, {11, 2}}, {}, {"page 11x2 12x1 13x1", "closed"}},
        {"a lone gift box skips the page", {{900, 1}}, {}, {"box GiftBox_Small", "page 11x50 12x3", "closed"}},
        {"a gift box beside another reward",
         {{900, 1}, {12, 5}},
         {},
         {"page 12x5 900x1", "box GiftBox_Small", "page 11x50 12x3", "closed"}},
        {"a gift box with pieces: contents unsorted, then their suit",
         {{901, 1}},
         {},
         {"box GiftBox_Pass", "page 3031x1 3032x1 11x200", "suit 3400 2/2 complete", "closed"}},
        {"a whole suit shows no page", {{3100, 1}}, {{3001, 1}}, {"suit 3100 3/3 complete", "closed"}},
        {"new pieces complete their suit",
         {{3002, 1}, {3003, 1}},
         {{3001, 1}},
         {"page 3002x1 3003x1", "suit 3100 3/3 complete", "closed"}},
        {"one new piece of three", {{3001, 1}}, {}, {"page 3001x1", "suit 3100 1/3", "closed"}},
        {"a piece owned before gets no suit step", {{3001, 1}}, {{3001, 1}}, {"page 3001x1", "closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommonRewardPopPanel::CreatePlayerDataCache(c.owned);
        m_callbacks = 0;
        Open(c.rewards);
        EXPECT_EQ(Trace(), c.states);
        EXPECT_EQ(m_callbacks, 1);
        EXPECT_TRUE(m_task.IsCompleted());
        m_engine.RunFrames(30);
    }
}

TEST_F(CommonRewardPopPanelTest, ALeftOverListClosesAtOnceAndRunsTheCallback) {
    Open({{12, 0}, {999999, 5}});
    EXPECT_EQ(Panel(), nullptr) << "closed in the frame it opened";
    EXPECT_EQ(m_callbacks, 1);
    m_engine.RunFrames(30);
    EXPECT_EQ(State(), "closed");
    EXPECT_EQ(m_callbacks, 1);
    EXPECT_TRUE(m_task.IsCompleted());
    EXPECT_EQ(m_autoSyncResumed, 1);
}

// The player state's presentation: rewards it already granted on the pop-up, the top bar's counters, the
// counters' sync flag.
TEST_F(CommonRewardPopPanelTest, ThePlayerStatesPresentationGoesThroughThePopUpAndTheTopBar) {
    ui::PlayerPresentation presentation(*m_manager);
    presentation.PlayMainCounterText(16);
    ASSERT_EQ(m_bar.arrivals.size(), 1u);
    EXPECT_EQ(m_bar.arrivals[0].first, 16u);
    presentation.SetRewardAutoSync(false);
    EXPECT_FALSE(ui::AnimateRewardProcess::AutoSync());
    presentation.SetRewardAutoSync(true);
    EXPECT_TRUE(ui::AnimateRewardProcess::AutoSync());
    presentation.OpenCommonReward({});
    m_engine.RunFrames(5);
    EXPECT_EQ(State(), "closed") << "nothing to show";
    presentation.OpenCommonReward({{11, 5}});
    m_engine.RunFrames(5);
    Settle();
    EXPECT_EQ(State(), "page 11x5");
}

TEST_F(CommonRewardPopPanelTest, AnUnknownItemIsDroppedWithAnErrorLine) {
    log::Capture capture;
    Open({{999999, 1}, {11, 5}});
    Settle();
    EXPECT_EQ(State(), "page 11x5");
    EXPECT_TRUE(capture.Contains("错误的道具id 999999", log::Level::Error));
}

TEST_F(CommonRewardPopPanelTest, WithFlyAnimationsIgnoredTheFirstTapRemovesThePage) {
    Open({{11, 5}}, true);
    Settle();
    EXPECT_EQ(State(), "page 11x5");
    Tap();
    m_engine.RunFrames(120);
    EXPECT_EQ(State(), "closed");
    EXPECT_TRUE(m_bar.arrivals.empty());
    EXPECT_EQ(m_flyLayer->GetChildCount(), 0u);
    EXPECT_EQ(m_callbacks, 1);
}

// The box a gift bundle is shown in knows its bundle and its pop-up; its effect plays for 0.1 s.
TEST_F(CommonRewardPopPanelTest, AGiftBoxCarriesItsCollectEffect) {
    Open({{900, 1}});
    Settle();
    ASSERT_EQ(State(), "box GiftBox_Small");
    platform::GameObject* root = Child("Root");
    ui::GiftBoxCollectEffect* effect = nullptr;
    for (size_t i = 0; root != nullptr && i < root->GetChildCount(); ++i) {
        if (root->GetChild(i)->GetName().starts_with("GiftBox")) {
            effect = root->GetChild(i)->GetComponent<ui::GiftBoxCollectEffect>();
        }
    }
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->_id, 900);
    EXPECT_EQ(effect->_rewardPopPanel.Get(), Panel());
    effect->Play();
    EXPECT_TRUE(effect->IsPlaying());
    m_engine.RunFrames(8);
    EXPECT_FALSE(effect->IsPlaying());
}

TEST_F(CommonRewardPopPanelTest, WithFlyAnimationsIgnoredGiftBoxContentsStillFly) {
    Open({{900, 1}, {12, 5}}, true);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"page 12x5 900x1", "box GiftBox_Small", "page 11x50 12x3", "closed"}));
    // Only the box's contents flew: stars (a 1 s clip, started 0.1 s later) land before the diamonds (1.2 s);
    // the first page's stars did not fly.
    ASSERT_EQ(m_bar.arrivals.size(), 2u);
    EXPECT_EQ(m_bar.arrivals[0].first, 16u);
    EXPECT_EQ(m_bar.arrivals[1].first, 1u);
}

TEST_F(CommonRewardPopPanelTest, TapsWhileAPageIsBuiltAreIgnored) {
    Open({{11, 5}, {12, 3}, {13, 1}});
    Tap(); // the page is still being laid out, one item per frame
    Settle();
    EXPECT_EQ(State(), "page 11x5 12x3 13x1");
    m_engine.RunFrames(120);
    EXPECT_TRUE(m_bar.arrivals.empty());
    EXPECT_EQ(State(), "page 11x5 12x3 13x1");
}

TEST_F(CommonRewardPopPanelTest, ADiamondFliesOnTheTimingsOfItsClip) {
    Open({{11, 50}});
    Settle();
    const Vector3 local = Transform::Of(Child("Root")->GetChild(0))->GetLocalPosition();
    // One row at 142 - height / 2, with the prefab's spacing of 167.
    EXPECT_FLOAT_EQ(local.x, 0);
    EXPECT_FLOAT_EQ(local.y, 58.5f);
    const auto* view = Child("Root")->GetChild(0)->GetComponent<ui::CommonRewardItem>();
    EXPECT_TRUE(view->diamondIcon->IsActiveSelf());
    EXPECT_EQ(view->goldCount->GetText(), "x50");
    EXPECT_FLOAT_EQ(view->GetFlyDuration(), 1.2f);
    EXPECT_EQ(Panel()->TitleKey(), "UI_DappleIt");

    Tap();
    const double tapped = m_bar.Now();
    EXPECT_EQ(m_bar.shown, (std::vector<uint32_t>{1}));
    EXPECT_EQ(m_bar.mainEnabled, (std::vector<bool>{false}));
    // The pop-up closes 0.8 s + 0.1 s + 0.5 s after the tap; the flight goes on in the fly layer.
    double closedAt = 0;
    double goneAt = 0;
    for (int frame = 0; frame < 200; ++frame) {
        m_engine.RunFrame();
        if (closedAt == 0 && Panel() == nullptr) {
            closedAt = m_bar.Now() - tapped;
        }
        if (goneAt == 0 && m_flyLayer->GetChildCount() == 0 && frame > 60) {
            goneAt = m_bar.Now() - tapped;
        }
    }
    constexpr double kFrame = 1.0 / 60.0;
    ASSERT_EQ(m_hits.size(), 1u);
    EXPECT_NEAR(m_hits[0] - tapped, 0.8 + 0.6, 2 * kFrame);
    ASSERT_EQ(m_bar.arrivals.size(), 1u);
    EXPECT_EQ(m_bar.arrivals[0].first, 1u);
    EXPECT_NEAR(m_bar.arrivals[0].second - tapped, 0.8 + 1.0, 2 * kFrame);
    EXPECT_NEAR(goneAt, 0.8 + 1.2, 3 * kFrame);
    EXPECT_NEAR(closedAt, 1.4, 0.3); // closing plays its animation frames
    EXPECT_EQ(m_bar.mainEnabled, (std::vector<bool>{false, true}));
    EXPECT_EQ(m_callbacks, 1);
    EXPECT_EQ(m_autoSyncResumed, 1);
    EXPECT_EQ(m_quitCommands, (std::vector<std::string>{"UI_Reward"}));
    EXPECT_TRUE(m_task.IsCompleted());
}

TEST_F(CommonRewardPopPanelTest, ItemsWithoutACounterShrinkAwayAndABundleJumpsIntoPlace) {
    Open({{3, 2}, {900, 1}, {11, 1}});
    Settle();
    EXPECT_EQ(State(), "page 11x1 3x2 900x1");
    platform::GameObject* root = Child("Root");
    const platform::ObjectRef<platform::GameObject> bomb = root->GetChild(1);
    platform::GameObject* box = root->GetChild(2);
    Tap();
    m_engine.RunFrames(48 + 6 + 30); // start, its turn, the shrink
    EXPECT_EQ(bomb.Get(), nullptr);
    const Vector3 boxAt = Transform::Of(box)->GetLocalPosition();
    EXPECT_NEAR(boxAt.x, 0, 0.01);
    EXPECT_NEAR(boxAt.y, 0, 0.01);
}

TEST_F(CommonRewardPopPanelTest, ADuplicateTurnsIntoItsConversionItem) {
    struct Case {
        const char* name;
        std::map<int32_t, int32_t> owned;
        std::vector<CommonRewardPopPanel::Reward> rewards;
        std::string converted; // the page after the conversions
    };
    const Case cases[] = {
        {"owned before", {{700, 1}}, {{700, 1}}, "11x20"},
        {"twice, not owned before: the second converts", {}, {{700, 1}, {700, 2}}, "700x1 11x40"},
        {"not owned before", {}, {{700, 1}}, "700x1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommonRewardPopPanel::CreatePlayerDataCache(c.owned);
        Open(c.rewards);
        Settle();
        m_engine.RunFrames(36 + 30); // 0.6 s, then the clone's 0.4 s shrink
        EXPECT_EQ(PageItems(), c.converted);
        platform::GameObject* root = Child("Root");
        for (size_t i = 0; i < root->GetChildCount(); ++i) {
            auto* effect = root->GetChild(i)->GetComponent<ItemCollectEffect>();
            auto* view = root->GetChild(i)->GetComponent<ui::CommonRewardItem>();
            EXPECT_EQ(effect->ItemId(), view->itemId);
            // A conversion into diamonds flies to the diamond counter; the old icon shows in the corner.
            EXPECT_EQ(effect->IsFlyItem(), effect->Converted());
            EXPECT_EQ(view->convertIcon->GetGameObject()->IsActiveSelf(), effect->Converted());
        }
        while (State() != "closed") {
            Tap();
            Settle();
        }
        m_engine.RunFrames(90);
    }
}

TEST_F(CommonRewardPopPanelTest, ALoneItemFliesFromWhereItIsCreated) {
    platform::GameObject* shop = MakeRect(m_canvas, "Shop", {400, 400}, {0, -300});
    const double started = m_bar.Now();
    ItemCollectEffect::PlayFlyEffect(3, 2, shop);  // a booster has no counter: it shrinks away
    ItemCollectEffect::PlayFlyEffect(12, 3, shop); // stars: to the star counter
    m_engine.RunFrames(3);
    EXPECT_EQ(m_flyLayer->GetChildCount(), 2u);
    EXPECT_EQ(shop->GetChildCount(), 0u);
    m_engine.RunFrames(25); // the booster's 0.3 s shrink
    EXPECT_EQ(m_flyLayer->GetChildCount(), 1u);
    m_engine.RunFrames(65);
    ASSERT_EQ(m_bar.arrivals.size(), 1u);
    EXPECT_EQ(m_bar.arrivals[0].first, 16u);
    // "itemObj_fly" is 1 s long: the arrival 0.2 s before its end, counted from the load a frame or two on.
    EXPECT_NEAR(m_bar.arrivals[0].second - started, 0.8, 3.0 / 60.0);
    EXPECT_EQ(m_flyLayer->GetChildCount(), 0u);
}

TEST_F(CommonRewardPopPanelTest, SuitProgressCountsEachPieceUpToTheSuitsSize) {
    CommonRewardPopPanel::CreatePlayerDataCache({{3001, 1}});
    Open({{3100, 1}});
    // 0.3 s until the suit panel shows, with the piece owned before counted.
    m_engine.RunFrames(24);
    auto* suit = Child("SuitPanel")->GetComponent<ui::MakeupSuitCollectEffect>();
    ASSERT_TRUE(suit->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(suit->process->GetText(), "1/3");
    // Left grid: 1st and 3rd piece; right grid: the 2nd.
    EXPECT_EQ(suit->lgridLayout->GetGameObject()->GetChildCount(), 2u);
    EXPECT_EQ(suit->rgridLayout->GetGameObject()->GetChildCount(), 1u);
    EXPECT_TRUE(suit->buttonContinue->IsActiveSelf());
    EXPECT_TRUE(suit->buttonGlamRoom->IsActiveSelf());
    EXPECT_FALSE(suit->buttonNotEnoughContinue->IsActiveSelf());
    // Three steps of one, clamped at the suit's size.
    Settle();
    EXPECT_EQ(suit->process->GetText(), "3/3");
    EXPECT_EQ(State(), "suit 3100 3/3 complete");
    EXPECT_TRUE(suit->completeFx->IsActiveSelf());
    Tap();
    m_engine.RunFrames(60);
    EXPECT_EQ(State(), "closed");
}

TEST_F(CommonRewardPopPanelTest, WithoutAParameterItShowsTheDemoPageAndMatchesTheStoredPicture) {
    log::Capture capture;
    ASSERT_TRUE(m_manager->Open("UI_Reward").IsValid());
    Settle();
    m_engine.RunFrames(30); // icons faded in
    EXPECT_EQ(State(), "page 11x50 12x3 13x5 56x20 131x1 94x2");
    EXPECT_FALSE(capture.Contains("", log::Level::Error));
    EXPECT_EQ(capture.Count("no art"), 0u);
    ExpectMatchesGolden(Shoot(), std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_Reward.png",
                        "UI_Reward");
}

} // namespace
} // namespace orvel::test
