// The slot machine "UI_SlotMachine" from the game's built prefab, tapped as a finger would: its states and
// buttons, what a draw pays, the owed spin, the close hint and the way out; the revealed win is compared
// with a stored picture. The store, the draw and the HUD are fakes that record what the panel asks.
// Regenerate after an intended change of the panel or its art: ORVEL_UPDATE_GOLDEN=1 ctest -R SlotMachine

#include "ui/level/LevelPanelContentTest.h"

#include "platform/core/Log.h"
#include "sdk/GoogleSDK.h"
#include "shell/time/TimeManager.h"
#include "support/GoldenImage.h"
#include "ui/framework/prompts/CommonPromptPanel.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/LevelPanelServices.h"
#include "ui/level/screen/LevelPanelParams.h"
#include "ui/level/seams/LevelServices.h"
#include "ui/level/slot/UISlotMachine.h"

#include "PBCharge.pb.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvel::test {
namespace {

namespace log = platform::log;

using ui::level::OneDollerActStatus;
using ui::level::SlotMachineOpenParam;
using ui::level::UISlotMachine;

constexpr std::string_view kSlot = "UI_SlotMachine";

// The store: a purchase of the spin succeeds or fails at once; a verified spin is owed in the save, as the
// store layer records it.
class FakeStore final : public ui::level::ILevelStore {
public:
    explicit FakeStore(player::PlayerData& player) : m_player(player) {}
    // Each attempt is recorded, also one that fails, so the tests can count taps that reached the
    // store. The price and the product id are not looked at.
    void Purchase(int32_t payId, float price, const std::string& productId, int32_t paymentSource,
                  std::function<void(ui::level::PurchaseResult)> done) override {
        bought.push_back(payId);
        source = paymentSource;
        // The spin is marked as owed before the callback runs, since the callback goes on to the
        // draw, and a draw that fails must find the debt in the save. A failed purchase leaves the
        // count as it was.
        if (succeed) {
            m_player.Data()->set_slotbuytimes(1);
        }
        done({.success = succeed, .failKey = succeed ? "" : "UI_Purchase_Fail"});
    }
    bool succeed = true;
    std::vector<int32_t> bought;
    int32_t source = 0;

private:
    player::PlayerData& m_player;
};

// The draw: kept until the test answers it.
class FakeDraw final : public ui::level::ILevelNetwork {
public:
    // Holds one callback only: a second request before the answer would replace the first, while
    // the request counter would still show both.
    void GetRandNum(std::function<void(const ::pb::GetRandNumReply*, const std::string&)> done) override {
        ++requests;
        pending = std::move(done);
    }
    // With any code but 0 this is a refusal, yet the multiplier and the user record are still
    // filled in. The reply lives on this stack frame, so the receiver has to take what it needs
    // during the call.
    void Reply(int32_t num, int32_t code = 0) {
        ::pb::GetRandNumReply reply;
        reply.set_num(num);
        reply.mutable_commonreply()->set_code(code);
        reply.mutable_user()->mutable_base()->set_name("from the server");
        Take()(&reply, "");
    }
    // A null reply stands for a request lost on the way, unlike a refusal, which does bring a
    // reply. The text given here is not what the prompt shows; the panel has its own wording.
    void Fail() { Take()(nullptr, "Couldn't connect to server"); }
    // Takes the callback out before it is called, so one request is answered once and a new
    // request made from inside the callback is not wiped afterwards. With nothing pending the
    // returned function is empty and calling it throws, which is why the table tests assert on the
    // pending draw first.
    std::function<void(const ::pb::GetRandNumReply*, const std::string&)> Take() {
        auto done = std::move(pending);
        // A moved-from std::function is left in an unspecified state, so it is emptied explicitly;
        // otherwise a check of the pending draw could still read true.
        pending = nullptr;
        return done;
    }
    int requests = 0;
    std::function<void(const ::pb::GetRandNumReply*, const std::string&)> pending;
};

// One object serves as both the main screen and the level's meta link, so the fixture registers it
// in two places and the tests read a single record.
class FakeHud final : public ui::IMainScreen, public ui::level::ILevelMeta {
public:
    bool IsPresent() const override { return true; }
    void PlayAnimateText(ui::EUIMainIcon icons) override { animated.push_back(static_cast<int>(icons)); }
    void SetDiamondButtonEnabled(bool enabled) override { diamondButton.push_back(enabled); }
    std::vector<int> animated;
    // The whole history and not just the last value: {false} while the panel is open, {false,
    // true} once it has closed. This also shows a missing or a doubled restore.
    std::vector<bool> diamondButton;
};

class PopViews final : public ui::level::ILevelEvents {
public:
    void PopView(int32_t sourceType) override { pages.push_back(sourceType); }
    std::vector<int32_t> pages;
};

class SlotMachineScreen : public LevelPanelContentTest {
protected:
    // The user id is set because the panel sends no draw without one; the test of the missing id
    // clears it again.
    SlotMachineScreen() : m_store(Player()) {
        Player().Data()->set_user_id("u1");
        ui::level::LevelPanelServices::SetStore(&m_store);
        ui::level::LevelServices::SetNetwork(&m_draw);
        ui::level::LevelServices::SetMeta(&m_hud);
        ui::level::LevelPanelServices::SetEvents(&m_pops);
        ui::UIServices::SetMainScreen(&m_hud);
        // Always the low end of the range, so a multiplier with several result animations plays
        // the same one in each run and the stored picture can match. For x3 the range starts at 1,
        // which gives UI_SlotMachine_number003_1.
        UISlotMachine::SetVariantSource([](int32_t low, int32_t) { return low; });
    }
    ~SlotMachineScreen() override {
        // The source belongs to the class and not to one panel, so without this it would stay set
        // for tests that run later in the same process.
        UISlotMachine::SetVariantSource({});
        ui::UIServices::SetMainScreen(nullptr);
        ui::level::LevelPanelServices::SetStore(nullptr);
        ui::level::LevelPanelServices::SetEvents(nullptr);
    }

