// The main screen's life and currency counters over a loaded player state: the countdown text and frame,
// the plus badge, AutoSync off, the timed icon reveal and the infinity counter's item filter.

#include "meta/main_screen/hud/UICurrencyWidget.h"
#include "meta/main_screen/hud/UILifeWidget.h"
#include "platform/core/GameObject.h"
#include "platform/ui/widgets/Text.h"
#include "player/Grants.h"
#include "schema/player/SaveTime.h"
#include "ui/framework/SharedWidgetTest.h"
#include "ui/framework/counters/AnimateNumberTextWidget.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace orvel::test {
namespace {

using meta::main_screen::UIDiamondWidget;
using meta::main_screen::UIInfinityMoneyWidget;
using meta::main_screen::UILifeWidget;
using meta::main_screen::UIStarWidget;
using platform::GameObject;

// Builds small widget trees by hand on the fixture's canvas and compares what the life, diamond,
// star and infinity counters show after the player state changes. Player state is set through
// m_player, and time moves either through engine frames or through the clock in m_players. The
// results are read back from texts, active flags and the icon calls kept by the recording main
// screen. The fixture sets the clock to kT before each test, and PendingLifeIn returns to kT
// before it places a recovery time.
constexpr int64_t kT = 1'700'000'000;

// Records the icons the counters reveal.
class RecordingMain : public ui::IMainScreen {
public:
    bool IsPresent() const override { return true; }
    bool IsOnlyMain() const override { return onlyMain; }
    void EnableIcon(ui::EUIMainIcon icon, bool enable) override {
        // Icon and direction go into one string, so a single list also shows the order: enabling
        // icon 16 is kept as "16+", disabling it as "16-".
        calls.push_back(std::to_string(static_cast<int>(icon)) + (enable ? "+" : "-"));
    }
    // False stands for a panel lying over the main screen, the state in which a star change
    // reveals its icon.
    bool onlyMain = false;
    std::vector<std::string> calls;
};

class HudWidgetsTest : public SharedWidgetTest {
protected:
    HudWidgetsTest() {
        meta::main_screen::UILifeWidget::RegisterType();
        m_players.SetUnix(kT);
        ui::UIServices::SetMainScreen(&m_main);
    }

    static platform::ui::Text* TextChild(GameObject* parent, const std::string& name) {
        return MakeRect(parent, name, {100, 40})->AddComponent<platform::ui::Text>();
    }

    // Assigns none of the widget's child pointers, though tests read life->TimeText and the others
    // straight afterwards. The child names are therefore part of the setup and must stay as they
    // are.
    UILifeWidget* MakeLife(bool showTotalTime = false) {
        GameObject* object = MakeRect(m_canvas, "Life", {200, 80});
        // The object is inactive until its children and showTotalTime are in place, so the
        // widget's first activation sees the finished tree.
        object->SetActive(false);
        TextChild(object, "LifeText");
        GameObject* frame = MakeRect(object, "TimeFrame", {100, 40});
        TextChild(frame, "TimeText");
        MakeRect(object, "PlusGameObject", {20, 20});
        auto* life = object->AddComponent<UILifeWidget>();
        life->showTotalTime = showTotalTime;
        object->SetActive(true);
        return life;
    }
    // Relies on the nesting made in MakeLife, where TimeText sits directly under TimeFrame.
    static GameObject* Frame(UILifeWidget* life) { return life->TimeText->GetGameObject()->GetParent(); }

    // The animator and its label are in place before T is added and the object activated. textName
    // varies because the infinity counter's text child is called "Num".
    template <class T> T* MakeCounter(const char* name, const char* textName = "Text") {
        GameObject* object = MakeRect(m_canvas, name, {200, 80});
        object->SetActive(false);
        TextChild(object, textName);
        auto* counter = object->AddComponent<ui::AnimateNumberTextWidget>();
        counter->lable = object->Find(textName)->GetComponent<platform::ui::Text>();
        T* widget = object->AddComponent<T>();
        object->SetActive(true);
        return widget;
    }

