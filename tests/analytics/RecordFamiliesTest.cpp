/*
 * Checks the event name, own keys, values and order of the onboarding, level, pass, social and
 * live-ops records, and the rules that decide whether a record is sent at all. A back end
 * registered by the fixture fills each event into a text map, drops the common part and keeps the
 * rest for comparison. Once-only rules rest on two kinds of state: static gates in memory, which
 * the fixture resets, and a preferences file, which Restart reads again. A test that expects a
 * refusal after Restart therefore proves that the gate was stored in the file.
 */
#include "analytics/AnalyticsFixture.h"

#include "analytics/records/LevelEvents.h"
#include "analytics/records/LiveOpsEvents.h"
#include "analytics/records/OnboardingEvents.h"
#include "analytics/records/PassEvents.h"
#include "analytics/records/SocialEvents.h"
#include "platform/prefs/Preferences.h"
#include "support/TempDir.h"

#include <array>
#include <functional>

namespace orvel::analytics::test {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Records the own keys (after the 19 common ones) of every event, in the text map form.
class OwnKeysBackEnd : public sdk::ISDKWrapper, public sdk::IBI {
public:
    // The entries keep the order in which the record filled them, so comparing two of these also
    // compares key order.
    struct Sent {
        std::string name;
        Pairs own;
    };
    sdk::ESDKType Type() const override { return sdk::ESDKType::Default; }
    void SendEvent(const sdk::IEventData& eventData) override {
        sdk::TextMap map;
        eventData.Fill(map, sdk::ESDKType::Default);
        Sent sent{eventData.EventName(), {}};
        const auto& entries = map.Entries();
        // Skips by position, not by key. An own key that replaces a common one keeps the common
        // key's place in the map and so does not show up in own; the collect step case below
        // relies on this.
        for (size_t i = CommonKeys().size(); i < entries.size(); ++i) {
            sent.own.emplace_back(entries[i].key, entries[i].value);
        }
        sent_.push_back(std::move(sent));
    }
    // User info and logins are ignored, so that sent_ holds events only and its size can be
    // checked directly.
    void SendUserInfo(const sdk::IEventData&) override {}
    void SendLogin(std::string_view) override {}
    std::vector<Sent> sent_;
};

// Sets up one back end, a loaded player and an empty preferences file. The three families are
// reset because their gates are static and would otherwise carry over from an earlier test in the
// same process.
class RecordFamiliesTest : public AnalyticsTest {
protected:
    RecordFamiliesTest() : backEnd(sdk::SDK::Register<OwnKeysBackEnd>()) {
        LevelEvents::ResetForTests();
        PassEvents::ResetForTests();
        SocialEvents::ResetForTests();
        LoadPlayer();
        prefs = std::make_unique<platform::prefs::Preferences>(folder / "prefs.json");
    }
    // A new run of the game: the store read again from its file, the in-memory gates forgotten.
    void Restart() {
        // The old store is destroyed before the new one is built. With the assignment alone, the
        // new store would read the file while the old one still existed.
        prefs.reset();
        prefs = std::make_unique<platform::prefs::Preferences>(folder / "prefs.json");
        // Only the pass and social gates are cleared here; the level state is left as it was. The
        // back end stays registered, so sent_ goes on across the restart.
        PassEvents::ResetForTests();
        SocialEvents::ResetForTests();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& sent : backEnd.sent_) {
            names.push_back(sent.name);
        }
        return names;
    }

    // Refers to the object returned by Register, so the test reads the same back end that the SDK
    // sends to.
    OwnKeysBackEnd& backEnd;
    // Declared before prefs, because members are destroyed in reverse order: the store goes first
    // and its folder after it.
    orvel::test::TempDir folder;
    std::unique_ptr<platform::prefs::Preferences> prefs;
};