    // The owed count is written before the panel opens, because an owed spin shows its free button
    // during the intro already. The default of 10 frames leaves the panel inside the intro.
    UISlotMachine* Open(std::optional<int32_t> stake, bool owed = false, int frames = 10) {
        Player().Data()->set_slotbuytimes(owed ? 1 : 0);
        // No stake and a stake of 0 are different roads: without a value the panel is opened with
        // no parameter at all.
        if (stake) {
            m_manager->Open(kSlot, SlotMachineOpenParam{.Diamond = *stake});
        } else {
            m_manager->Open(kSlot);
        }
        Settle(frames);
        return Panel();
    }
    UISlotMachine* Panel() const { return m_manager->Get<UISlotMachine>(std::string(kSlot)); }
    // Opened, operable (past 1.7 s).
    UISlotMachine* Ready(std::optional<int32_t> stake, bool owed = false) {
        // At 60 frames a second, 130 frames are about 2.2 s, past the 1.7 s after which the panel
        // takes input.
        UISlotMachine* panel = Open(stake, owed, 130);
        // The helper returns a value, so it cannot use ASSERT; a test that must not go on without
        // the panel checks the pointer itself.
        EXPECT_NE(panel, nullptr);
        return panel;
    }
    // The pending draw answered: `num` with code 0, refused with code 7, or lost on the way.
    enum class Answer { Reply, Refused, Lost };
    // A refusal carries the multiplier too. The test thereby shows that the code decides: x3 with
    // code 7 pays nothing.
    void AnswerDraw(Answer answer, int32_t num) {
        switch (answer) {
        case Answer::Reply:
            m_draw.Reply(num);
            break;
        case Answer::Refused:
            m_draw.Reply(num, 7);
            break;
        case Answer::Lost:
            m_draw.Fail();
            break;
        }
    }
    void TapSlot(std::string_view child, int frames = 10) { Tap(kSlot, "Root/" + std::string(child), frames); }
    bool Shown(std::string_view child) { return ActiveAt(kSlot, "Root/" + std::string(child)); }
    // Runs the roll to its end: result shown.
    void RollToEnd() { Settle(300); }
    // Empty means that no prompt is open. A prompt opened with another kind of parameter gives a
    // text of its own, so it cannot pass for no prompt.
    std::string PromptText() {
        ui::CommonPromptPanel* prompt = m_manager->Get<ui::CommonPromptPanel>();
        if (prompt == nullptr) {
            return "";
        }
        // The pointer form of any_cast yields null for another type instead of throwing.
        const auto* param = std::any_cast<ui::CommonPromptPanel::OpenParam>(&prompt->Param());
        return param != nullptr ? param->Content : "(no param)";
    }
    // Writes the hint as the panel keeps it: the local time in ticks, as decimal text.
    void HintedOn(platform::DateTime localDay) {
        m_prefs->SetString(UISlotMachine::kAreYouSureKey, std::to_string(localDay.Ticks()));
    }
    platform::DateTime LocalNow() { return Player().LocalTimeNow().LocalDateTimeNow(); }