    // Leaves the given seconds until the next life; the value should lie between 0 and 300, since
    // the recovery time is fixed at kT + 300.
    void PendingLifeIn(double seconds) {
        m_players.SetUnix(kT);
        *m_player->Data()->mutable_recover_time() =
            schema::player::ToTimestamp(platform::DateTime::FromUnixSeconds(kT + 300));
        // For 242.4 the clock moves on 57.6 s. Moving the clock rather than the timestamp lets a
        // case have a fraction of a second.
        m_players.clock.AdvanceSeconds(300.0 - seconds);
    }

    RecordingMain m_main;
};

// The first row drops its fraction: 242.4 s is 4 min 2.4 s and reads "00:04:02". At 5 lives of 8 a
// life is pending, yet the frame shows only when showTotalTime is set.
TEST_F(HudWidgetsTest, CountdownTextAndFrame) {
    struct Case {
        const char* name;
        int32_t life, cap;
        double pendingSeconds; // < 0: no life pending
        bool showTotalTime;
        const char* text;
        bool frame;
        const char* count;
    };
    const Case cases[] = {
        {"3 of 5, 4 min 2.4 s", 3, 5, 242.4, false, "00:04:02", true, "3/5"},
        {"5 below a larger cap", 5, 8, 60.0, false, "00:01:00", false, "5/8"},
        {"5 below a larger cap, counting to full", 5, 8, 60.0, true, "00:01:00", true, "5/8"},
        {"nothing pending", 5, 5, -1.0, false, "Full", false, "5/5"},
        {"past the cap: a count that fits beside the plus", 50, 5, -1.0, false, "Full", false, "50"},
    };
    for (const Case& c : cases) {
        m_player->SetBaseMaxRecoveryLife(c.cap);
        m_player->SetLife(std::min(c.life, c.cap));
        // Lives above the cap come as a payment grant instead of through SetLife: for 50 over a
        // cap of 5, 5 are set and 45 granted.
        if (c.life > c.cap) {
            player::Grants(*m_player).AddLife(c.life - c.cap, player::EItemReason::Payment); // gifts stack past the cap
        }
        if (c.pendingSeconds >= 0) {
            PendingLifeIn(c.pendingSeconds);
        } else {
            // The rows share one player, so a recovery time left by an earlier row has to go.
            m_player->Data()->clear_recover_time();
        }
        UILifeWidget* life = MakeLife(c.showTotalTime);
        life->RefreshText(true);
        // With showTotalTime only the frame and the count are compared, as that countdown runs to
        // full lives and not to the next one.
        if (!c.showTotalTime) {
            EXPECT_EQ(life->TimeText->GetText(), c.text) << c.name;
        }
        EXPECT_EQ(Frame(life)->IsActiveSelf(), c.frame) << c.name;
        EXPECT_EQ(life->LifeText->GetText(), c.count) << c.name;
        platform::Destroy(life->GetGameObject());
        m_engine.RunFrame();
    }
}

// At full lives the countdown frame stays hidden whichever refresh comes last: the frame's two rules (the
// countdown's and the unlimited-lives one) never undo each other.
TEST_F(HudWidgetsTest, AtFullLivesTheCountdownFrameStaysHiddenWhateverRefreshesIt) {
    m_player->SetBaseMaxRecoveryLife(5);
    m_player->SetLife(5);
    m_player->Data()->clear_recover_time();
    UILifeWidget* life = MakeLife();
    m_engine.RunFrames(2);
    EXPECT_FALSE(Frame(life)->IsActiveSelf());
    const struct {
        const char* name;
        std::function<void()> refresh;
    } refreshes[] = {
        {"the limit status", [&] { life->UpdateLimitLifeStatus(); }},
        {"the number animation", [&] { life->PlayNumberAnimation(); }},
        {"a life change", [&] { m_player->SetLife(5); }},
        {"shown again",
         [&] {
             life->GetGameObject()->SetActive(false);
             life->GetGameObject()->SetActive(true);
         }},
    };
    // All refreshes act on the same widget, so each starts from the state the one before it left.
    for (const auto& r : refreshes) {
        SCOPED_TRACE(r.name);
        r.refresh();
        m_engine.RunFrames(2);
        EXPECT_FALSE(Frame(life)->IsActiveSelf());
        EXPECT_EQ(life->TimeText->GetText(), "Full");
    }
    // A life spent: the countdown comes with its frame.
    m_player->SetLife(3);
    // The clock stands 180 s after kT and the life is due at 300 s, hence "00:02:00" below.
    PendingLifeIn(120.0);
    life->UpdateLimitLifeStatus();
    m_engine.RunFrames(2);
    EXPECT_TRUE(Frame(life)->IsActiveSelf());
    EXPECT_EQ(life->TimeText->GetText(), "00:02:00");
}

TEST_F(HudWidgetsTest, PlusBadgeHidesOnlyAboveTheCapWithThreeSharesUsed) {
    m_player->SetBaseMaxRecoveryLife(5);
    struct Case {
        int32_t life;
        int shares;
        bool plus;
    };
    for (const Case& c : {Case{7, 3, false}, Case{7, 2, true}, Case{5, 3, true}}) {
        // Shares add up on the shared player: without the clear, the second case would count 3 + 2
        // = 5 shares instead of 2.
        m_player->Data()->clear_share();
        for (int i = 0; i < c.shares; ++i) {
            m_player->AddShareTimes();
        }
        UILifeWidget* life = MakeLife();
        // The count is handed straight to the widget; the player's own lives are not set here.
        life->OnUpdateLif(c.life);
        EXPECT_EQ(life->PlusGameObject->IsActiveSelf(), c.plus) << c.life << " lives, " << c.shares << " shares";
        platform::Destroy(life->GetGameObject());
        m_engine.RunFrame();
    }
}

TEST_F(HudWidgetsTest, UnlimitedLivesSwapTheCountForTheirBadgeUntilTheyRunOut) {
    UILifeWidget* life = MakeLife();
    GameObject* object = life->GetGameObject();
    // MakeLife builds neither of these two objects, so this test adds them and assigns the
    // pointers itself.
    life->LimitTimeText = TextChild(object, "LimitTimeText");
    life->LimitObj = MakeRect(object, "LimitObj", {40, 40});
    player::Grants(*m_player).AddItem(items::kHourOfLives, 1, player::EItemReason::Payment);
    life->OnUpdateLimiteLifeStatus();
    ASSERT_NE(life->propItem(), nullptr);
    EXPECT_TRUE(life->LimitObj->IsActiveSelf());
    EXPECT_TRUE(life->LimitTimeText->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(life->LimitTimeText->GetText().empty());
    EXPECT_FALSE(life->LifeText->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(life->PlusGameObject->IsActiveSelf());
    EXPECT_EQ(life->beginOffsetTime(), 1) << "the last hour refreshes every second";

    // One second past the hour that was granted. The 90 frames then make 1.5 s, enough for a
    // refresh that runs once a second.
    m_players.clock.AdvanceSeconds(3601);
    m_engine.RunFrames(90);
    EXPECT_EQ(life->propItem(), nullptr);
    EXPECT_TRUE(life->LifeText->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(life->LimitObj->IsActiveSelf());
}

TEST_F(HudWidgetsTest, WithAutoSyncOffAGainWaitsForTheNumberAnimation) {
    m_player->SetDiamond(10);
    m_player->SetBaseMaxRecoveryLife(5);
    m_player->SetLife(2);
    UILifeWidget* life = MakeLife();
    auto* diamonds = MakeCounter<UIDiamondWidget>("Diamonds");
    EXPECT_EQ(diamonds->Text->GetText(), "10");
    ui::AnimateRewardProcess::SetAutoSync(false);
    player::Grants(*m_player).AddDiamond(5, player::EItemReason::None);
    m_engine.RunFrames(90);
    EXPECT_EQ(diamonds->Text->GetText(), "10") << "no text change, no count";
    diamonds->PlayNumberAnimation();
    m_engine.RunFrames(30);
    // Half a second into the count the number must be strictly between 10 and 15, which leaves the
    // exact curve open.
    const int halfway = std::stoi(diamonds->Text->GetText());
    EXPECT_GT(halfway, 10);
    EXPECT_LT(halfway, 15);
    m_engine.RunFrames(60);
    EXPECT_EQ(diamonds->Text->GetText(), "15");

    // The life counter leaves its text too, and catches up when asked.
    m_player->SetLife(4);
    EXPECT_EQ(life->LifeText->GetText(), "2/5");
    // No frame runs before the next check, so the life text jumps to its new value at once, while
    // the diamonds count up over frames.
    life->PlayNumberAnimation();
    EXPECT_EQ(life->LifeText->GetText(), "4/5");
}

TEST_F(HudWidgetsTest, AChangeUnderAPanelRevealsTheStarIconForTwoRealSeconds) {
    auto* stars = MakeCounter<UIStarWidget>("Stars");
    auto* diamonds = MakeCounter<UIDiamondWidget>("Diamonds");
    player::Grants(*m_player).AddStar(3, player::EItemReason::None);
    EXPECT_EQ(m_main.calls, std::vector<std::string>{"16+"});
    m_engine.GetTime().SetTimeScale(0.0); // real time runs on
    // At 60 frames a second, 119 frames are just short of 2 s and the next two pass it, so the
    // check does not hang on the exact frame.
    m_engine.RunFrames(119);
    EXPECT_EQ(m_main.calls.size(), 1u);
    m_engine.RunFrames(2);
    EXPECT_EQ(m_main.calls, (std::vector<std::string>{"16+", "16-"}));

    // Back on the bare main screen within the 2 s: the panel-driven state takes over.
    m_main.calls.clear();
    player::Grants(*m_player).AddStar(3, player::EItemReason::None);
    // Half a second under the panel, then 2.5 s on the bare screen: the hide that was due at 2 s
    // must not come.
    m_engine.RunFrames(30);
    m_main.onlyMain = true;
    m_engine.RunFrames(150);
    EXPECT_EQ(m_main.calls, std::vector<std::string>{"16+"});

    // A diamond change shows the counter but reveals no icon.
    m_main.onlyMain = false;
    m_main.calls.clear();
    // Hidden first, so that being active afterwards can only come from the diamond change.
    diamonds->GetGameObject()->SetActive(false);
    player::Grants(*m_player).AddDiamond(1, player::EItemReason::None);
    EXPECT_TRUE(diamonds->GetGameObject()->IsActiveSelf());
    m_engine.RunFrames(150);
    EXPECT_TRUE(m_main.calls.empty());
    (void)stars;
}

TEST_F(HudWidgetsTest, TheInfinityCounterFollowsOnlyItsItem) {
    auto* infinity = MakeCounter<UIInfinityMoneyWidget>("Infinity", "Num");
    // The starting text is read instead of assumed, as the test only needs it to stay the same for
    // another item.
    const std::string before = infinity->Text->GetText();
    // Raising the event directly passes an item id and a count without touching the player's
    // inventory.
    m_player->OnPropChanged.Invoke(33, 9);
    m_engine.RunFrames(90);
    EXPECT_EQ(infinity->Text->GetText(), before);
    m_player->OnPropChanged.Invoke(UIInfinityMoneyWidget::kInfinityItem, 9);
    m_engine.RunFrames(90);
    EXPECT_EQ(infinity->Text->GetText(), "9");
}

} // namespace
} // namespace orvel::test
