/*
 * Checks what the analytics layer records when the game calls it, by reading back each backend's
 * lines from memory or from a .jsonl file in a temporary folder. The sink tests drive a
 * ServiceSink directly; the others build a Device and an AnalyticsServices over it, call the
 * static sdk::SDK functions or the services' own seams, and look at the wrappers' lines.
 * Registration is static state that ends with the AnalyticsServices object, so inner blocks mark
 * where a run of the game starts and stops. The attribution token table is static too and is
 * loaded before a token is looked up.
 */
#include "analytics/AnalyticsFixture.h"

#include "analytics/attribution/AdjustEventToken.h"
#include "analytics/records/LevelEvents.h"
#include "platform/core/Clock.h"
#include "platform/device/Device.h"
#include "platform/prefs/Preferences.h"
#include "sdk_startup/SDKStartup.h"
#include "shell/storage/LocalData.h"
#include "support/TempDir.h"

#include <fstream>

namespace orvel::analytics::test {
namespace {

// Parses one JSON value per line, keeping the keys in file order so that a dump can be compared as
// text. A file that does not open gives an empty list; a line that is not JSON, a blank one
// included, throws and fails the test.
std::vector<nlohmann::ordered_json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(nlohmann::ordered_json::parse(line));
    }
    return lines;
}

TEST(ServiceSinkTest, EachCallIsOneOrderedJsonLineInTheFileAndInMemory) {
    orvel::test::TempDir folder;
    platform::services::ServiceSink sink("thinkingdata", folder / "services");
    // "zeta" comes before "alpha" on purpose: a container that sorts its keys would swap them, and
    // the exact text compared below would no longer match.
    sink.Record("track", "login", {{"zeta", 1}, {"alpha", "x"}});
    sink.Record("user_set", "", {});
    // The sink is still alive here, so each record has to reach the disk during its own call, not
    // when the sink is destroyed.
    const auto lines = ReadLines(folder / "services" / "thinkingdata.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].dump(),
              R"({"backend":"thinkingdata","op":"track","name":"login","params":{"zeta":1,"alpha":"x"}})");
    EXPECT_EQ(lines[1]["params"], nlohmann::ordered_json::object());
    EXPECT_EQ(sink.Lines(), lines);
}

TEST(ServiceSinkTest, AFolderThatCannotBeWrittenKeepsTheLinesInMemory) {
    orvel::test::TempDir folder;
    // A plain file takes the name the sink wants for its folder, so no folder can be made there
    // and no line can be written below it.
    std::ofstream(folder / "blocked") << "a file where the folder should be";
    platform::services::ServiceSink sink("firebase", folder / "blocked");
    sink.Record("log_event", "set", nlohmann::ordered_json::array());
    EXPECT_EQ(sink.Lines().size(), 1u);
}

// The composition root's services: settings give the device ids and the Firebase switch, and the start-up
// registers the four wrappers.
TEST(AnalyticsServicesTest, SettingsReachTheWrappers) {
    orvel::test::TempDir folder;
    platform::device::Settings settings;
    settings.services = {{"adjust_id", "adj-1"}, {"sdk_version", "4.33"}, {"firebase_available", "false"}};
    platform::device::DeviceOptions options;
    options.dataDir = folder.Path();
    options.settings = settings;
    platform::device::Device device(std::move(options));
    {
        // The inner block ends the services' life before the last check, which needs them
        // destroyed while the device still exists.
        sdk_startup::AnalyticsServices services({.device = device});
        EXPECT_TRUE(sdk::SDK::IsRegistered(sdk::ESDKType::Adjust));
        EXPECT_TRUE(sdk::SDK::IsRegistered(sdk::ESDKType::ThinkingAnalytics));
        EXPECT_FALSE(services.Firebase().IsAvailable());
        sdk::ObjectMap map;
        EventDataHelper::FillCommonEventDataDictionary({}, map, sdk::ESDKType::Facebook);
        EXPECT_EQ(std::get<std::string>(*map.Find("adjust_id")), "adj-1");
        EXPECT_EQ(std::get<std::string>(*map.Find("adjust_sdk_version")), "4.33");
        EXPECT_EQ(std::get<std::string>(*map.Find("idfa")), "");
        sdk::SDK::SendLogin("u-9");
        EXPECT_EQ(ReadLines(folder / "services" / "thinkingdata.jsonl").back()["op"], "login");
        // The login above reached the thinkingdata file, but with "firebase_available" set to
        // "false" the same call leaves no line here.
        EXPECT_TRUE(services.Firebase().Lines().empty());
    }
    EXPECT_FALSE(sdk::SDK::IsRegistered(sdk::ESDKType::Adjust)); // unregistered with the services
}

