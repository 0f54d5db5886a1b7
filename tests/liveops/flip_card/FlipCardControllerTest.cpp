// The flip card's run on a set server clock: the windows at each bound, the unlock gate, level tokens by
// mode and under item 80, the season reset and what it keeps, one invitation a day, the red dot through a
// run, the entries in the reward tail, the end record once, the panels a press opens and the skins a
// settings row may name.

#include "FlipCardFixture.h"

#include "platform/core/Log.h"
#include "player/Grants.h"
#include "player/PlayerData.h"
#include "schema/player/SaveTime.h"

#include <fmt/format.h>

namespace orvel::liveops::flip_card::test {
namespace {

// The windows are measured from the two ends inward: the preview follows the start, the reward
// tail precedes the end, and the running window is what lies between.
constexpr int64_t kPreviewEnd = kStart + FlipCardController::kPreviewSeconds;
constexpr int64_t kTailStart = kEnd - FlipCardController::kRewardProtectSeconds;

TEST_F(FlipCardTest, EachWindowHoldsFromItsBound) {
    // The start second itself belongs to no window: the preview begins one second later. The later
    // bounds belong to what they open, so kPreviewEnd is running, kTailStart is tail and kEnd is
    // outside the event.
    const struct {
        int64_t now;
        bool preview, running, tail;
    } cases[] = {
        {kStart, false, false, false},       {kStart + 1, true, false, false},
        {kPreviewEnd - 1, true, false, false}, {kPreviewEnd, false, true, false},
        {kTailStart - 1, false, true, false},  {kTailStart, false, false, true},
        {kEnd - 1, false, false, true},       {kEnd, false, false, false},
    };
    // One controller serves all the cases and only the clock moves, so the windows have to be
    // worked out at each call.
    FlipCardController& controller = Run();
    for (const auto& c : cases) {
        SetNow(c.now);
        const std::string at = fmt::format("at start + {} s", c.now - kStart);
        EXPECT_EQ(controller.IsActivityPreShow(), c.preview) << at;
        EXPECT_EQ(controller.IsActivityProcessing(), c.running) << at;
        EXPECT_EQ(controller.IsInActivityRewardProtectTime(), c.tail) << at;
    }
    SetNow(kPreviewEnd - 100);
    // The time left counts to the end of the current window: 100 s before kPreviewEnd gives 100,
    // and 7 s before kTailStart gives 7, not the time to kEnd.
    EXPECT_EQ(controller.GetSurplusTime().TotalSeconds(), 100);
    SetNow(kTailStart - 7);
    EXPECT_EQ(controller.GetSurplusTime().TotalSeconds(), 7);
    int raised = 0;
    controller.UpdateFlipCardEntry.Add([&raised] { ++raised; });
    SetNow(kTailStart);
    EXPECT_EQ(controller.GetSurplusTime().TotalSeconds(), 0);
    EXPECT_EQ(raised, 1) << "past the running window the entry refreshes";
}

TEST_F(FlipCardTest, TheGateNeedsALevelAboveItsOwn) {
    // The clock is inside the running window in all three cases, so the level alone decides both
    // answers; the gate's own level is still locked.
    const struct {
        int32_t level;
        bool unlocked;
    } cases[] = {{kGateLevel - 1, false}, {kGateLevel, false}, {kGateLevel + 1, true}};
    for (const auto& c : cases) {
        FlipCardController& controller = Run(kRunning, c.level);
        EXPECT_EQ(controller.IsUnLockActivity(), c.unlocked) << "level " << c.level;
        EXPECT_EQ(controller.IsActivityValid(), c.unlocked) << "level " << c.level;
    }
}

TEST_F(FlipCardTest, AWonLevelGivesItsModesTokensDoubledUnderItem80) {
    const struct {
        const char* name;
        int64_t now;
        int32_t level;
        int32_t mode;
        bool doubled;
        int32_t tokens;
    } cases[] = {
        {"normal", kRunning, kGateLevel + 1, 0, false, 5},
        {"hard", kRunning, kGateLevel + 1, 1, false, 3},
        {"normal under item 80", kRunning, kGateLevel + 1, 0, true, 10},
        {"endless has no entry", kRunning, kGateLevel + 1, 3, true, 0},
        {"a mode below 0", kRunning, kGateLevel + 1, -1, false, 0},
        {"in the preview", kStart + 60, kGateLevel + 1, 0, false, 0},
        {"in the reward tail", kTailStart, kGateLevel + 1, 0, false, 0},
        {"locked", kRunning, kGateLevel, 0, false, 0},
    };
    for (const auto& c : cases) {
        // The run is entered in its running window and the clock moves afterwards, so a case
        // outside that window tests the moment of the win, not of the entry. The balance is read
        // after entering, which keeps the 6 start tokens out of the difference.
        FlipCardController& controller = Run(kRunning, c.level);
        SetNow(c.now);
        doubled = c.doubled;
        const int32_t before = Player().GetProp(kToken);
        EXPECT_EQ(controller.AddActivityScoresByLevel(c.mode), c.tokens) << c.name;
        EXPECT_EQ(Player().GetProp(kToken), before + c.tokens) << c.name;
    }
}

// A run whose token is no item of the item table.
cfg::FlipCardOverallItem UnknownTokenSettings() {
    cfg::FlipCardOverallItem row = FlipSettings();
    row.set_token(987654);
    return row;
}

class FlipCardUnknownTokenTest : public FlipCardTest {
protected:
    FlipCardUnknownTokenTest() : FlipCardTest(UnknownTokenSettings()) {}
};

TEST_F(FlipCardUnknownTokenTest, TokensThatCannotBeGrantedAreLoggedAndNotReportedPaid) {
    // Capturing starts before Run because the first message comes from the start tokens, granted
    // on entry.
    platform::log::Capture capture;
    FlipCardController& controller = Run();
    EXPECT_EQ(capture.Count("the new run's 6 tokens were not granted: no item 987654"), 1u);
    EXPECT_EQ(controller.AddActivityScoresByLevel(0), 0) << "nothing was granted";
    EXPECT_EQ(Player().GetProp(987654), 0);
    EXPECT_EQ(capture.Count("a won level's 5 tokens were not granted: no item 987654"), 1u);
}

TEST_F(FlipCardTest, ALaterRunStartsTheSectionOverAndSwapsTheTokens) {
    Run();
    EXPECT_EQ(records, std::vector<std::string>{"0 3"}) << "the first run's start record";
    EXPECT_EQ(Player().GetProp(kToken), 6);
    // Gives the fields that a new run resets a value unlike their fresh one; otherwise a field
    // left alone would pass the checks below. The carried countdown is set too, to show that it
    // survives, and the tokens go to 6 + 9 = 15.
    Data().set_scores(44);
    Data().set_flipcardfloor(4);
    Data().add_normalselectindexlist(1);
    Data().set_isnormalfloorstart(true);
    Data().set_reddot(3);
    Data().set_nextfloorflip1value(2);
    (*Data().mutable_exchangedtimes())[1] = 1;
    player::Grants(Player()).AddProp(kToken, 9, player::EItemReason::Level);

    records.clear();
    SetNow(kRunning);
    // The start time tells runs apart: another version with the same start keeps the section,
    // points included.
    Enter().InitData(FlipEntry(kStart, kEnd, kVersion + 1));
    EXPECT_TRUE(records.empty()) << "same start, another version: no new run";
    EXPECT_EQ(Data().scores(), 44);

    const int64_t next = kEnd + 86400;
    SetNow(next + 3 * 86400);
    Enter().InitData(FlipEntry(next, next + 10 * 86400));
    EXPECT_EQ(records, std::vector<std::string>{"0 3"});
    EXPECT_EQ(Data().activitystime(), next);
    EXPECT_EQ(Data().scores(), 10);
    EXPECT_EQ(Data().flipcardfloor(), 1);
    EXPECT_EQ(Data().normalselectindexlist_size(), 0);
    EXPECT_FALSE(Data().isnormalfloorstart());
    EXPECT_EQ(Data().reddot(), 0);
    EXPECT_TRUE(Data().exchangedtimes().empty());
    EXPECT_EQ(Data().curfloorcardstatus_size(), 25);
    EXPECT_EQ(Data().nextfloorflip1value(), 2) << "the carried countdown stays";
    // None of the 15 held tokens remain: the result is 6, not 15 + 6 = 21.
    EXPECT_EQ(Player().GetProp(kToken), 6) << "held tokens replaced by the start tokens";
    EXPECT_EQ(fixture.store.stored->flipdata().scores(), 10) << "saved";
}

TEST_F(FlipCardTest, TheInvitationShowsOnceADayWhileTheEventIsAvailable) {
    Run();
    // Entering only queues the invitation; the panel opens when the queue is run.
    EXPECT_EQ(screens.journal, std::vector<std::string>{"view 26 1"});
    screens.RunQueue();
    EXPECT_EQ(shown, std::vector<std::string>{"push UI_FlipCardPreShowPanel1 type 2 UI_treasurehunt_desc open"});

    screens.journal.clear();
    SetNow(kRunning + 3600);
    Enter().InitData(FlipEntry());
    EXPECT_TRUE(screens.journal.empty()) << "a second entry on the same day";

    // Integer division by 86400 drops the time of day, so this is one minute into the next day,
    // however late kRunning lies in its own.
    const int64_t tomorrow = (kRunning / 86400 + 1) * 86400 + 60;
    // The entry is made while the clock still shows the old day, so it is the time at InitData
    // that counts for the invitation.
    Enter();
    SetNow(tomorrow);
    flip->InitData(FlipEntry());
    EXPECT_EQ(screens.journal, std::vector<std::string>{"view 26 1"}) << "the first entry of the next day";
}

TEST_F(FlipCardTest, ALevelThatUnlocksTheEventInvitesAtOnce) {
    FlipCardController& controller = Run(kRunning, kGateLevel);
    EXPECT_TRUE(screens.journal.empty()) << "locked";
    // set_level changes only the save data, so the event has to be raised by hand. The level is
    // stored first, so that a listener finds the new one when it reads the player.
    const auto levelUp = [this](int32_t level) {
        Player().Data()->set_level(level);
        Player().OnLevelChanged.Invoke();
    };
    levelUp(kGateLevel + 1);
    EXPECT_TRUE(controller.IsActivityValid());
    EXPECT_EQ(screens.journal, std::vector<std::string>{"view 26 1"});
    levelUp(kGateLevel + 2);
    // Still the one invitation: the day's showing is used up, though this second level is past the
    // gate as well.
    EXPECT_EQ(screens.journal.size(), 1u);
}

// The stored value moves through four states: 0 shows the dot in a new run, opening makes it 1 and
// hides it, an entry in the tail makes it 2 and shows it again, and opening there makes it 3,
// after which a further entry leaves it hidden.
TEST_F(FlipCardTest, TheRedDotShowsUntilTheBoardOpensAndOnceMoreInTheTail) {
    FlipCardController& controller = Run();
    EXPECT_TRUE(controller.RedDotShown());
    controller.OpenActivity();
    EXPECT_EQ(Data().reddot(), 1);
    EXPECT_FALSE(controller.RedDotShown());

    SetNow(kTailStart + 60);
    // From here on the test asks flip, not the controller reference taken from Run, which belongs
    // to the earlier entry.
    Enter().InitData(FlipEntry());
    EXPECT_EQ(Data().reddot(), 2);
    EXPECT_TRUE(flip->RedDotShown());
    flip->OpenActivity();
    EXPECT_EQ(Data().reddot(), 3);
    EXPECT_FALSE(flip->RedDotShown());
    Enter().InitData(FlipEntry());
    EXPECT_FALSE(flip->RedDotShown()) << "seen once in the tail";
}

TEST_F(FlipCardTest, InTheTailTheMainEntryShowsWhileAnExchangeIsAffordable) {
    // The cheapest offer costs 25 and the next 30. With both uses of the cheapest spent, 29 points
    // buy nothing and 30 buy the next, so the answer depends on the limit as well as the price.
    const struct {
        const char* name;
        int32_t scores;
        int32_t exchanged; // of the cheapest offer (25 points, limit 2)
        bool shown;
    } cases[] = {
        {"below the cheapest", 24, 0, false},
        {"exactly the cheapest", 25, 0, true},
        {"above", 26, 0, true},
        {"the cheapest used up, the next too dear", 29, 2, false},
        {"the next reached", 30, 2, true},
    };
    for (const auto& c : cases) {
        FlipCardController& controller = Run(kTailStart + 60);
        Data().set_scores(c.scores);
        (*Data().mutable_exchangedtimes())[2] = c.exchanged;
        EXPECT_EQ(controller.IsShowActivityEntry(), c.shown) << c.name;
        EXPECT_FALSE(controller.IsWellDoneShowEntry()) << c.name;
    }
    // The preview level is 5: level 4 hides the entry even in the running window, while level 5
    // shows it in the preview, together with the well-done entry that the tail cases leave out.
    Run(kRunning, 4);
    EXPECT_FALSE(flip->IsShowActivityEntry()) << "below the preview level";
    Run(kStart + 60, 5);
    EXPECT_TRUE(flip->IsShowActivityEntry()) << "the preview from the preview level";
    EXPECT_TRUE(flip->IsWellDoneShowEntry());
}

TEST_F(FlipCardTest, TheEndRecordIsSentOncePerRun) {
    Run();
    records.clear();
    player::Grants(Player()).AddProp(kToken, 3, player::EItemReason::Level);
    Data().set_flipcardfloor(4);
    Data().set_scores(17);
    SetNow(kTailStart + 60);
    Enter().InitData(FlipEntry());
    // The record ends with floor 4, 9 tokens (6 from the start plus 3) and 17 points.
    EXPECT_EQ(records, std::vector<std::string>{"5 3 4 9 17"});
    Enter().InitData(FlipEntry());
    EXPECT_EQ(records.size(), 1u);
    // The marker lives in the preferences, keyed by user id, and not in the flip section, so a new
    // run has to reset it separately or its own end record would be held back.
    EXPECT_EQ(fixture.prefs->GetString("EventPost_FlipCardEnd_" + Player().UserId()), "FlipCardEnd");

    const int64_t next = kEnd + 86400;
    SetNow(next + 3 * 86400);
    Enter().InitData(FlipEntry(next, next + 10 * 86400));
    // The default x would come back for a missing key, so the marker has to be overwritten, not
    // removed.
    EXPECT_EQ(fixture.prefs->GetString("EventPost_FlipCardEnd_" + Player().UserId(), "x"), "") << "a new run";
}

TEST_F(FlipCardTest, OpeningShowsThePreviewWhileLockedOrEarlyElseTheBoard) {
    // A locked player gets the preview even while the event runs. A press opens that panel as type
    // 1, where the daily invitation uses type 2. After the end a press still leads to the board.
    const struct {
        const char* name;
        int64_t now;
        int32_t level;
        std::string opened;
    } cases[] = {
        {"locked", kRunning, kGateLevel, "open UI_FlipCardPreShowPanel1 type 1 UI_treasurehunt_preview locked"},
        {"in the preview", kStart + 60, kGateLevel + 1,
         "open UI_FlipCardPreShowPanel1 type 1 UI_treasurehunt_preview open"},
        {"running", kRunning, kGateLevel + 1, "push UI_FlipCardPanel1"},
        {"after the end", kEnd + 10, kGateLevel + 1, "push UI_FlipCardPanel1"},
    };
    for (const auto& c : cases) {
        FlipCardController& controller = Run(kRunning, c.level);
        SetNow(c.now);
        shown.clear();
        controller.OpenActivity();
        EXPECT_EQ(shown, std::vector<std::string>{c.opened}) << c.name;
    }
    shown.clear();
    flip->OpenInfo();
    EXPECT_EQ(shown, std::vector<std::string>{"push UI_FlipCardDesPanel1"});
}

TEST_F(FlipCardTest, WithoutTheVersionsSettingsRowNothingRunsOrOpens) {
    // The level is past the gate, so the lock cannot be what stops the event; the missing settings
    // row must be.
    Player().Data()->set_level(kGateLevel + 1);
    Enter().InitData(FlipEntry(kStart, kEnd, kVersion + 7));
    EXPECT_FALSE(flip->IsActivityProcessing());
    EXPECT_FALSE(flip->IsShowActivityEntry());
    EXPECT_EQ(flip->AddActivityScoresByLevel(0), 0);
    flip->OpenActivity();
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(screens.journal.empty());
}

TEST_F(FlipCardTest, TheRunsOffersSuitAndBundles) {
    FlipCardController& controller = Run();
    std::vector<int32_t> ids;
    for (const auto* offer : controller.ExchangeItems()) {
        ids.push_back(offer->exchangegoodsid());
    }
    EXPECT_EQ(ids, (std::vector<int32_t>{3, 2, 1})) << "this version's, by id descending";
    EXPECT_TRUE(controller.IsInCurrentSuit(items::kSuitTop));
    EXPECT_TRUE(controller.IsInCurrentSuit(items::kSuit)) << "a suit with an offered item";
    EXPECT_FALSE(controller.IsInCurrentSuit(items::kSuitShoes)) << "another version's offer";
    EXPECT_EQ(controller.GetCurrentSeasonGiftBundles().size(), 2u);
    (*Player().Data()->mutable_gift_bundle_record()->mutable_flipcard_records())[1];
    // Indexing the map above inserts key 1 with a default value, and that is enough to take one of
    // the two bundles off the count.
    EXPECT_EQ(controller.GetCurrentAvailableGiftBundleCount(), 1);
}

TEST(FlipCardSkins, ANameFromConfigOpensOnlyAPresentSkinOfItsOwnClass) {
    const auto all = [](std::string_view) { return true; };
    const auto onlyFirst = [](std::string_view name) { return name == "UI_FlipCardPanel1"; };
    const struct {
        const char* name;
        FlipCardPanel panel;
        std::string_view configured;
        // std::function because the two lambdas have different types and have to share this field.
        std::function<bool(std::string_view)> present;
        std::string opened;
    } cases[] = {
        {"a listed skin", FlipCardPanel::Board, "UI_FlipCardPanel7", all, "UI_FlipCardPanel7"},
        {"a skin of another class", FlipCardPanel::Board, "UI_FlipCardDesPanel2", all, "UI_FlipCardPanel1"},
        {"a path of its own", FlipCardPanel::Info, "../Configs/PBItems", all, "UI_FlipCardDesPanel1"},
        {"a panel of another feature", FlipCardPanel::PreShow, "UI_KxMall", all, "UI_FlipCardPreShowPanel1"},
        {"a listed skin the catalog lacks", FlipCardPanel::Board, "UI_FlipCardPanel7", onlyFirst, "UI_FlipCardPanel1"},
        {"nothing present", FlipCardPanel::Info, "UI_FlipCardDesPanel1", onlyFirst, ""},
    };
    // A configured name is used if it is in the panel's own list and present; otherwise the
    // panel's first skin is taken, provided that one is present. In the last case the first info
    // skin is itself absent, so there is nothing to fall back on and the result is empty.
    for (const auto& c : cases) {
        EXPECT_EQ(ResolveFlipCardPanel(c.panel, c.configured, c.present), c.opened) << c.name;
    }
}

} // namespace
} // namespace orvel::liveops::flip_card::test