    FakeStore m_store;
    FakeDraw m_draw;
    FakeHud m_hud;
    PopViews m_pops;
};

TEST_F(SlotMachineScreen, OpeningShowsTheStakeTheRangeAndThePriceAndTurnsOperableAfterTheIntro) {
    // Started before the panel opens, so errors logged while it loads are caught as well.
    log::Capture capture;
    UISlotMachine* panel = Open(120);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Status(), OneDollerActStatus::start);
    for (const char* label : {"Root/StakeRow/diamondNum", "Root/WinRoot/goldCount", "Root/Machine/match3DiamondNum"}) {
        EXPECT_EQ(TextAt(kSlot, label), "120") << label;
    }
    EXPECT_EQ(TextAt(kSlot, "Root/payTxt"), "One spin wins 300% to 500% of your level diamonds!");
    EXPECT_EQ(TextAt(kSlot, "Root/payBtn/PriceLabel"), "$0.99");
    EXPECT_EQ(m_hud.diamondButton, std::vector<bool>{false}) << "the HUD's diamond button is inert while open";
    // About 20 frames, a third of a second, have passed when this tap is done, well inside the
    // intro. The 120 frames that follow bring it to 140, or 2.3 s, and past its end.
    TapSlot("payBtn");
    EXPECT_TRUE(m_store.bought.empty()) << "nothing is bought before the intro has ended";
    Settle(120);
    EXPECT_EQ(panel->Status(), OneDollerActStatus::canOperate);
    EXPECT_TRUE(Shown("payBtn"));
    EXPECT_FALSE(Shown("freebtn"));
    EXPECT_FALSE(Shown("getRewardBtn"));
    EXPECT_FALSE(capture.Contains("", log::Level::Error));
}

TEST_F(SlotMachineScreen, AnOwedSpinShowsTheFreeButtonAtOnceAndPlaysWithoutAPurchase) {
    // 40 frames are two thirds of a second, so the intro is still running. The free spin goes from
    // start directly to rolling and does not wait for canOperate, unlike the paid one.
    UISlotMachine* panel = Open(80, /*owed=*/true, 40);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Status(), OneDollerActStatus::start);
    EXPECT_TRUE(Shown("freebtn")) << "before the intro has ended";
    EXPECT_FALSE(Shown("payBtn"));
    TapSlot("freebtn");
    EXPECT_TRUE(m_store.bought.empty());
    EXPECT_EQ(m_draw.requests, 1);
    EXPECT_EQ(panel->Status(), OneDollerActStatus::rolling);
    EXPECT_TRUE(Shown("Machine/turning"));
    EXPECT_FALSE(Shown("freebtn"));
    EXPECT_EQ(Player().Data()->slotbuytimes(), 1) << "owed until the draw has succeeded";
}