TEST_F(RecordFamiliesTest, InputsToTheRecordsSent) {
    // The senders take no time argument, yet their records must carry this exact text, so the test
    // depends on a clock that stands at this moment.
    const std::string time = "03/14/2026 09:26:53";
    // The first value is the floor and the next three are goods ids. The fifth, 999, must not
    // appear in the record.
    const std::array<int32_t, 5> flip = {4, 901, 902, 903, 999};
    // Each row pairs one call with the full list of own keys it must produce. The same argument
    // position can feed different keys depending on the reason: the third argument is finalRank 4
    // for a rank end, but curDivision 2 for a rank view.
    const struct {
        std::string name;
        std::function<void()> send;
        std::string event;
        Pairs own;
    } cases[] = {
        {"login",
         [] { OnboardingEvents::SendLogin(false, 1530); },
         "login",
         {{"connect", "fail"}, {"login_time", "1530"}}},
        {"newbie fps truncated",
         [] { OnboardingEvents::SendNewbie("guide_1", "English", 59.9f); },
         "newbie",
         {{"lan", "English"}, {"fps", "59"}, {"guide_name", "guide_1"}}},
        {"set", [] { OnboardingEvents::SendSet("level_music_off"); }, "set", {{"action", "level_music_off"}}},
        {"meta skip",
         [] { OnboardingEvents::SendMetaSkip(3003, 3, "plot_3", 4200); },
         "meta",
         {{"story_id", "3003"},
          {"action", "skip"},
          {"auto_number", "0"},
          {"skip_number", "3"},
          {"skip_id", "plot_3"},
          {"skip_time", "4200"},
          {"stay_time", "0"}}},
        {"task",
         [] { OnboardingEvents::SendTask(11101, OnboardingEvents::Action_Finish, 2); },
         "task",
         {{"task_id", "11101"}, {"action", "task_finish"}, {"star", "2"}}},
        {"hint",
         [] { LevelEvents::SendPropHint(LevelEvents::Action_Dart); },
         "item_hint",
         {{"action", "lv_hint_dart"}}},
        {"bp buy item",
         [] { PassEvents::SendBuyItem(5, 31, 120, 80); },
         "bp_buyitem",
         {{"SeasonID", "5"},
          {"ItemID", "31"},
          {"ItemNum", "0"},
          {"Cost", "120"},
          {"GoodsID", "0"},
          {"OddTokens", "80"}}},
        {"bp buy tokens with an item",
         [] { PassEvents::SendBuyTokens(5, 10, 300, 11, std::nullopt, 90); },
         "bp_buytokens",
         {{"SeasonID", "5"}, {"Token", "10"}, {"Cost", "300"}, {"CostType", "11"}, {"Price", ""}, {"OddTokens", "90"}}},
        {"bp daily", [] { PassEvents::SendDailyReward(); }, "bp_dailyreward", {}},
        {"gvg end",
         [] {
             // The braces fill the parameters by position, so swapping two of them would still
             // compile; the expected keys show which is which.
             SocialEvents::PostGVGEvent(EGVGReason::GVGEnd, {7001, 18, 42, 3, 5600});
         },
         "GVGEnd",
         {{"time", time},
          {"guildID", "7001"},
          {"guildPNum", "18"},
          {"actID", "42"},
          {"guildRank", "3"},
          {"guildScore", "5600"}}},
        {"rank end",
         [] { SocialEvents::PostPlayerRankEvent(EPRankReason::PRankEnd, 9, 4, 1, 50); },
         "LeaderBoardEnd",
         {{"activityId", "9"}, {"time", time}, {"totalplayers", "50"}, {"change_division", "1"}, {"finalRank", "4"}}},
        {"rank view",
         [] { SocialEvents::PostPlayerRankEvent(EPRankReason::PRankView, 9, 2, 17, 0); },
         "LeaderBoardView",
         {{"activityId", "9"}, {"time", time}, {"curRank", "17"}, {"curDivision", "2"}}},
        {"battle won",
         [] { SocialEvents::SendBattleEnd(true, 35, 120, 20, 3); },
         "PVP_BattleEnd",
         {{"crown", "35"}, {"leveLId", "120"}, {"movesOrigin", "20"}, {"movesBuff", "3"}, {"result", "1"}}},
        {"battle lost",
         [] { SocialEvents::SendBattleEnd(false, 35, 120, 20, 3); },
         "PVP_BattleEnd",
         {{"crown", "0"}, {"leveLId", "120"}, {"movesOrigin", "20"}, {"movesBuff", "3"}, {"result", "0"}}},
        {"roam",
         [] { SocialEvents::PostLivingRoomEvent(ELivingRoomReason::LiveStream_Roam, 4, 5); },
         "LiveStream_Roam",
         {}},
        {"collect 90 minutes",
         [] {
             // Both times lie above 4,294,967,295, the largest unsigned 32-bit value, while their
             // difference of 5400 seconds fits easily.
             SocialEvents::PostLivingRoomEvent(ELivingRoomReason::LiveStream_Collect, 60,
                                               SocialEvents::CollectSeconds(4'300'000'000, 4'300'005'400));
         },
         "LiveStream_Collect",
         {{"collectToken", "60"}, {"accurateTime", "5400"}}},
        {"limited make-up step",
         [] { LiveOpsEvents::PostLimitMakeUp(ELimitMakeUpReason::LimitMakeUpStepFinish, 12, 3, 99); },
         "ev_limitedMakeup_stepFinish",
         {{"activityId", "12"}, {"time", time}, {"step", "3"}}},
        {"gacha ten",
         [] { LiveOpsEvents::PostGacha(EGachaReason::GachaOpen, 8, 10); },
         "ev_gacha_open",
         {{"activityId", "8"}, {"time", time}, {"opentype", "10"}}},
        {"flip card extra values ignored",
         [&] { LiveOpsEvents::PostFlipCard(EFlipCardReason::FlipCardChooseTreasure, flip); },
         "flipcard_choosetreasure",
         {{"floor", "4"}, {"goodsid1", "901"}, {"goodsid2", "902"}, {"goodsid3", "903"}}},
        {"lucky draw of three",
         [] { LiveOpsEvents::PostLuckyDraw(ELuckyDrawEventReason::NormalTen, 300, "5,6,7"); },
         "lottery_normal_pickten",
         {{"cost", "300"}, {"goodsidgroup", "5,6,7"}}},
        {"pinata end",
         [] {
             // Values are matched to the event's keys by position, and the explicit int32_t and
             // std::string choose the type each one is stored as.
             PostRecord(kPinataEndEvent, {int32_t{3}, std::string("2026-03-01T08:00:00"), int32_t{480}, int32_t{4}});
         },
         "ev_pinata_stepdone",
         {{"activityId", "3"}, {"start_time", "2026-03-01T08:00:00"}, {"token", "480"}, {"reward", "4"}}},
        {"collect step replaces level",
         [] {
             // Seven values go in but six own keys come out: the fifth value, 33, belongs to the
             // common key "level" and overwrites it in the skipped part of the map.
             PostRecord(kCollectStepDoneEvent,
                        {int32_t{2}, std::string(""), int32_t{1}, int32_t{54}, int32_t{33}, int32_t{0}, int32_t{7200}});
         },
         "ev_collect_stepDone",
         {{"activityId", "2"},
          {"start_time", ""},
          {"step", "1"},
          {"item", "54"},
          {"over_level", "0"},
          {"odd_time", "7200"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so that the size check counts only what this one call sent.
        backEnd.sent_.clear();
        c.send();
        // An assertion that stops the test, because the next two lines read element 0.
        ASSERT_EQ(backEnd.sent_.size(), 1u);
        EXPECT_EQ(backEnd.sent_[0].name, c.event);
        EXPECT_EQ(backEnd.sent_[0].own, c.own);
    }
}

TEST_F(RecordFamiliesTest, ReasonsOutsideTheirEnumerationsAndShortParameterListsSendNothing) {
    const std::array<int32_t, 3> three = {1, 2, 3};
    // The reason is valid, but the record needs four values, a floor and three goods ids, and the
    // list holds three.
    LiveOpsEvents::PostFlipCard(EFlipCardReason::FlipCardChooseTreasure, three);
    // The casts build values outside the enumerations, above the range and, for the make-up event,
    // below zero. None of them may reach the back end under some default name.
    LiveOpsEvents::PostFlipCard(static_cast<EFlipCardReason>(6), three);
    LiveOpsEvents::PostGacha(static_cast<EGachaReason>(4), 1, 1);
    LiveOpsEvents::PostLimitMakeUp(static_cast<ELimitMakeUpReason>(-1), 1, 1, 1);
    LiveOpsEvents::PostLuckyDraw(static_cast<ELuckyDrawEventReason>(4), 1, "");
    SocialEvents::PostGVGEvent(static_cast<EGVGReason>(3), {});
    SocialEvents::PostLivingRoomEvent(static_cast<ELivingRoomReason>(9), 1, 1);
    EXPECT_TRUE(backEnd.sent_.empty());
}

TEST_F(RecordFamiliesTest, LevelRecordKindsAndOneEndPerAttempt) {
    match3::LevelEventData snapshot;
    snapshot.level_pos_id = 12;
    // Larger than 2,147,483,647, the signed 32-bit maximum, so a seed narrowed to int32_t on the
    // way would come out wrong.
    snapshot.seed_id = 3'000'000'000u;
    snapshot.level_type = "normal_lv";
    // The remaining targets, 4 and 2 with the others left at their defaults, appear as the sum 6
    // in the key at index 3.
    snapshot.trgt1_remain = 4;
    snapshot.trgt3_remain = 2;
    snapshot.step_used = 2;
    // The arrays count from 0 and the keys from 1: the element [0][1] below becomes
    // step_progress_1_trgt2_remain.
    snapshot.step_progress[0] = 1;
    snapshot.step_progress_trgt_remain[0][1] = 9;
    using match3::ELevelEventType;
    // The last argument reaches the record only for an end event. Enter and Reshuffle are given
    // 3.5 as well and still report 0.
    LevelEvents::OnLevelEvent(ELevelEventType::Enter, snapshot, 3.5f);
    LevelEvents::OnLevelEvent(ELevelEventType::Reshuffle, snapshot, 3.5f);
    LevelEvents::OnLevelEvent(ELevelEventType::QuitEnd, snapshot, 3.5f);
    LevelEvents::OnLevelEvent(ELevelEventType::FailEnd, snapshot, 3.5f); // the same attempt: dropped
    // The step count decides the kind of quit: with 2 steps used the end type is lv_immi_quit,
    // with 3 it is lv_quit.
    snapshot.step_used = 3;
    // Entering again opens a new attempt, which is what allows a second end record. Of the six
    // calls five are sent, the dropped one being FailEnd.
    LevelEvents::OnLevelEvent(ELevelEventType::Enter, snapshot, 0.0f);
    LevelEvents::OnLevelEvent(ELevelEventType::QuitEnd, snapshot, 4.0f);
    ASSERT_EQ(backEnd.sent_.size(), 5u);
    const struct {
        std::string action;
        std::string endType;
        std::string rate;
    } expected[] = {{"lv_entr", "", "0"},
                    {"lv_reshuffle", "", "0"},
                    {"lv_end", "lv_immi_quit", "3.5"},
                    {"lv_entr", "", "0"},
                    {"lv_end", "lv_quit", "4"}};
    for (size_t i = 0; i < 5; ++i) {
        const Pairs& own = backEnd.sent_[i].own;
        // The progress blocks start at index 55 and have five keys each, the progress and four
        // targets. Nine blocks take 45 keys, which ends the record at 100.
        ASSERT_EQ(own.size(), 100u);
        EXPECT_EQ(own[0].second, expected[i].action) << i;
        EXPECT_EQ(own[1].second, expected[i].endType) << i;
        EXPECT_EQ(own[2].second, expected[i].rate) << i;
        EXPECT_EQ(own[3], (std::pair<std::string, std::string>{"fuuu", "6"}));
        EXPECT_EQ(own[5], (std::pair<std::string, std::string>{"seed_id", "3000000000"}));
        EXPECT_EQ(own[55], (std::pair<std::string, std::string>{"step_progress_1", "1"}));
        EXPECT_EQ(own[57], (std::pair<std::string, std::string>{"step_progress_1_trgt2_remain", "9"}));
        EXPECT_EQ(own.back().first, "step_progress_9_trgt4_remain");
    }
    // The common "level" is the player's; the record has its own "level_pos_id".
    sdk::ParameterList list;
    LevelEvents::MakeInterruptRecord(12, 3'000'000'000u, "hard_lv").Fill(list, sdk::ESDKType::Firebase);
    const auto seed = std::find_if(list.begin(), list.end(), [](const auto& p) { return p.key == "seed_id"; });
    // The typed read proves that the seed is stored as a 64-bit integer in the list form; std::get
    // would throw for any other type.
    EXPECT_EQ(std::get<int64_t>(seed->value), 3'000'000'000);
    const auto endType =
        std::find_if(list.begin(), list.end(), [](const auto& p) { return p.key == "level_end_type"; });
    // An interrupted level has no end type. The key is still listed, but with std::monostate as
    // its value.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(endType->value));

    const Record editor = LevelEvents::MakeEditorRecord("lv_pas", "main_12", "tester", {});
    sdk::ObjectMap map;
    editor.Fill(map, sdk::ESDKType::Facebook);
    EXPECT_EQ(map.Size(), 74u); // no common properties
    sdk::ParameterList editorList;
    // The editor record can be filled into a map but refuses the Firebase list form with an
    // exception.
    EXPECT_THROW(editor.Fill(editorList, sdk::ESDKType::Firebase), std::logic_error);
}

TEST_F(RecordFamiliesTest, OnceOnlyGatesHoldAcrossARestart) {
    EXPECT_TRUE(PassEvents::SendUnlockShopOnce(*prefs, 5, 0, 7, 40));
    // The second number differs from the first call, 3 instead of 0, and the call is still
    // refused, because the season 5 is what the gate goes by.
    EXPECT_FALSE(PassEvents::SendUnlockShopOnce(*prefs, 5, 3, 7, 40));
    EXPECT_TRUE(SocialEvents::PostGVGEventOnce(*prefs, EGVGReason::GVGStart, false, {}));
    EXPECT_FALSE(SocialEvents::PostGVGEventOnce(*prefs, EGVGReason::GVGEnd, false, {})); // not in the reward state
    EXPECT_TRUE(SocialEvents::PostPlayerRankEventOnce(*prefs, EPRankReason::PRankStart, false, 9, 2, 0, 0));
    EXPECT_TRUE(LiveOpsEvents::SendBigExchangeEndOnce(*prefs, 31, 12));
    // From here on the memory gates are empty, so each refusal below must come from the
    // preferences file.
    Restart();
    EXPECT_FALSE(PassEvents::SendUnlockShopOnce(*prefs, 5, 0, 7, 40));
    EXPECT_TRUE(PassEvents::SendUnlockShopOnce(*prefs, 6, 0, 7, 40)); // a new season
    EXPECT_FALSE(SocialEvents::PostGVGEventOnce(*prefs, EGVGReason::GVGStart, false, {}));
    // The same reason was refused before the restart with false as its flag. That refusal must not
    // have closed the gate, or this call would fail too.
    EXPECT_TRUE(SocialEvents::PostGVGEventOnce(*prefs, EGVGReason::GVGEnd, true, {}));
    EXPECT_FALSE(SocialEvents::PostPlayerRankEventOnce(*prefs, EPRankReason::PRankStart, false, 9, 2, 0, 0));
    EXPECT_FALSE(LiveOpsEvents::SendBigExchangeEndOnce(*prefs, 31, 12));
    EXPECT_TRUE(LiveOpsEvents::SendBigExchangeEndOnce(*prefs, 32, 3)); // the next edition has its own end
    SocialEvents::ClearGVGPostEvent(*prefs);                           // a new battle version
    SocialEvents::ClearPRankPostEvent(*prefs);                         // a settled ladder
    // Clearing reopens the gates that were stored for these two families, so both start events can
    // be sent a second time.
    EXPECT_TRUE(SocialEvents::PostGVGEventOnce(*prefs, EGVGReason::GVGStart, false, {}));
    EXPECT_TRUE(SocialEvents::PostPlayerRankEventOnce(*prefs, EPRankReason::PRankStart, false, 9, 2, 0, 0));
    // Four calls are accepted before the restart and five after it, which gives these nine names.
    // A refused call leaves no record.
    EXPECT_EQ(Names(), (std::vector<std::string>{"bp_unlockshop", "GVGStart", "LeaderBoardStart", "ev_bigExchange_end",
                                                 "bp_unlockshop", "GVGEnd", "ev_bigExchange_end", "GVGStart",
                                                 "LeaderBoardStart"}));
}

TEST_F(RecordFamiliesTest, TotalPassStartAndEndRules) {
    // No start recorded on this device: no end.
    EXPECT_FALSE(PassEvents::SendTotalPassEndOnce(*prefs, 70, 3, 30, 7, 1));
    // Stores the start time with the activity. The claim and the end take no time argument and
    // still report this StartTime, so it is read back from the preferences.
    PassEvents::SendTotalPassStart(*prefs, 71, platform::DateTime(2026, 3, 14, 9, 5, 7), 7);
    // The remaining time may be negative, and it is passed on as -30.5 without being raised to
    // zero.
    PassEvents::SendTotalPassClaim(*prefs, 71, 2, 7, -30.5);
    Restart();
    // Succeeds after the restart because the start is in the file. The repeat below is refused, so
    // an end closes its own gate.
    EXPECT_TRUE(PassEvents::SendTotalPassEndOnce(*prefs, 71, 12, 30, 8, 2));
    EXPECT_FALSE(PassEvents::SendTotalPassEndOnce(*prefs, 71, 12, 30, 8, 2));
    // One start, one claim and one end; the early end for activity 70 and the repeated one add
    // nothing.
    ASSERT_EQ(backEnd.sent_.size(), 3u);
    EXPECT_EQ(backEnd.sent_[0].own,
              (Pairs{{"ActivityId", "71"}, {"StartTime", "2026-03-14T09:05:07"}, {"Level", "7"}}));
    EXPECT_EQ(backEnd.sent_[1].own, (Pairs{{"ActivityId", "71"},
                                           {"StartTime", "2026-03-14T09:05:07"},
                                           {"Stage", "2"},
                                           {"Level", "7"},
                                           {"OddTime", "-30.5"}}));
    // Level is the value passed with the end, 8, and not the 7 recorded at the start.
    EXPECT_EQ(backEnd.sent_[2].own, (Pairs{{"ActivityId", "71"},
                                           {"StartTime", "2026-03-14T09:05:07"},
                                           {"LevelDone", "12"},
                                           {"TotalLevel", "30"},
                                           {"Level", "8"},
                                           {"StageDone", "2"}}));
}

TEST_F(RecordFamiliesTest, MendedRules) {
    // One pass purchase record per purchase, however many places report it.
    EXPECT_TRUE(PassEvents::SendPurchase("GPA.7", 5, 40, 3600));
    // The order id decides: the same GPA.7 is refused, while GPA.8 passes with the same season.
    EXPECT_FALSE(PassEvents::SendPurchase("GPA.7", 5, 40, 3600));
    EXPECT_TRUE(PassEvents::SendPurchase("GPA.8", 5, 40, 3500));
    EXPECT_EQ(Names(), (std::vector<std::string>{"bp_purchase", "bp_purchase"}));
    // The daily gift compares whole dates: 5 March does not block 5 April.
    const platform::DateTime april5(2026, 4, 5, 10, 0, 0);
    EXPECT_TRUE(PassEvents::IsDailyGiftDue(platform::DateTime(2026, 3, 5, 23, 0, 0), april5));
    // Both times fall on 5 April, 00:01 and 10:00, so the gift is not due again although hours
    // have gone by. With no earlier claim, std::nullopt, it is due.
    EXPECT_FALSE(PassEvents::IsDailyGiftDue(platform::DateTime(2026, 4, 5, 0, 1, 0), april5));
    EXPECT_TRUE(PassEvents::IsDailyGiftDue(std::nullopt, april5));
    // The live-room collection time is 64-bit before it is narrowed to seconds.
    EXPECT_EQ(SocialEvents::CollectSeconds(int64_t{1} << 32, (int64_t{1} << 32) + 5400), 5400);
    // Lost robberies: a quarter, rounded up, at least 1; doubled with the buff.
    const std::vector<std::tuple<int32_t, bool, int32_t>> loot = {
        {3, false, 1}, {10, false, 3}, {10, true, 5}, {0, false, 1}};
    // The doubling comes before the rounding: 10 with the buff is 20, and a quarter of that is 5,
    // whereas rounding 2.5 up to 3 first would give 6. A robbable amount of 0 still costs 1.
    for (const auto& [robbable, buff, coins] : loot) {
        EXPECT_EQ(SocialEvents::LostLootToken(robbable, buff), coins) << robbable << " " << buff;
    }
    // Guild collect: once per edition version while the game runs; no claim record for the rank box.
    EXPECT_TRUE(SocialEvents::SendGuildCollectStartOnce(4, 2, 7001));
    // The same edition and version are refused a second time. The end below has a gate of its own
    // and passes although the start has been sent.
    EXPECT_FALSE(SocialEvents::SendGuildCollectStartOnce(4, 2, 7001));
    EXPECT_TRUE(SocialEvents::SendGuildCollectEndOnce(4, 2, 7001, 3, 900, 0, -1));
    // The purchases and guild records sent above are removed, so that the empty check covers the
    // claim alone.
    backEnd.sent_.clear();
    // The value 10000 marks the rank box, for which the call returns without sending a record.
    SocialEvents::SendGuildCollectClaim(4, 2, 7001, 10000, 900, 10, 0);
    EXPECT_TRUE(backEnd.sent_.empty());
}

} // namespace
} // namespace orvel::analytics::test
