// Start-up defaults on new, older and complete saves (and a second set-up in one process), the outfit
// collections, the share window and the small queries (the battle score uploads are server seam tests).

#include "player/PlayerFixture.h"
#include "player/ProgressFakes.h"

#include <gtest/gtest.h>

#include "PBActivityBigExchange.pb.h"
#include "PBKxActivity.pb.h"
#include "PBKxPet.pb.h"
#include "PBKxPve.pb.h"
#include "PBKxTask.pb.h"
#include "player/Grants.h"

namespace orvel::player::test {
namespace {

using namespace items;

// Builds the config tables that the start-up defaults are read from: the two-piece starting
// outfit, the number of custom suit slots, their unlock levels and the check-in days. The slot
// count is a parameter; the rest is fixed, and the tests below rely on these values.
std::vector<orvel::test::FixtureAsset> DefaultTables(int32_t suitSlots) {
    cfg::PveConfigs pve;
    auto* row = pve.add_configs();
    row->add_playerinitialappearance(kSuitTop);
    row->add_playerinitialappearance(kSuitSkirt);
    cfg::PBKxMakeupSetting setting;
    setting.add_setting_data()->set_custom_suit_count(suitSlots);
    cfg::PBKxMakeUpSuitUnlock unlock;
    // One row per slot, in slot order: slot 0 opens at level 1 and slot 1 at level 10. There is no
    // row for a third slot, even when suitSlots is 3.
    for (const int32_t level : {1, 10}) {
        unlock.add_unlock_data()->set_level(level);
    }
    cfg::PBsevenDaysCheckin seven;
    // All seven days belong to season 1, so a lookup for season 2 has nothing to find.
    for (int32_t id = 1; id <= 7; ++id) {
        auto* day = seven.add_configs();
        day->set_id(id);
        day->set_season(1);
    }
    return {Table("PveConfigs", pve), Table("PBKxMakeupSetting", setting), Table("PBKxMakeUpSuitUnlock", unlock),
            Table("PBsevenDaysCheckin", seven)};
}

TEST(PlayerDefaults, ANewSaveGetsTheStartingOutfitAndSuitSlots) {
    PlayerFixture fixture(DefaultTables(3));
    PlayerData& player = fixture.MakeLoaded();
    // The order matters too: both the everyday and the PVE look must list the items as the config
    // does.
    const std::vector<int32_t> look = {kSuitTop, kSuitSkirt};
    EXPECT_EQ(
        std::vector<int32_t>(player.Data()->playermakeupitems().begin(), player.Data()->playermakeupitems().end()),
        look);
    EXPECT_EQ(std::vector<int32_t>(player.Data()->playerpvemakeupitems().begin(),
                                   player.Data()->playerpvemakeupitems().end()),
              look);
    ASSERT_EQ(player.Data()->customizesuits_size(), 3);
    // Only the first slot is filled with the starting outfit; the others exist but are empty, and
    // the chosen index points at the first.
    EXPECT_EQ(player.Data()->customizesuits(0).item_size(), 2);
    EXPECT_EQ(player.Data()->customizesuits(1).item_size(), 0);
    EXPECT_EQ(player.Data()->playercustomizesuitindex(), 0);
    // The outfit is also put among the props, one of each, because a look shows only items that
    // are held.
    EXPECT_EQ(player.GetProp(kSuitTop), 1);
    EXPECT_EQ(player.GetProp(kSuitSkirt), 1);
    EXPECT_TRUE(player.Data()->has_limitedroom_data());
    EXPECT_TRUE(player.Data()->has_giftpack());
    EXPECT_EQ(player.CreateCustomizeSuits().size(), 3u);
    EXPECT_TRUE(fixture.store.stored.has_value()); // the set-up wrote the new record
}

// PlaceLook tries the place's record, then the worn look, then the starting outfit. Each of the
// first two is cut down to held items, and the next is tried only when nothing is left. A record
// of skirt and shoes thus shows the skirt alone, while a record of shoes alone gives way to the
// worn top.
TEST(PlayerDefaults, APlacesLookIsItsRecordOnceSetElseTheWornLookAndOnlyHeldItems) {
    PlayerFixture fixture(DefaultTables(3));
    // Wears and holds the top and the skirt, the starting outfit; the shoes are not held.
    PlayerData& player = fixture.MakeLoaded();
    const struct {
        const char* name;
        std::vector<int32_t> worn, record, shown;
    } cases[] = {
        {"an empty record shows the worn look", {kSuitTop, kSuitSkirt}, {}, {kSuitTop, kSuitSkirt}},
        {"a set record holds", {kSuitTop, kSuitSkirt}, {kSuitSkirt}, {kSuitSkirt}},
        {"a record's item not held is left out", {kSuitTop}, {kSuitSkirt, kSuitShoes}, {kSuitSkirt}},
        {"a record with nothing held falls back to the worn look", {kSuitTop}, {kSuitShoes}, {kSuitTop}},
        {"a worn item not held is left out too", {kSuitShoes, kSuitTop}, {}, {kSuitTop}},
        {"nothing worn and nothing set shows the starting outfit", {}, {}, {kSuitTop, kSuitSkirt}},
        {"a worn look with nothing held shows the starting outfit", {kSuitShoes}, {}, {kSuitTop, kSuitSkirt}},
    };
    for (const auto& c : cases) {
        // One player serves all rows. The worn list is rewritten straight in the save, which
        // grants nothing, so the held items stay those of the set-up and wearing the shoes does
        // not make them owned.
        player.Data()->clear_playermakeupitems();
        for (const int32_t id : c.worn) {
            player.Data()->add_playermakeupitems(id);
        }
        EXPECT_EQ(player.PlaceLook(c.record), c.shown) << c.name;
    }
}

TEST(PlayerDefaults, OlderAndCompleteSaves) {
    struct Case {
        const char* name;
        // Changes a default save before it is loaded; check then looks at what the set-up made of
        // it.
        std::function<void(cfg::PBKxPlayer&)> stored;
        std::function<void(PlayerData&)> check;
    };
    const Case cases[] = {
        {"ExtraSuitSlotsAreDropped",
         [](cfg::PBKxPlayer& p) {
             // Five slots named "0" to "4" against a limit of three: the cut is made at the end,
             // so the last one left is "2". A save with fewer slots than the limit is not filled
             // up, as the next row shows.
             for (int i = 0; i < 5; ++i) {
                 p.add_customizesuits()->set_suitname(std::to_string(i));
             }
         },
         [](PlayerData& p) {
             ASSERT_EQ(p.Data()->customizesuits_size(), 3);
             EXPECT_EQ(p.Data()->customizesuits(2).suitname(), "2");
         }},
        {"FewerSlotsStay", [](cfg::PBKxPlayer& p) { p.add_customizesuits(); },
         [](PlayerData& p) { EXPECT_EQ(p.Data()->customizesuits_size(), 1); }},
        {"AWornOutfitStays", [](cfg::PBKxPlayer& p) { p.add_playermakeupitems(kLipstick); },
         [](PlayerData& p) { EXPECT_EQ(p.Data()->playermakeupitems_size(), 1); }},
        {"AMissingEmojiIsGiven", [](cfg::PBKxPlayer& p) { p.mutable_props()->erase(kEmoji); },
         [](PlayerData& p) { EXPECT_EQ(p.GetProp(kEmoji), 2); }},
        {"AnEmojiOwnedZeroTimesStaysAtZero", [](cfg::PBKxPlayer& p) { (*p.mutable_props())[kEmoji] = 0; },
         [](PlayerData& p) { EXPECT_EQ(p.GetProp(kEmoji), 0); }},
        {"OwnedStartingItemsAreNotGivenAgain", [](cfg::PBKxPlayer& p) { (*p.mutable_props())[kSuitTop] = 4; },
         [](PlayerData& p) { EXPECT_EQ(p.GetProp(kSuitTop), 4); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto tables = DefaultTables(3);
        // The emoji gets a starting count of 2 here. The set-up goes by whether the prop has an
        // entry, not by its count: an erased entry becomes 2, while an entry of 0 stays 0 and is
        // not refilled.
        cfg::PBItems catalogue = TestCatalogue();
        for (auto& entry : *catalogue.mutable_items()) {
            if (entry.key() == kEmoji) {
                entry.mutable_value()->set_init_num(2);
            }
        }
        tables.push_back(Table("PBItems", catalogue)); // replaces the fixture's catalogue
        PlayerFixture fixture(std::move(tables));
        // The store must hold a record before MakeLoaded, or the player would be set up as a new
        // one and the older-save path would not run.
        fixture.store.stored = fixture.store.CreateDefaultPlayerData();
        c.stored(*fixture.store.stored);
        PlayerData& player = fixture.MakeLoaded();
        c.check(player);
    }
}

TEST(PlayerDefaults, ASecondSetUpRebuildsTheSevenDayGroups) {
    PlayerFixture fixture(DefaultTables(3));
    PlayerData& player = fixture.MakeLoaded();
    EXPECT_EQ(player.SevenDayConfigs(1).size(), 7u);
    // Repeats the whole start-up on the same object. The day groups have to be emptied before they
    // are filled again, or season 1 would hold 14 entries; the suit slots must not grow either.
    player.RestartGame();
    player.Load();
    player.InitAfterLoadPlayerData();
    EXPECT_EQ(player.SevenDayConfigs(1).size(), 7u);
    EXPECT_TRUE(player.SevenDayConfigs(2).empty());
    EXPECT_EQ(player.Data()->customizesuits_size(), 3);
}

TEST(PlayerDefaults, CollectionsAndLocalizedTexts) {
    PlayerFixture fixture(DefaultTables(3));
    // The hooks write their calls into the fixture's journal and are attached before MakeLoaded,
    // so the player is created with them.
    FakeHooks hooks(fixture.journal);
    hooks.strings["UI_ok"] = "OK!";
    fixture.hooks = &hooks;
    PlayerData& player = fixture.MakeLoaded();

    ::pb::UserDB user;
    // Calling the mutable accessor makes the base part present in the message, giving the avatar
    // text a place to be written to.
    user.mutable_base();
    player.RefreshUserDB(user);
    const std::vector<int32_t> look = {3, 5, 8};
    player.SavePlayerMakeUpItems(look);
    // The ids are joined with commas in the given order and kept in two places, the user data and
    // the user record, which have to agree.
    EXPECT_EQ(player.UserData().avatar(), "3,5,8");
    EXPECT_EQ(player.UserDB().base().avatar(), "3,5,8");
    // The PVE look goes to a field of its own and the live look is stored as a list of ids, so
    // saving one kind does not replace another.
    player.SavePvePlayerMakeUpItems(look);
    EXPECT_EQ(player.Data()->avatar_special(), "3,5,8");
    player.SavePlayerLiveMakeupItems(look);
    EXPECT_EQ(player.Data()->livedata().livemakeupitems_size(), 3);

    // Level 9 lies between the two unlock levels: slot 0 needs 1 and is open, slot 1 needs 10 and
    // is not.
    player.Data()->set_level(9);
    EXPECT_TRUE(player.IsCustomSuitUnlock(0));
    EXPECT_FALSE(player.IsCustomSuitUnlock(1));
    EXPECT_FALSE(player.IsCustomSuitUnlock(2)); // beyond the table
    // A null item counts as not owned. The cast gives the null the item pointer type that the call
    // needs.
    EXPECT_FALSE(player.IsSuitHave(static_cast<const cfg::PBItem*>(nullptr)));

    player.Data()->add_makeupunread(kSuitTop);
    // Earlier steps may have written to the journal, and the next checks compare it whole.
    fixture.journal.clear();
    player.RemoveMakeUpRedDot(kLipstick); // not in the list: no re-check
    EXPECT_TRUE(fixture.journal.empty());
    player.RemoveMakeUpRedDot(kSuitTop);
    // Removing a listed item re-checks three red dots, and the order 3, 2, 1 is part of what is
    // expected.
    EXPECT_EQ(fixture.journal, (std::vector<std::string>{"reddot 3", "reddot 2", "reddot 1"}));
    EXPECT_EQ(player.Data()->makeupunread_size(), 0);

    // A known key gives the hooks' text, an unknown one the caller's fallback.
    EXPECT_EQ(player.GetLocalize("UI_ok", "fallback"), "OK!");
    EXPECT_EQ(player.GetLocalize("UI_missing", "fallback"), "fallback");
}

// A share counts until the next 00:00 or 12:00 UTC, not for twelve hours from the share. One made
// at 13:30 lasts until midnight, 10.5 hours; one made at 01:00 ends at noon, 11 hours later. The
// boundary itself is already outside the window, which the row one second before noon pins down.
TEST(PlayerBattle, TheShareWindowIsAlignedToHalfDays) {
    constexpr int64_t kDay = 1'700'006'400; // 2023-11-15 00:00:00 UTC
    struct Case {
        const char* name;
        int64_t firstShare;
        int64_t asked;
        int32_t shares;
    };
    const Case cases[] = {
        {"AfternoonShareSameEvening", kDay + 13 * 3600 + 1800, kDay + 23 * 3600 + 59 * 60, 1},
        {"AfternoonShareNextMidnight", kDay + 13 * 3600 + 1800, kDay + 24 * 3600, 0},
        {"MorningShareJustBeforeNoon", kDay + 3600, kDay + 12 * 3600 - 1, 1},
        {"MorningShareAtNoon", kDay + 3600, kDay + 12 * 3600, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerFixture fixture;
        PlayerData& player = fixture.MakeLoaded();
        // The clock is set after loading, so that the share, not the load, opens the window.
        fixture.SetUnix(c.firstShare);
        player.AddShareTimes();
        EXPECT_EQ(player.GetHasShareTimes(), 1);
        fixture.SetUnix(c.asked);
        EXPECT_EQ(player.GetHasShareTimes(), c.shares);
        player.AddShareTimes(); // an expired window starts over
        // Inside the window the count goes from 1 to 2; after it has run out, from 0 to 1.
        EXPECT_EQ(player.GetHasShareTimes(), c.shares + 1);
    }
}

TEST(PlayerBattle, OpponentsRefreshesAndSmallQueries) {
    PlayerFixture fixture;
    PlayerData& player = fixture.MakeLoaded();
    ::pb::SimpleUser rival;
    rival.set_accountid("QT12QT34");
    const std::vector<int32_t> look = {1, 2};
    player.SavePveOpponentData(rival, look, "Rival", 6, 20);
    EXPECT_EQ(player.Data()->lastopponentname(), "Rival");
    EXPECT_EQ(player.Data()->lastpvelevel(), 6);
    // Clearing removes the opponent, the saved look and the level step together, so no part of an
    // old rival stays behind.
    player.ClearPveOpponentData();
    EXPECT_FALSE(player.Data()->has_lastopponent());
    EXPECT_EQ(player.Data()->lastopponentmakeupdatas_size(), 0);
    EXPECT_EQ(player.Data()->laspvelevelstep(), 0);

    player.Data()->set_user_id("QT1234QT5");
    // Both "QT" pairs are dropped, the one in the middle as well as the one in front, leaving 1234
    // and 5 joined.
    EXPECT_EQ(player.GetTrimmedUid(), "12345");
    fixture.journal.clear();
    player.SavePveRule();
    player.SetRoom(4);
    // Each of the two setters saves and uploads by itself; the calls are not gathered into one.
    EXPECT_EQ(fixture.journal, (std::vector<std::string>{"save+upload", "save+upload"}));
    EXPECT_EQ(player.Room(), 4);

    fixture.RecordEvents(player);
    // Recording starts after the load and the journal is emptied again, so only the events of the
    // forced refresh are compared.
    fixture.journal.clear();
    player.ForceRefresh();
    // A refresh announces current values without changing them, so the second number is 0 in the
    // events that carry one. The order of the five events is checked as well.
    EXPECT_EQ(fixture.journal,
              (std::vector<std::string>{fmt::format("OnDiamondChanged {} 0", player.Diamond()),
                                        fmt::format("OnLifeChanged {}", player.Life()), "OnLimitLiftValid",
                                        fmt::format("OnStarChanged {} 0", player.Star()), "OnMakeUpMoneyChanged 0 0"}));
}

} // namespace
} // namespace orvel::player::test

namespace orvel::player::test {
namespace {

class Exchange final : public IBigExchange {
public:
    bool GivesTokens() const override { return open; }
    const cfg::PBExchangeEvent* EventConfig() const override { return &event; }
    bool open = true;
    cfg::PBExchangeEvent event;
};

// A zero token stands for a closed room; any positive one activates it and is handed out two at a
// time.
class Room final : public ILimitedRoom {
public:
    bool IsActivated() const override { return token > 0; }
    // Both outputs are written in either state, so a closed room clears what the caller passed in.
    void GetRewardToken(int32_t& id, int32_t& num) override {
        id = token;
        num = token > 0 ? 2 : 0;
    }
    void Play() override {}
    int32_t token = 0;
};

// The mode picks the entry of the token list: Normal reads the first, Hard the second. With {2, 4}
// a Hard win gives 4, with {2} there is no entry and the result is 0, and a closed event gives 0
// whatever the list says.
TEST(PlayerBattle, AWonLevelsEventTokens) {
    struct Case {
        const char* name;
        bool open;
        std::vector<int32_t> tokenNum;
        match3::ELevelMode mode;
        int32_t granted;
    };
    const Case cases[] = {
        {"HardTakesTheSecondEntry", true, {2, 4}, match3::ELevelMode::Hard, 4},
        {"NoEntryForTheMode", true, {2}, match3::ELevelMode::Hard, 0},
        {"ZeroEntry", true, {0, 4}, match3::ELevelMode::Normal, 0},
        {"NotOpen", false, {2, 4}, match3::ELevelMode::Normal, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerFixture fixture;
        FeatureFactories factories;
        // The factory has to be set before MakeLoaded, which takes the factories over and builds
        // the player's features from them.
        factories.Set(FeatureSlot::BigExchangeCtrl, [&](PlayerData&) {
            auto made = std::make_unique<Exchange>();
            made->open = c.open;
            // Using an ordinary prop as the token lets the grant be read back with GetProp, which
            // must match the returned number.
            made->event.set_tokenid(kBomb);
            made->event.mutable_tokennum()->Add(c.tokenNum.begin(), c.tokenNum.end());
            return made;
        });
        PlayerData& player = fixture.MakeLoaded(std::move(factories));
        EXPECT_EQ(player.AddBigExchangeNum(c.mode), c.granted);
        EXPECT_EQ(player.GetProp(kBomb), c.granted);
    }

    for (const int32_t token : {0, kBomb}) {
        SCOPED_TRACE(token);
        PlayerFixture fixture;
        FeatureFactories factories;
        factories.Set(FeatureSlot::LimitedRoomCtrl, [token](PlayerData&) {
            auto made = std::make_unique<Room>();
            made->token = token;
            return made;
        });
        PlayerData& player = fixture.MakeLoaded(std::move(factories));
        // Starting from -1 shows that the call writes its outputs even for a closed room, where
        // the expected id is 0.
        int32_t id = -1;
        int32_t num = -1;
        player::Grants(player).AddLimitedRoomToken(id, num);
        EXPECT_EQ(id, token);
        EXPECT_EQ(player.GetProp(kBomb), token > 0 ? 2 : 0);
        // No battle pass runs: nothing is filled in.
        player::Grants(player).AddBattlepassBarrierReward(id, num);
        // With an active room, id still held kBomb from the call before, so zero here means both
        // outputs were reset.
        EXPECT_EQ(id, 0);
        EXPECT_EQ(num, 0);
    }
}

// One object plays both battle pass interfaces. It records the purchases it is told of and answers
// a level win with an id that carries the level mode, so a test can see which mode was passed on.
class Pass final : public IBattlePass, public IBattlePassProgress {
public:
    bool IsRunning() const override { return running; }
    void OnPurchaseComplete(const cfg::PBKxPay& pay) override { bought.push_back(pay.id()); }
    void OnLevelWin(int32_t levelMode, int32_t& id, int32_t& num) override {
        id = 900 + levelMode;
        num = 1;
    }
    bool running = true;
    std::vector<int32_t> bought;
};

TEST(PlayerBattle, TheRunningBattlePassTakesPurchasesAndBarrierRewards) {
    for (const bool running : {true, false}) {
        SCOPED_TRACE(running);
        PlayerFixture fixture;
        FakeScreens screens(fixture.journal);
        // The mode comes from the current screen, as the reward call takes none. SuperHard has the
        // value 2, hence the expected id 900 + 2 = 902.
        screens.levelMode = match3::ELevelMode::SuperHard;
        fixture.screens = &screens;
        PlayerData& player = fixture.MakeLoaded();
        Pass pass;
        pass.running = running;
        player.SetCurrentBattlePass(&pass);
        int32_t id = 0;
        int32_t num = 0;
        // Loading may have saved already; from here the journal shows only what the reward call
        // does.
        fixture.journal.clear();
        player::Grants(player).AddBattlepassBarrierReward(id, num);
        EXPECT_EQ(id, running ? 902 : 0);
        // A running pass leads to one save with upload. Without one the call changes nothing, so
        // it must not save.
        EXPECT_EQ(fixture.journal, running ? std::vector<std::string>{"save+upload"} : std::vector<std::string>{});

        cfg::PBKxPay pay;
        pay.set_id(5001);
        const std::vector<const cfg::PBKxPay*> pays = {&pay};
        player::Grants(player).PurchaseCompleted(ESDKType::Apple, pays, "");
        EXPECT_EQ(pass.bought, std::vector<int32_t>{5001}); // a purchase reaches the pass whether it runs or not
    }
}

TEST(PlayerDefaults, TheDefaultPetIsMadeOnce) {
    cfg::PBpetSkins skins;
    // The map key and the id inside the skin are both 101; the pet takes its id, name and skills
    // from this entry.
    cfg::PBpetSkin& skin = (*skins.mutable_configs())[101];
    skin.set_id(101);
    skin.set_name("Pet_Name_Mimi");
    skin.add_skills(1);
    skin.add_skills(2);
    PlayerFixture fixture({Table("PBpetSkins", skins)});
    PlayerData& player = fixture.MakeLoaded();
    player.InitDefaultPetData();
    // The second call must find the pet and leave it alone, or the list would hold two.
    player.InitDefaultPetData();
    ASSERT_EQ(player.Data()->petdatas_size(), 1);
    const auto& pet = player.Data()->petdatas(0);
    EXPECT_EQ(pet.id(), 101);
    EXPECT_EQ(pet.name(), "Pet_Name_Mimi");
    // Each skill value holds the skill's number in the bits above the lower 16, which start at
    // zero: skill 1 becomes 65536 and skill 2 becomes 131072.
    EXPECT_EQ(std::vector<int32_t>(pet.skillvalue().begin(), pet.skillvalue().end()),
              (std::vector<int32_t>{1 << 16, 2 << 16}));
    // The new pet is part of the save, so the save has to be waiting for upload afterwards.
    EXPECT_TRUE(player.NeedUpload());
}

} // namespace
} // namespace orvel::player::test
