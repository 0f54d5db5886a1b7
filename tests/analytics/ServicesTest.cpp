#include "analytics/AnalyticsFixture.h"

#include "platform/device/Device.h"
#include "sdk/SDKStartup.h"
#include "support/TempDir.h"

#include <fstream>

namespace orvel::analytics::test {
namespace {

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
    sink.Record("track", "login", {{"zeta", 1}, {"alpha", "x"}});
    sink.Record("user_set", "", {});
    const auto lines = ReadLines(folder / "services" / "thinkingdata.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].dump(),
              R"({"backend":"thinkingdata","op":"track","name":"login","params":{"zeta":1,"alpha":"x"}})");
    EXPECT_EQ(lines[1]["params"], nlohmann::ordered_json::object());
    EXPECT_EQ(sink.Lines(), lines);
}

TEST(ServiceSinkTest, AFolderThatCannotBeWrittenKeepsTheLinesInMemory) {
    orvel::test::TempDir folder;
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
        sdk::AnalyticsServices services({.device = device});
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
        EXPECT_TRUE(services.Firebase().Lines().empty());
    }
    EXPECT_FALSE(sdk::SDK::IsRegistered(sdk::ESDKType::Adjust)); // unregistered with the services
}

} // namespace
} // namespace orvel::analytics::test