TEST_F(SlotMachineScreen, ADrawPaysTheStakeTimesTheMultiplierAndClearsTheOwedSpinOnlyWhenItSucceeds) {
    // The stake was already paid by the level, so a draw adds stake x (num - 1), while the label
    // shows the full win. For 120 and x3 that is 240 credited and 360 shown.
    struct Case {
        const char* name;
        std::optional<int32_t> stake; // none: opened without a parameter
        bool owed;                    // free road; else bought
        Answer answer;
        int32_t num;
        int32_t credited;
        OneDollerActStatus status;
        int32_t owedAfter;
        std::string prompt;
        std::string won; // goldCount after the reveal
    };
    // The result is never taken back from the player: 70 with x0 would give -70 by the sum, but 0
    // is credited and only the label falls to 0. A refused or lost draw credits nothing and leaves
    // the spin owed, whether it was bought or free.
    const std::vector<Case> cases = {
        {"bought x3", 120, false, Answer::Reply, 3, 240, OneDollerActStatus::CanGet, 0, "", "360"},
        {"bought x5", 60, false, Answer::Reply, 5, 240, OneDollerActStatus::CanGet, 0, "", "300"},
        {"free x4", 50, true, Answer::Reply, 4, 150, OneDollerActStatus::CanGet, 0, "", "200"},
        {"no stake", std::nullopt, false, Answer::Reply, 4, 0, OneDollerActStatus::CanGet, 0, "", "0"},
        {"x1 adds nothing", 70, false, Answer::Reply, 1, 0, OneDollerActStatus::CanGet, 0, "", "70"},
        {"x0 adds nothing", 70, false, Answer::Reply, 0, 0, OneDollerActStatus::CanGet, 0, "", "0"},
        {"refused", 90, false, Answer::Refused, 3, 0, OneDollerActStatus::UnLock, 1, "request have err:7", ""},
        {"lost bought", 90, false, Answer::Lost, 3, 0, OneDollerActStatus::UnLock, 1, "net have err,please try agian",
         ""},
        {"lost free", 90, true, Answer::Lost, 3, 0, OneDollerActStatus::UnLock, 1, "net have err,please try agian", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round starts again from 1000, so the credit of the last case does not add up into
        // this one.
        SetDiamonds(1000);
        UISlotMachine* panel = Ready(c.stake, c.owed);
        ASSERT_NE(panel, nullptr);
        TapSlot(c.owed ? "freebtn" : "payBtn");
        ASSERT_TRUE(m_draw.pending);
        AnswerDraw(c.answer, c.num);
        // Checked with no frame run since the answer: the payment and the owed count are settled
        // in the callback itself, not at the end of the roll. Closing the panel during the
        // animation thus cannot cost the player the win.
        EXPECT_EQ(Player().Diamond(), 1000 + c.credited);
        EXPECT_EQ(Player().Data()->slotbuytimes(), c.owedAfter);
        Settle(20);
        EXPECT_EQ(PromptText(), c.prompt);
        RollToEnd();
        EXPECT_EQ(panel->Status(), c.status);
        EXPECT_EQ(Shown("getRewardBtn"), c.status == OneDollerActStatus::CanGet);
        // This holds after a failed draw too: the spin is still owed, but this panel offers no
        // second try.
        EXPECT_FALSE(Shown("payBtn")) << "one spin per panel";
        EXPECT_FALSE(Shown("freebtn"));
        if (c.answer == Answer::Reply) {
            EXPECT_EQ(Player().UserDB().base().name(), "from the server");
            // The big effects belong to one multiplier each: x5 has two of them, x3 its own, and
            // the other results have neither.
            EXPECT_EQ(Shown("Machine/Results/fiveFX"), c.num == 5);
            EXPECT_EQ(Shown("superFX"), c.num == 5);
            EXPECT_EQ(Shown("Machine/Results/threeFX"), c.num == 3);
            TapSlot("getRewardBtn", 120);
            EXPECT_EQ(TextAt(kSlot, "Root/WinRoot/goldCount"), c.won);
        }
        // Closes the prompt of a failed case along with the panel, so the next round does not read
        // the old text.
        m_manager->CloseAll();
        Settle();
    }
}

// The draw's callback has to work without its panel: it must still credit the win or keep the
// debt, and must not touch the panel that is gone. With a stake of 120, x3 adds 240 and x4 adds
// 360.
TEST_F(SlotMachineScreen, ADrawAnsweredAfterThePanelClosedPaysOnceAndKeepsARefusedSpinOwed) {
    struct Case {
        const char* name;
        bool owed;
        Answer answer;
        int32_t num;
        int32_t credited;
        int32_t owedAfter;
    };
    const Case cases[] = {
        {"bought x3", false, Answer::Reply, 3, 240, 0},
        {"free x4", true, Answer::Reply, 4, 360, 0},
        {"refused", false, Answer::Refused, 3, 0, 1},
        {"lost", true, Answer::Lost, 3, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetDiamonds(1000);
        ASSERT_NE(Ready(120, c.owed), nullptr);
        TapSlot(c.owed ? "freebtn" : "payBtn");
        ASSERT_TRUE(m_draw.pending);
        // Closed through the manager, because the panel's own close button is ignored while the
        // machine rolls.
        m_manager->CloseAll();
        Settle(200);
        // The answer has to meet a panel that is really gone and not one still playing its closing
        // animation, or the case would prove nothing.
        ASSERT_EQ(Panel(), nullptr);
        EXPECT_EQ(Player().Diamond(), 1000) << "nothing before the answer";
        AnswerDraw(c.answer, c.num);
        Settle();
        EXPECT_EQ(Player().Diamond(), 1000 + c.credited);
        EXPECT_EQ(Player().Data()->slotbuytimes(), c.owedAfter);
        EXPECT_EQ(PromptText(), "") << "no panel is there to tell";
    }
}

TEST_F(SlotMachineScreen, AFailedPurchaseKeepsThePanelOperableAndDrawsNothing) {
    m_store.succeed = false;
    UISlotMachine* panel = Ready(200);
    TapSlot("payBtn");
    EXPECT_EQ(m_store.bought, std::vector<int32_t>{777});
    EXPECT_EQ(m_store.source, 2) << "NoviceGiftPack";
    // The draw hangs on the purchase's success. A request here would hand out a spin that nobody
    // has paid for.
    EXPECT_EQ(m_draw.requests, 0);
    EXPECT_EQ(panel->Status(), OneDollerActStatus::canOperate);
    EXPECT_EQ(PromptText(), "The purchase did not go through.");
}

// The failure's prompt closed with a quick second tap on the spin's button under it: no second purchase
// until the quiet half second after the close has passed.
TEST_F(SlotMachineScreen, ATapRightAfterTheFailurePromptClosesBuysNoSpin) {
    m_store.succeed = false;
    Ready(200);
    TapSlot("payBtn", 40);
    ASSERT_EQ(m_store.bought.size(), 1u);
    Tap("CommonPromptPanel", "Root/btn", 1);
    // The closing tap ran 1 frame and these are 14 more: 15 frames, or 250 ms, half of the quiet
    // time. The later 30 bring the second try to about three quarters of a second.
    Settle(14);
    TapOver(kSlot, "Root/payBtn", 1);
    EXPECT_EQ(m_store.bought.size(), 1u) << "250 ms after the close";
    EXPECT_EQ(PromptText(), "");
    Settle(30);
    TapOver(kSlot, "Root/payBtn", 10);
    EXPECT_EQ(m_store.bought.size(), 2u) << "past the quiet time";
}

// The event is global and outlives the panel, so the panel must drop its listener on closing;
// otherwise a late result would call into a panel that no longer exists.
TEST_F(SlotMachineScreen, AFailedVerificationOfAPurchaseIsToldOnlyWhileThePanelIsOpen) {
    Ready(200);
    sdk::PurchaseCheckResultEvent().Invoke(true);
    Settle();
    EXPECT_EQ(PromptText(), "");
    sdk::PurchaseCheckResultEvent().Invoke(false);
    Settle();
    EXPECT_FALSE(PromptText().empty());
    // This takes the first failure's prompt away too, so the empty text at the end can only mean
    // that no new one came.
    m_manager->CloseAll();
    Settle(200);
    sdk::PurchaseCheckResultEvent().Invoke(false);
    Settle();
    EXPECT_EQ(PromptText(), "") << "the closed panel no longer listens";
}

// The purchase itself still succeeds here and marks the spin as owed; only the draw is held back.
// Without the error road the panel would roll on with no answer to wait for.
TEST_F(SlotMachineScreen, ASpinWithoutAUserIdTakesTheErrorRoadInsteadOfWaiting) {
    Player().Data()->set_user_id("");
    UISlotMachine* panel = Ready(200);
    TapSlot("payBtn");
    EXPECT_EQ(m_draw.requests, 0) << "nothing is sent without a user id";
    EXPECT_EQ(panel->Status(), OneDollerActStatus::UnLock);
    EXPECT_EQ(Player().Data()->slotbuytimes(), 1) << "the bought spin stays owed";
    EXPECT_EQ(PromptText(), "net have err,please try agian");
    // The prompt lies over the panel, so it goes first and lets the taps below reach the close
    // button.
    m_manager->Close<ui::CommonPromptPanel>();
    Settle();
    TapSlot("closePack");
    TapSlot("closePack", 200);
    EXPECT_EQ(Panel(), nullptr) << "the close button still leaves";
}

// A stake of 400 is the highest that asks for a second press just once a day. From 401 on two
// presses are always needed, no hint is stored, and a hint from today does not help. After a
// result a small stake closes at the first press.
TEST_F(SlotMachineScreen, CloseTakesOneOrTwoPressesByStakeDayAndState) {
    struct Case {
        const char* name;
        int32_t stake;
        enum { Never, Today, Yesterday, Unreadable } hinted;
        bool afterResult;
        int presses;
        bool storesHint;
    };
    const std::vector<Case> cases = {
        {"400, never hinted", 400, Case::Never, false, 2, true},
        {"400, hinted today", 400, Case::Today, false, 1, false},
        {"400, hinted yesterday", 400, Case::Yesterday, false, 2, true},
        {"400, unreadable hint", 400, Case::Unreadable, false, 2, true},
        {"401, hinted today", 401, Case::Today, false, 2, false},
        {"result, 100", 100, Case::Never, true, 1, false},
        {"result, 401", 401, Case::Today, true, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The prefs live as long as the fixture, so a hint stored by the case before would
        // otherwise count in this one.
        m_prefs->DeleteKey(UISlotMachine::kAreYouSureKey);
        const platform::DateTime now = LocalNow();
        if (c.hinted == Case::Today) {
            // The two dates sit on either side of midnight: the first tick of today and, one tick
            // earlier, the last tick of yesterday. The day of the calendar counts, not 24 hours.
            HintedOn(now.Date());
        } else if (c.hinted == Case::Yesterday) {
            HintedOn(now.Date().AddTicks(-1));
        } else if (c.hinted == Case::Unreadable) {
            // The digits are today's time and only the tail is wrong. A parser that stops at the
            // first non-digit would read a hint from today and close at one press; the case
            // expects two, so the whole text must be a number.
            m_prefs->SetString(UISlotMachine::kAreYouSureKey, std::to_string(now.Ticks()) + "x");
        }
        const std::string before = m_prefs->GetString(UISlotMachine::kAreYouSureKey, "0");
        UISlotMachine* panel = Ready(c.stake);
        if (c.afterResult) {
            TapSlot("payBtn");
            m_draw.Reply(2);
            RollToEnd();
            ASSERT_EQ(panel->Status(), OneDollerActStatus::CanGet);
        }
        // Runs for the presses before the last: once when two are needed, not at all when one is
        // enough.
        for (int press = 1; press < c.presses; ++press) {
            TapSlot("closePack");
            EXPECT_TRUE(Shown("tips")) << "press " << press;
            EXPECT_FALSE(panel->IsClosing());
        }
        // Read before the last press, so a change found here was made by the press that showed the
        // tip and not by the closing.
        const std::string stored = m_prefs->GetString(UISlotMachine::kAreYouSureKey, "0");
        EXPECT_EQ(stored != before, c.storesHint) << stored;
        if (c.storesHint) {
            // The hint is kept in ticks and the player's clock gives seconds, so the two are
            // compared in whole seconds.
            EXPECT_EQ(std::stoll(stored) / shell::TimeManager::kTicksPerSecond, Player().LocalTimeNow().LocalTimeNow());
        }
        // Just 5 frames: the panel has begun to close but still exists, so its pointer can be
        // asked. The 200 frames after that let it go.
        TapSlot("closePack", 5);
        EXPECT_TRUE(panel->IsClosing());
        EXPECT_FALSE(Shown("tips"));
        Settle(200);
        EXPECT_EQ(Panel(), nullptr);
    }
}

// The count matters, not just the staying open: a press counted during the intro or the roll would
// use up the first of the two presses and let a later single tap close the panel. The draw is left
// unanswered here, so the roll goes on.
TEST_F(SlotMachineScreen, CloseIsIgnoredUncountedDuringTheIntroAndTheRoll) {
    UISlotMachine* panel = Open(100);
    TapSlot("closePack");
    EXPECT_EQ(panel->CloseBtnClickTimes(), 0) << "intro";
    Settle(120);
    TapSlot("payBtn");
    TapSlot("closePack");
    EXPECT_EQ(panel->CloseBtnClickTimes(), 0) << "rolling";
    EXPECT_FALSE(panel->IsClosing());
    EXPECT_FALSE(Shown("tips"));
}

TEST_F(SlotMachineScreen, ContinueWaitsForTheRevealThenLeavesTheLevelAndRunsTheResultPopUp) {
    SetDiamonds(500);
    UISlotMachine* panel = Ready(100);
    TapSlot("payBtn");
    m_draw.Reply(5);
    RollToEnd();
    // The handler is called directly because the button is not shown yet and a tap could not reach
    // it. The guard has to sit in the handler itself.
    panel->OnContinueBtnClick();
    Settle(200);
    ASSERT_NE(Panel(), nullptr) << "continue does nothing before the reveal";
    TapSlot("getRewardBtn", 30);
    EXPECT_FALSE(Shown("continueBtn"));
    panel->OnContinueBtnClick();
    Settle(10);
    EXPECT_NE(Panel(), nullptr) << "nor during it";
    // The reveal has now had 160 frames in all, so the label stands at its final 500 and the
    // picture is taken of a panel at rest.
    Settle(120);
    EXPECT_TRUE(Shown("continueBtn"));
    EXPECT_EQ(TextAt(kSlot, "Root/WinRoot/goldCount"), "500");
    ExpectMatchesGolden(Shoot(), std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_SlotMachine.png",
                        "UI_SlotMachine");
    TapSlot("continueBtn", 200);
    EXPECT_EQ(Panel(), nullptr);
    // 500 at the start plus 100 x (5 - 1).
    EXPECT_EQ(Player().Diamond(), 900);
    EXPECT_EQ(m_hud.animated, std::vector<int>{static_cast<int>(ui::EUIMainIcon::Diamond)});
    EXPECT_EQ(m_hud.diamondButton, (std::vector<bool>{false, true})) << "restored on close";
    EXPECT_EQ(m_screen.calls, std::vector<std::string>{"Exit"});
    EXPECT_EQ(m_pops.pages, std::vector<int32_t>{2});
}

// Needs no panel: the name is built by a static function from the multiplier, padded to three
// digits, and a variant suffix where the multiplier has variants. So 3 with variant 2 gives
// number003_2, and 5 gives number005 with no suffix.
TEST(SlotMachineResultClip, NamesTheResultAnimationOfEachMultiplier) {
    struct Case {
        int32_t multiplier;
        int32_t variant;
        std::string name;
        std::pair<int32_t, int32_t> range; // of the variant draw; (0, 0): none
    };
    const std::vector<Case> cases = {
        {3, 1, "UI_SlotMachine_number003_1", {1, 3}}, {3, 2, "UI_SlotMachine_number003_2", {1, 3}},
        {4, 1, "UI_SlotMachine_number004_1", {1, 2}}, {5, 0, "UI_SlotMachine_number005", {0, 0}},
        {1, 0, "UI_SlotMachine_number001", {0, 0}},   {0, 0, "UI_SlotMachine_number000", {0, 0}},
    };
    for (const Case& c : cases) {
        // Stays (0, 0) when the source is not asked, which is what the table expects of
        // multipliers that have one animation only.
        std::pair<int32_t, int32_t> asked{0, 0};
        const std::string name = UISlotMachine::ResultAnimationName(c.multiplier, [&](int32_t low, int32_t high) {
            asked = {low, high};
            return c.variant;
        });
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(asked, c.range) << c.name;
    }
}

} // namespace
} // namespace orvel::test
