#include "platform/device/Device.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/device/DataFolder.h"
#include "platform/device/DeviceId.h"
#include "platform/prefs/Preferences.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <set>

namespace orvel::platform::device {
namespace {

namespace fs = std::filesystem;

// Options that never reach the real home folder or the real environment.
DeviceOptions OptionsIn(const test::TempDir& dir) {
    DeviceOptions options;
    options.dataDir = dir / "data";
    options.env = FixedEnvironment({{"HOME", (dir / "home").string()}});
    return options;
}

bool IsUuidV4(std::string_view id) {
    return IsUuid(id) && id[14] == '4' && std::string_view("89ab").find(id[19]) != std::string_view::npos;
}

TEST(DataFolder, ResolvesFromTheCommandLineThenXdgThenHome) {
    struct Case {
        std::optional<fs::path> given;
        std::map<std::string, std::string> env;
        fs::path expected;
    };
    const Case cases[] = {
        {"/given", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/given"},
        {std::nullopt, {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/orvel"},
        {fs::path(), {{"XDG_DATA_HOME", "/xdg"}}, "/xdg/orvel"},
        {std::nullopt, {{"XDG_DATA_HOME", "relative/xdg"}, {"HOME", "/home/p"}}, "/home/p/.local/share/orvel"},
        {std::nullopt, {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.local/share/orvel"},
        {std::nullopt, {}, "orvel-data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.string());
        EXPECT_EQ(ResolveDataFolder(c.given, FixedEnvironment(c.env)), c.expected);
    }
}

TEST(Device, CreatesAMissingDataFolder) {
    test::TempDir dir;
    auto options = OptionsIn(dir);
    options.dataDir = dir / "a" / "b" / "c";
    Device device(options);
    EXPECT_EQ(device.DataFolder(), dir / "a" / "b" / "c");
    EXPECT_TRUE(fs::is_directory(device.DataFolder()));
}

// A folder that cannot be made, or a settings file asked for and missing: the problem names the path, one
// error line, and nothing is written (no device id file, no data folder for a missing settings file).
TEST(Device, NamesWhatKeepsItFromKeepingTheProgressAndWritesNothing) {
    test::TempDir dir;
    ASSERT_TRUE(WriteFileAtomic(dir / "a-file", "x"));
    struct Case {
        fs::path dataDir;
        std::optional<fs::path> settings;
        std::string problem;
    };
    const Case cases[] = {
        {dir / "a-file" / "data", std::nullopt,
         "the data folder " + (dir / "a-file" / "data").string() + " cannot be created: Not a directory"},
        {dir / "data1", dir / "missing.json",
         "the settings file " + (dir / "missing.json").string() + " does not exist"},
        {dir / "data2", dir.Path(), "the settings file " + dir.Path().string() + " cannot be read"},
        {dir / "data3", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dataDir.string());
        log::Capture capture;
        auto options = OptionsIn(dir);
        options.dataDir = c.dataDir;
        options.settingsPath = c.settings;
        Device device(options);
        EXPECT_EQ(device.Problem(), c.problem);
        EXPECT_TRUE(IsUuidV4(device.DeviceId()));
        if (c.problem.empty()) {
            EXPECT_TRUE(fs::exists(c.dataDir / kDeviceIdFileName));
            continue;
        }
        EXPECT_EQ(capture.Count(c.problem), 1u);
        EXPECT_FALSE(fs::exists(c.dataDir / kDeviceIdFileName));
        if (c.settings) {
            EXPECT_FALSE(fs::exists(c.dataDir));
        }
    }
}

TEST(Device, DefaultDataFolderFollowsTheEnvironment) {
    test::TempDir dir;
    DeviceOptions options;
    options.env = FixedEnvironment({{"XDG_DATA_HOME", (dir / "xdg").string()}, {"HOME", (dir / "home").string()}});
    Device device(options);
    EXPECT_EQ(device.DataFolder(), dir / "xdg" / "orvel");
    EXPECT_TRUE(fs::exists(dir / "xdg" / "orvel" / kDeviceIdFileName));
    EXPECT_FALSE(fs::exists(dir / "home"));
}

TEST(Device, DeviceIdIsStableAndSurvivesClearingThePreferences) {
    test::TempDir dir;
    std::string id;
    {
        Device device(OptionsIn(dir));
        id = device.DeviceId();
        EXPECT_TRUE(IsUuidV4(id)) << id;

        prefs::Preferences prefs(device.DataFolder() / prefs::kPreferencesFileName);
        prefs.SetInt("PlayerLanguage", 3);
        ASSERT_TRUE(prefs.Save());
        prefs.DeleteAll();
        ASSERT_TRUE(prefs.Save());
    }
    EXPECT_EQ(Device(OptionsIn(dir)).DeviceId(), id);

    test::TempDir other;
    EXPECT_NE(Device(OptionsIn(other)).DeviceId(), id);
}

TEST(Device, MalformedDeviceIdFileIsReplacedAndLogged) {
    const std::string contents[] = {"",
                                    "\n",
                                    "not-a-device-id",
                                    "6f9619ff-8b86-4011-b42d-00c04fc964f",
                                    "6f9619ff+8b86-4011-b42d-00c04fc964ff",
                                    std::string("\0\xff\x01", 3)};
    for (const auto& content : contents) {
        SCOPED_TRACE(content);
        test::TempDir dir;
        ASSERT_TRUE(WriteFileAtomic(dir / "data" / kDeviceIdFileName, content));

        log::Capture capture;
        std::string id = Device(OptionsIn(dir)).DeviceId();
        EXPECT_TRUE(IsUuidV4(id)) << id;
        EXPECT_TRUE(capture.Contains("[Device] the device id file", log::Level::Error));

        capture.Clear();
        EXPECT_EQ(Device(OptionsIn(dir)).DeviceId(), id);
        EXPECT_FALSE(capture.Contains("device id", log::Level::Warning));
    }
}

TEST(Device, WellFormedDeviceIdFileIsKeptAsWritten) {
    test::TempDir dir;
    ASSERT_TRUE(WriteFileAtomic(dir / "data" / kDeviceIdFileName, "6F9619FF-8B86-D011-B42D-00C04FC964FF\r\n"));
    EXPECT_EQ(Device(OptionsIn(dir)).DeviceId(), "6F9619FF-8B86-D011-B42D-00C04FC964FF");
}

TEST(DeviceId, NewIdsAreDistinctVersion4Uuids) {
    std::set<std::string> ids;
    for (int i = 0; i < 200; ++i) {
        std::string id = NewUuidV4();
        EXPECT_TRUE(IsUuidV4(id)) << id;
        EXPECT_EQ(id, [&] {
            std::string lower = id;
            for (char& ch : lower)
                ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            return lower;
        }());
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 200u);
}

TEST(Device, AppVersionIsTheProjectVersion) {
    test::TempDir dir;
    EXPECT_EQ(Device(OptionsIn(dir)).AppVersion(), ORVEL_PROJECT_VERSION);
}

TEST(Device, ReachableByDefaultOnlyWithAGameServer) {
    struct Case {
        std::string gameHost;
        NetworkReachability expected;
    };
    for (const auto& c : {Case{"", NetworkReachability::NotReachable},
                          Case{"game.example.com", NetworkReachability::ReachableViaLocalAreaNetwork}}) {
        SCOPED_TRACE(c.gameHost);
        test::TempDir dir;
        auto options = OptionsIn(dir);
        options.settings = Settings{};
        options.settings->gameHost = c.gameHost;
        Device device(options);
        EXPECT_EQ(device.GetReachability(), c.expected);
        EXPECT_EQ(device.IsReachable(), !c.gameHost.empty());

        device.SetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
        EXPECT_TRUE(device.IsReachable());
        device.SetReachability(NetworkReachability::NotReachable);
        EXPECT_FALSE(device.IsReachable());
    }
}

TEST(Device, ScreenIsPortrait1080x1920UntilSet) {
    test::TempDir dir;
    Device device(OptionsIn(dir));
    EXPECT_EQ(device.GetScreenSize(), (ScreenSize{1080, 1920}));
    device.SetScreenSize({2532, 1170});
    EXPECT_EQ(device.GetScreenSize(), (ScreenSize{2532, 1170}));
}

} // namespace
} // namespace orvel::platform::device