// The pop-up tracker's records and the game tick's user-property send leave through the services' seams.
TEST(AnalyticsServicesTest, PopupVisitsAndTheTickUserPropertySend) {
    orvel::test::TempDir folder;
    platform::device::DeviceOptions options;
    options.dataDir = folder.Path();
    options.settings = platform::device::Settings{};
    platform::device::Device device(std::move(options));
    sdk_startup::AnalyticsServices services({.device = device});
    services.PopupSender().SendEvent({.EventName = "end_glamroom", .session_glamroom = 12.5f});
    const auto& line = services.Facebook().Lines().back();
    EXPECT_EQ(line["name"], "end_glamroom");
    std::vector<std::string> own;
    for (const auto& [key, value] : line["params"].items()) {
        own.push_back(key);
    }
    // Only the last six keys are compared, in order, so parameters written ahead of the event's
    // own fields do not matter to this check.
    EXPECT_EQ(std::vector<std::string>(own.end() - 6, own.end()),
              (std::vector<std::string>{"session_episode", "session_glamroom", "session_pageant", "session_live",
                                        "session_arena", "session_mainlevel"}));
    // 12.5 is exact in binary, so the float compares equal to the double without a tolerance.
    EXPECT_EQ(line["params"]["session_glamroom"], 12.5);
    EXPECT_EQ(line["params"]["session_live"], 0.0);

    // Two changes in one frame: one send on the next tick, none on the one after.
    player::IPlayerGameHooks& hooks = *services.PlayerServices().hooks;
    sdk::SDK::UserInfoDirty = true;
    sdk::SDK::UserInfoDirty = true;
    // Taking the flag also clears it. It is a bool, not a counter, so the two sets above give one
    // true and then false.
    EXPECT_TRUE(hooks.TakeUserInfoDirty());
    EXPECT_FALSE(hooks.TakeUserInfoDirty());
}

// Across a restart of the game, over the real local save: once-only attribution events stay sent (a
// cumulative-spend event also when an older build recorded its name), and a level attempt that never ended
// is reported once as "lv_interrupt".
TEST(AnalyticsServicesTest, OnceOnlyEventsAndTheInterruptedAttemptAcrossARestart) {
    orvel::test::TempDir folder;
    platform::device::DeviceOptions options;
    options.dataDir = folder.Path();
    options.settings = platform::device::Settings{};
    platform::device::Device device(std::move(options));
    // Device, prefs and clock outlive both blocks below; they carry the save from the first run to
    // the second.
    platform::prefs::Preferences prefs(folder / "prefs.json");
    platform::ManualClock clock;
    std::string error;
    ASSERT_TRUE(AdjustEventToken::Load(TokenTableJson(), &error)) << error;
    const std::string first = AdjustEventToken::GetToken("TotalPayment_10");
    const std::string second = AdjustEventToken::GetToken("TotalPayment_118");
    {
        shell::LocalData local({.device = device, .prefs = prefs, .clock = clock});
        local.InitData();
        // The save holds the event's name while the sends below pass tokens, so the first send is
        // held back only if its token is matched to that name.
        local.SaveHasSendAdjustEvent("TotalPayment_10"); // recorded by name
        sdk_startup::AnalyticsServices services({.device = device, .local = [&] { return &local; }});
        sdk::SDK::SendAdjustEvent(first, true);
        sdk::SDK::SendAdjustEvent(second, true);
        ASSERT_EQ(services.Attribution().Sink().Lines().size(), 1u);
        EXPECT_EQ(services.Attribution().Sink().Lines()[0]["name"], second);
        match3::LevelEventData snapshot;
        snapshot.level_pos_id = 9;
        snapshot.seed_id = 77;
        snapshot.level_type = "hard_lv";
        snapshot.step_used = 4;
        // The attempt is entered and the block then closes with no end event, which leaves it open
        // for the next run to find.
        LevelEvents::OnLevelEvent(match3::ELevelEventType::Enter, snapshot, 0.0f);
    }
    {
        shell::LocalData local({.device = device, .prefs = prefs, .clock = clock});
        local.InitData();
        sdk_startup::AnalyticsServices services({.device = device, .local = [&] { return &local; }});
        // The first run sent this token, so the reloaded save has to hold it back now.
        sdk::SDK::SendAdjustEvent(second, true);
        EXPECT_TRUE(services.Attribution().Sink().Lines().empty());
        services.OnInitialized();
        // The repeated call must add nothing: the interrupted attempt is used up by the first
        // report, and the count below stays at one.
        services.OnInitialized();
        const auto& lines = services.ThinkingAnalytics().Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]["name"], "level");
        EXPECT_EQ(lines[0]["params"]["action"], "lv_interrupt");
        EXPECT_EQ(lines[0]["params"]["level_pos_id"], 9);
        EXPECT_EQ(lines[0]["params"]["seed_id"], 77);
        EXPECT_EQ(lines[0]["params"]["level_type"], "hard_lv");
        // The snapshot had 4 steps at entry, yet the report gives 0; level, seed and type do carry
        // over.
        EXPECT_EQ(lines[0]["params"]["step_used"], 0);
    }
    // The table would otherwise stay loaded for later tests in the same process.
    AdjustEventToken::ResetForTests();
}

} // namespace
} // namespace orvel::analytics::test
