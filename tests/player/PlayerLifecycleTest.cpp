// Load, the second stage, saving through the real local save, restart, the feature slots, the change
// events, the clocks and the country lookup.

#include "player/PlayerFixture.h"

#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/http/FakeHttpClient.h"
#include "player/Grants.h"
#include "player/LocalDataPlayerStore.h"
#include "schema/MessageEquality.h"
#include "schema/player/SaveTime.h"
#include "schema/protocol/SessionRules.h"
#include "shell/storage/LocalData.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace orvel::player::test {
namespace {

using namespace items;
using R = EItemReason;

// ===== Load =====

TEST(PlayerLoad, AMissingSaveStartsFromTheCatalogueAndIsWrittenByTheFirstSave) {
    PlayerFixture fixture;
    PlayerData& player = fixture.Make();
    EXPECT_EQ(player.Data(), nullptr);
    player.Load();
    // Load alone writes nothing, even when it had to build the record itself. The first write
    // comes from the second stage, so a caller that stops after Load leaves the store untouched.
    EXPECT_EQ(fixture.store.saves, 0);
    player.InitAfterLoadPlayerData(); // its set-up writes the new record (the gift-pack clock first)
    // At least one, not an exact count, because several set-up steps of the second stage each save
    // on their own.
    EXPECT_GE(fixture.store.saves, 1);
    EXPECT_EQ(player.Diamond(), 50);
    EXPECT_EQ(player.Star(), 5);
    EXPECT_EQ(player.Life(), 100);
    EXPECT_EQ(player.GetProp(kHammer), 3);
    EXPECT_EQ(player.Level(), 1);
    player.Save(false);
    ASSERT_TRUE(fixture.store.stored.has_value());
    EXPECT_EQ(player.Data(), &*fixture.store.stored); // the state now works on the stored record
    EXPECT_EQ(fixture.store.stored->diamond(), 50);
}

// Each row edits a level 3 record, then runs Load and nothing more. Every conversion and every
// created record checked here must therefore be done by Load itself, without waiting for
// InitAfterLoadPlayerData.
TEST(PlayerLoad, StoredRecords) {
    struct Case {
        const char* name;
        std::function<void(cfg::PBKxPlayer&)> stored;
        std::function<void(const PlayerData&)> check;
    };
    const std::vector<Case> cases = {
        {"LevelZeroLoadsAsOne", [](cfg::PBKxPlayer& r) { r.set_level(0); },
         [](const PlayerData& p) {
             EXPECT_EQ(p.Data()->level(), 1);
             EXPECT_EQ(p.Level(), 1);
         }},
        {"OldSevenDayCountersMove",
         [](cfg::PBKxPlayer& r) {
             // With season 1, the old count of 4 becomes login day 3 and flag 14, which is 2 + 4 +
             // 8: bits 1 to 3 are set and bit 0 stays clear. The old counter then goes to 0, so a
             // later Load finds nothing left to move.
             r.set_dailyrewardseason(1);
             r.set_dailyrewardnum(4);
         },
         [](const PlayerData& p) {
             EXPECT_EQ(p.Data()->sevendaysdata().loginday(), 3);
             EXPECT_EQ(p.Data()->sevendaysdata().takenflag(), 14u);
             EXPECT_EQ(p.Data()->dailyrewardnum(), 0);
         }},
        {"NoSeasonStartsSeasonOne", [](cfg::PBKxPlayer& r) { r.set_dailyrewardnum(6); },
         [](const PlayerData& p) {
             // Without a season the count of 6 is dropped, not converted: the flag stays 0 where
             // the row above got 14, and the season becomes 1.
             EXPECT_EQ(p.Data()->dailyrewardnum(), 0);
             EXPECT_EQ(p.Data()->dailyrewardseason(), 1);
             EXPECT_EQ(p.Data()->sevendaysdata().takenflag(), 0u);
         }},
        {"EveryRecordPresentIsKept",
         [](cfg::PBKxPlayer& r) {
             // Here the old counter of 5 must survive. The row sets both a season other than 1 and
             // an existing seven-day record, so it does not show which of the two stops the move.
             r.set_dailyrewardseason(2);
             r.set_dailyrewardnum(5);
             r.mutable_sevendaysdata()->set_loginday(6);
             r.mutable_pinatadata()->set_scores(7);
             r.mutable_life_purchase_record()->set_purchase_count(2);
             r.mutable_tutorialdata()->add_all_completed_tutorial(9);
             // These calls matter for their side effect: in protobuf a mutable accessor marks the
             // sub-message as present even if no field in it is ever set.
             r.mutable_gift_bundle_record();
             r.mutable_ios_transacation_record();
             r.set_diamond(321);
             (*r.mutable_props())[kBomb] = 4;
         },
         [](const PlayerData& p) {
             EXPECT_EQ(p.Data()->dailyrewardnum(), 5);
             EXPECT_EQ(p.Data()->sevendaysdata().loginday(), 6);
             EXPECT_EQ(p.Data()->pinatadata().scores(), 7);
             EXPECT_EQ(p.Data()->life_purchase_record().purchase_count(), 2);
             EXPECT_EQ(p.Data()->tutorialdata().all_completed_tutorial_size(), 1);
             EXPECT_EQ(p.Diamond(), 321);
             EXPECT_EQ(p.GetProp(kBomb), 4);
         }},
        {"AbsentRecordsAreCreated", [](cfg::PBKxPlayer&) {},
         [](const PlayerData& p) {
             // Presence has to be asked with the has_ calls. Reading an absent protobuf
             // sub-message returns a default instance, so comparing field values could not tell a
             // created record from a missing one.
             EXPECT_TRUE(p.Data()->has_pinatadata());
             EXPECT_TRUE(p.Data()->pinatadata().has_start_time());
             EXPECT_TRUE(p.Data()->has_gift_bundle_record());
             EXPECT_TRUE(p.Data()->has_tutorialdata());
             EXPECT_TRUE(p.Data()->has_ios_transacation_record());
             EXPECT_TRUE(p.Data()->has_life_purchase_record());
             EXPECT_TRUE(p.Data()->adrewardrecord().recorddata().contains(7));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerFixture fixture;
        cfg::PBKxPlayer record;
        record.set_level(3);
        c.stored(record);
        fixture.store.stored = record;
        PlayerData& player = fixture.Make();
        player.Load();
        // Compares addresses, not contents: when a record exists, Load works directly on the one
        // the store holds. A change made through Data() is thus visible in the store before any
        // save. After a missing save, the same holds only once the first Save has run.
        EXPECT_EQ(player.Data(), &*fixture.store.stored);
        c.check(player);
    }
}

TEST(PlayerLoad, StartsTheManagersAndSignsInAKnownPlayer) {
    PlayerFixture fixture;
    cfg::PBKxPlayer record;
    record.set_user_id("u-7");
    fixture.store.stored = record;
    PlayerData& player = fixture.Make();
    player.Load();
    // The whole journal is compared, so this also shows that sign-in comes after both set-up calls
    // and that Load journals no save.
    EXPECT_EQ(fixture.journal, (std::vector<std::string>{"rate rule init", "ad rewards init", "login u-7"}));
}

// ===== saving through the local save file =====

struct LocalSaveFolder {
    explicit LocalSaveFolder(const std::filesystem::path& folder)
        : device(platform::device::DeviceOptions{.dataDir = folder,
                                                 .settingsPath = std::nullopt,
                                                 .settings = platform::device::Settings{},
                                                 .env = platform::device::FixedEnvironment({})}),
          local({.device = device, .prefs = prefs, .clock = clock}), store(local) {}
    // The config manager is handed over before InitData runs. Callers run Init before they ask for
    // the player data or load a player over the store.
    void Init(shell::ConfigManager& configs) {
        local.SetConfigManager(&configs);
        local.InitData();
    }
    // Members are initialised in the order they are declared here, whatever the constructor's list
    // says. The preferences need the device's folder, the local save takes the clock, device and
    // preferences, and the store takes the local save, so moving one of these up would use an
    // object that is not built yet.
    platform::ManualClock clock;
    platform::device::Device device;
    platform::prefs::Preferences prefs{device.DataFolder() / "prefs.json"};
    shell::LocalData local;
    LocalDataPlayerStore store;
};

// Builds a player over the given store in place of the fixture's own, while configs, clock and
// preferences still come from the fixture. The store must outlive the returned player, so tests
// declare the folder first and the player after it, which destroys them in the right order.
std::unique_ptr<PlayerData> MakeOver(PlayerFixture& fixture, IPlayerStore& store) {
    return std::make_unique<PlayerData>(PlayerDataContext{
        .store = store, .configs = *fixture.configs, .clock = fixture.clock, .prefs = *fixture.prefs});
}

TEST(PlayerSave, ASaveLoadsBackEqual) {
    PlayerFixture fixture;
    const auto data = fixture.folder / "data";
    cfg::PBKxPlayer saved;
    {
        LocalSaveFolder folder(data);
        folder.Init(*fixture.configs);
        auto player = MakeOver(fixture, folder.store);
        player->Load();
        player->InitAfterLoadPlayerData();
        // Starting from 50 diamonds and 100 lives, these grants give 55 and 90. The suit is
        // checked through one of its parts: granting kSuit once shows up as one kSuitShoes after
        // the reload.
        player::Grants(*player).AddItem(kSuit, 1, R::Mail);
        player::Grants(*player).AddDiamond(5, R::Level);
        player::Grants(*player).MinusLife(10, R::Level);
        player::Grants(*player).AddItem(kHourOfLives, 1, R::Payment);
        // A copy is needed because Data() points into state that ends with this block, while the
        // comparison happens after a second LocalSaveFolder has read the same files.
        saved = *player->Data();
    }
    LocalSaveFolder again(data);
    again.Init(*fixture.configs);
    ASSERT_NE(again.local.GetPlayerData(), nullptr);
    // Compares the whole record, so fields without a check of their own below, such as those set
    // by the hour of lives, are covered too.
    EXPECT_TRUE(schema::MessageEquals(*again.local.GetPlayerData(), saved));
    // A record just read from disk already counts as dirty, before this run has changed anything
    // in it.
    EXPECT_TRUE(again.local.IsPlayerDataDirty());
    auto player = MakeOver(fixture, again.store);
    player->Load();
    EXPECT_EQ(player->Diamond(), 55);
    EXPECT_EQ(player->Life(), 90);
    EXPECT_EQ(player->GetProp(kSuitShoes), 1);
}

TEST(PlayerSave, AFailedWriteIsLoggedAndTheNextSaveWritesTheChange) {
    PlayerFixture fixture;
    const auto data = fixture.folder / "data";
    {
        LocalSaveFolder folder(data);
        folder.Init(*fixture.configs);
        auto player = MakeOver(fixture, folder.store);
        player->Load();
        player->Save(false);
        // A folder where the file's replacement must go makes every write fail.
        const auto path = folder.local.GetLocalDataPath();
        // The file has to go first, since a directory cannot be created where a regular file
        // stands. The inner folder then keeps the directory non-empty, so a plain remove cannot
        // clear it out of the way.
        std::filesystem::remove(path);
        std::filesystem::create_directories(path / "blocked");
        platform::log::Capture capture;
        player::Grants(*player).AddDiamond(25, R::Level);
        EXPECT_TRUE(capture.Contains("the next save writes it", platform::log::Level::Error));
        // The failed write does not undo the grant: 50 + 25 stays 75 in memory, which is what lets
        // a later save carry it.
        EXPECT_EQ(player->Diamond(), 75);
        std::filesystem::remove_all(path);
        // No explicit Save follows, yet the file must end up with both the 9 stars and the 75
        // diamonds from the blocked write.
        player->SetStar(9);
    }
    LocalSaveFolder again(data);
    again.Init(*fixture.configs);
    ASSERT_NE(again.local.GetPlayerData(), nullptr);
    EXPECT_EQ(again.local.GetPlayerData()->diamond(), 75);
    EXPECT_EQ(again.local.GetPlayerData()->star(), 9);
}

TEST(PlayerSave, SavingKeepsPropsTheTableDoesNotHold) {
    PlayerFixture fixture;
    PlayerData& player = fixture.MakeLoaded();
    // Saving first makes Data() the record the store holds, so the direct write below lands in the
    // stored props.
    player.Save(false);
    (*player.Data()->mutable_props())[kEmoji] = 6; // written straight into the record
    // GetProp reads a table filled by Load, not the record, so it still answers 0 here and 6 only
    // after the next Load. A save must therefore merge the table into the record's props;
    // replacing the map would lose the 6.
    EXPECT_EQ(player.GetProp(kEmoji), 0);
    player::Grants(player).AddDiamond(1, R::Level);
    EXPECT_EQ(fixture.store.stored->props().at(kEmoji), 6);
    player.Load();
    EXPECT_EQ(player.GetProp(kEmoji), 6);
}

// ===== restart, stages and slots =====

struct Probe final : IActivityStateController {
    // Making and dropping a probe are journaled next to saves and Init calls, so one list shows
    // the order of them all. The message uses this->name because the parameter of the same name
    // has already been moved from.
    Probe(std::vector<std::string>& journal, std::string name, int32_t state = 0)
        : journal(journal), name(std::move(name)), state(state) {
        journal.push_back("make " + this->name);
    }
    ~Probe() override { journal.push_back("drop " + name); }
    void Init() override { journal.push_back("init " + name); }
    int32_t ActivityState() const override { return state; }
    // Held by reference and written to by the destructor, so the journal must outlive every probe.
    std::vector<std::string>& journal;
    std::string name;
    int32_t state;
};

TEST(PlayerStages, SlotsAreMadeInOrderAndTheSecondStageIsMadeAnew) {
    PlayerFixture fixture;
    FeatureFactories factories;
    // The slots are registered in a different order from the one expected below, which shows that
    // the player decides the order of creation, not the order of the Set calls.
    for (const FeatureSlot slot : {FeatureSlot::NewPVPCtrl, FeatureSlot::GiftPackController,
                                   FeatureSlot::PinataControler, FeatureSlot::AchievementController,
                                   FeatureSlot::FlipCardCtrl, FeatureSlot::TotalPassCtrl, FeatureSlot::ZoridGift}) {
        // The slot is captured by value because the factory runs long after this loop step has
        // ended; a reference to the loop variable would dangle.
        factories.Set(slot, [&fixture, slot](PlayerData&) {
            return std::make_unique<Probe>(fixture.journal, std::string(ToString(slot)));
        });
    }
    PlayerData& player = fixture.Make(std::move(factories));
    // The first stage runs while the player is constructed, before any Load. Only PinataControler
    // gets its Init at once; GiftPackController and AchievementController get theirs in the second
    // stage.
    EXPECT_EQ(fixture.journal,
              (std::vector<std::string>{"make GiftPackController", "make PinataControler", "init PinataControler",
                                        "make AchievementController", "make newPVPCtrl"}));
    player.Load();
    fixture.journal.clear();
    player.InitAfterLoadPlayerData();
    const std::vector<std::string> secondStage = {
        // the gift-pack clock is saved before the gift-pack controllers are made; then the limited-room record
        // and the default outfits
        "make ZoridGift", "save+upload", "make totalPassCtrl",      "init totalPassCtrl", "make flipCardCtrl",
        "save+upload",    "save+upload", "init GiftPackController", "guild init",         "init AchievementController"};
    EXPECT_EQ(fixture.journal, secondStage);

    player.EnterGame();
    EXPECT_TRUE(player.IsInGame());
    player.RestartGame();
    EXPECT_FALSE(player.IsInGame());
    // Cleared after RestartGame, so the single drop counted below must come from the repeated Load
    // and second stage, not from the restart itself.
    fixture.journal.clear();
    player.Load();
    player.InitAfterLoadPlayerData();
    // Each second-stage controller goes before its successor is made; the first stage's stay.
    EXPECT_EQ(std::count(fixture.journal.begin(), fixture.journal.end(), "drop ZoridGift"), 1);
    EXPECT_EQ(std::count(fixture.journal.begin(), fixture.journal.end(), "drop GiftPackController"), 0);
    EXPECT_NE(player.Controllers().Get<Probe>(FeatureSlot::FlipCardCtrl), nullptr);
    // A slot without a registered factory stays empty and reads as null.
    EXPECT_EQ(player.Controllers().Get(FeatureSlot::GvgController), nullptr);
}

TEST(PlayerStages, WinningStreaksReadZeroWhileTheirActivityIsNotOpen) {
    PlayerFixture fixture;
    FeatureFactories factories;
    factories.Set(FeatureSlot::GvgController,
                  [&](PlayerData&) { return std::make_unique<Probe>(fixture.journal, "gvg", 2); });
    factories.Set(FeatureSlot::PRankCtrl,
                  [&](PlayerData&) { return std::make_unique<Probe>(fixture.journal, "rank", 0); });
    PlayerData& player = fixture.MakeLoaded(std::move(factories));
    player.SetGvgWinningStreak(4);
    player.SetPlayerRankWinningStreak(5);
    // The gvg probe reports state 2 and the rank probe state 0, and only the latter lets its
    // streak through. The record is read as well, to show that the 4 is not merely hidden by the
    // getter.
    EXPECT_EQ(player.GvgWinningStreak(), 0);
    EXPECT_EQ(player.Data()->gvg_winning_streak(), 0);
    EXPECT_EQ(player.PlayerRankWinningStreak(), 5);
    // Setting a streak does not save by itself.
    EXPECT_EQ(fixture.store.saves, 0);
}

TEST(PlayerAccessors, DefaultsAndMoves) {
    PlayerFixture fixture;
    PlayerData& player = fixture.MakeLoaded();
    EXPECT_EQ(player.UserName(), "Player");
    player.Data()->set_totalpassdata(7);
    // This getter can write: with only the old field set, it returns the 7 and saves once. Once
    // the v2 field holds a value, that value wins and reading it saves nothing, so the count stays
    // at 1.
    EXPECT_EQ(player.TotalpassSaveData(), 7);
    EXPECT_EQ(fixture.store.saves, 1);
    player.Data()->set_totalpass_data_v2(9);
    EXPECT_EQ(player.TotalpassSaveData(), 9);
    EXPECT_EQ(fixture.store.saves, 1);
    // Out-of-range stored values are corrected on reading: gold level has a floor of 1, infinity
    // level a floor of 0, and an abtest value of 5 reads as None.
    player.Data()->set_gold_level(0);
    player.Data()->set_infinity_level(-3);
    EXPECT_EQ(player.GoldLevel(), 1);
    EXPECT_EQ(player.InfinityLevel(), 0);
    player.Data()->set_abtest(5);
    EXPECT_EQ(player.AbTest(), EAbTest::None);
}

// ===== change events =====

TEST(PlayerEvents, SubscriptionOrderRemovalAndNestedOperations) {
    PlayerFixture fixture;
    PlayerData& player = fixture.MakeLoaded();
    std::vector<std::string>& journal = fixture.journal;
    EventId late = 0;
    bool nested = false;
    player.OnDiamondChanged.Add([&](int32_t diamonds, int32_t) {
        journal.push_back(fmt::format("first {}", diamonds));
        // Limits the nested work to the first call. Without the flag, each diamond change would
        // add another star and subscribe one more late handler.
        if (!nested) {
            nested = true;
            player::Grants(player).AddStar(1, R::Level); // nested: saves and fires inside this handler
            late = player.OnDiamondChanged.Add([&](int32_t, int32_t) { journal.push_back("late"); });
        }
    });
    const EventId second = player.OnDiamondChanged.Add([&](int32_t, int32_t) { journal.push_back("second"); });
    player.OnStarChanged.Add([&](int32_t stars, int32_t) { journal.push_back(fmt::format("stars {}", stars)); });
    player.OnDiamondChanged.Remove(9999); // never added: nothing

    player::Grants(player).AddDiamond(10, R::Level);
    // The save and the gain entry come before the handlers: 50 + 10 gives 60. Inside the first
    // handler the star grant runs to its end, 5 + 1 = 6 with its own save and event, before the
    // second handler gets its turn. The late handler is absent, since one added during a firing
    // waits for the next.
    EXPECT_EQ(journal, (std::vector<std::string>{"save+upload", "gain 11 10 60 Level", "userinfo", "first 60",
                                                 "save+upload", "gain 12 1 6 Level", "stars 6", "second"}));
    journal.clear();
    player.OnDiamondChanged.Remove(second);
    // Removing an id that is already gone does nothing.
    player.OnDiamondChanged.Remove(second);
    // Fires the event with the unchanged total of 60 and no save. The late handler now runs, and
    // the removed second one no longer does.
    player.SetDirtyDiamond(-3);
    EXPECT_EQ(journal, (std::vector<std::string>{"first 60", "late"}));
    player.OnDiamondChanged.Remove(late);
    EXPECT_EQ(player.OnDiamondChanged.Count(), 1u);
}

// ===== clocks =====

TEST(PlayerClocks, ServerTimeRunsOnRealTimeFromTheEnterGameStamp) {
    struct Case {
        int64_t stamp;
        double realSeconds;
        int64_t expected;
    };
    // Fractions are dropped: 90.7 seconds add 90, and 0.4 adds nothing to a stamp of 1. A stamp of
    // 0 means server time has not started, so it stays 0 even after 500 seconds.
    for (const Case& c : {Case{1'700'000'000, 90.7, 1'700'000'090}, Case{0, 500.0, 0}, Case{1, 0.4, 1}}) {
        PlayerFixture fixture;
        PlayerData& player = fixture.MakeLoaded();
        EXPECT_EQ(player.SeverTimeNow(), 0);
        EXPECT_EQ(player.ServerDateTimeNow(), platform::DateTime::FromUnixSeconds(0));
        player.RefreshServerTime(c.stamp);
        fixture.clock.AdvanceSeconds(c.realSeconds);
        EXPECT_EQ(player.SeverTimeNow(), c.expected) << c.stamp;
        // The session's clock reads the same rule.
        if (c.stamp > 0) {
            EXPECT_EQ(schema::protocol::ServerTimeAt(c.stamp, 0.0, c.realSeconds), c.expected);
        }
        // The device clock moving does not move server time.
        fixture.SetUnix(42);
        EXPECT_EQ(player.SeverTimeNow(), c.expected);
    }
}

TEST(PlayerClocks, CountryLookup) {
    namespace http = platform::http;
    const std::string url = "https://geo.test/ip";
    struct Case {
        const char* name;
        std::string configured;
        std::optional<http::HttpResponse> answer; // nothing: no request may be sent
        std::string country;                      // after the answer
    };
    const std::string longName(65, 'x');
    // The replies are raw strings, so the \n inside "Fr\nance" reaches the parser as a JSON escape
    // and turns into a real control character only after parsing. The country is the first entry
    // of the location list.
    const std::vector<Case> cases = {
        {"NoAddressNoLookup", "", std::nullopt, ""},
        {"PlainHttpIsRefused", "http://geo.test/ip", std::nullopt, ""},
        {"AnAnswerNamesTheCountry", url,
         http::HttpResponse::WithStatus(200, R"({"ret":"ok","data":{"ip":"1.2.3.4","location":["France","Paris"]}})"),
         "France"},
        {"ALongEntryIsIgnored", url,
         http::HttpResponse::WithStatus(200, R"({"data":{"location":[")" + longName + R"("]}})"), ""},
        {"AControlCharacterIsIgnored", url,
         http::HttpResponse::WithStatus(200, R"({"data":{"location":["Fr\nance"]}})"), ""},
        {"ANumberIsIgnored", url, http::HttpResponse::WithStatus(200, R"({"data":{"location":[7]}})"), ""},
        {"AnEmptyListIsIgnored", url, http::HttpResponse::WithStatus(200, R"({"data":{"location":[]}})"), ""},
        {"NotJson", url, http::HttpResponse::WithStatus(200, "<html>"), ""},
        {"AFailedRequest", url, http::HttpResponse::WithError(http::HttpError::Timeout), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerFixture fixture;
        http::FakeHttpClient client;
        if (c.answer) {
            client.Script(http::HttpMethod::Get, url, *c.answer);
        }
        PlayerData player(PlayerDataContext{.store = fixture.store,
                                            .configs = *fixture.configs,
                                            .clock = fixture.clock,
                                            .prefs = *fixture.prefs,
                                            .http = &client,
                                            .geoLookupUrl = c.configured});
        // Construction starts a lookup; asking again while it is in flight sends nothing more.
        EXPECT_EQ(player.GetCountry(), "unKnown");
        EXPECT_EQ(client.Requests().size(), c.answer ? 1u : 0u);
        client.Pump();
        // Country() only reads the result and sends nothing; GetCountry() may start a lookup and
        // answers "unKnown" while there is none.
        EXPECT_EQ(player.Country(), c.country);
        // Rows without an answer sent no request, so indexing the request list below would read
        // past its end.
        if (!c.answer) {
            continue;
        }
        EXPECT_EQ(client.Requests()[0].timeout, CountryLookup::kTimeout);
        // Unknown: the next call asks again; known: no more requests.
        player.GetCountry();
        // Two requests are the one from construction plus this retry: an unusable answer is not
        // remembered as final, while a known country ends the asking.
        EXPECT_EQ(client.Requests().size(), c.country.empty() ? 2u : 1u);
        client.Pump();
    }
}

TEST(PlayerClocks, ALookupEndingAfterThePlayerStateWentIsHarmless) {
    PlayerFixture fixture;
    platform::http::FakeHttpClient client;
    // Holding the reply keeps the request open past the end of the block, so it completes only
    // after the player is destroyed. The client is declared outside the block because it has to
    // outlive the player.
    client.HoldReplies(true);
    {
        PlayerData player(PlayerDataContext{.store = fixture.store,
                                            .configs = *fixture.configs,
                                            .clock = fixture.clock,
                                            .prefs = *fixture.prefs,
                                            .http = &client,
                                            .geoLookupUrl = "https://geo.test/ip"});
        EXPECT_EQ(client.InFlight(), 1u);
    }
    client.HoldReplies(false);
    // Delivers the reply with no player left to receive it, so the completion must not reach into
    // the destroyed object.
    client.Pump();
    EXPECT_EQ(client.InFlight(), 0u);
}

} // namespace
} // namespace orvel::player::test
