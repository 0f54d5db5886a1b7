#include "platform/device/Settings.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvel::platform::device {
namespace {

namespace fs = std::filesystem;

// The key existing save files were written with.
constexpr std::string_view kShippedKey = "wt730419pb6h8352";

void ExpectDefaults(const Settings& s) {
    EXPECT_EQ(s.gameHost, "");
    EXPECT_EQ(s.testGameHost, "");
    EXPECT_EQ(s.accountHost, "");
    EXPECT_EQ(s.contentUrl, "");
    EXPECT_EQ(s.product, "brindle");
    EXPECT_EQ(s.aesKey.Reveal(), kShippedKey);
    EXPECT_EQ(s.logLevel, std::nullopt);
    EXPECT_TRUE(s.sdk.empty());
    EXPECT_EQ(s.textureBudgetMb, 64);
    EXPECT_FALSE(s.HasGameServer());
}

size_t LinesAtLeast(const log::Capture& capture, log::Level level) {
    size_t n = 0;
    for (const auto& line : capture.Lines())
        n += line.level >= level;
    return n;
}

TEST(Settings, DefaultsRunOfflineWithTheShippedKey) {
    ExpectDefaults(Settings{});
    ExpectDefaults(Settings::Parse("{}", "test"));

    test::TempDir dir;
    log::Capture capture;
    ExpectDefaults(Settings::Load(dir / "absent.json", false));
    EXPECT_EQ(LinesAtLeast(capture, log::Level::Warning), 0u);
    ExpectDefaults(Settings::Load(dir / "absent.json", true));
    EXPECT_TRUE(capture.Contains("not found", log::Level::Warning));
}

TEST(Settings, FileOverridesEveryDefault) {
    test::TempDir dir;
    ASSERT_TRUE(WriteFileAtomic(dir / "settings.json", R"({
        "game_host": "game.example.com",
        "test_game_host": "test.example.com",
        "account_host": "account.example.com",
        "content_url": "http://cdn.example.com/orvel",
        "product": "other",
        "aes_key": "0123456789abcdef",
        "log_level": "debug",
        "sdk": {"adjust_app_token": "abc123", "thinkingdata_app_id": "td"},
        "texture_budget_mb": 16
    })"));
    Settings s = Settings::Load(dir / "settings.json", true);
    EXPECT_EQ(s.gameHost, "game.example.com");
    EXPECT_EQ(s.testGameHost, "test.example.com");
    EXPECT_EQ(s.AccountChannelHost(), "account.example.com");
    EXPECT_EQ(s.contentUrl, "http://cdn.example.com/orvel");
    EXPECT_EQ(s.product, "other");
    EXPECT_EQ(s.aesKey.Reveal(), "0123456789abcdef");
    EXPECT_EQ(s.logLevel, log::Level::Debug);
    EXPECT_EQ(s.Sdk("adjust_app_token"), "abc123");
    EXPECT_EQ(s.Sdk("thinkingdata_app_id"), "td");
    EXPECT_EQ(s.Sdk("absent"), "");
    EXPECT_EQ(s.textureBudgetMb, 16);
    EXPECT_TRUE(s.HasGameServer());
}

TEST(Settings, AccountChannelFallsBackToTheGameHost) {
    Settings s = Settings::Parse(R"({"game_host": "game.example.com"})", "test");
    EXPECT_EQ(s.AccountChannelHost(), "game.example.com");
}

TEST(Settings, AllowedHostSuffixesAreACommaSeparatedList) {
    EXPECT_TRUE(Settings().AllowedHostSuffixes().empty());
    Settings s = Settings::Parse(R"({"allowed_host_suffixes": " example.com,, example.net ,"})", "test");
    EXPECT_EQ(s.AllowedHostSuffixes(), (std::vector<std::string>{"example.com", "example.net"}));
}

TEST(Settings, BadFileLogsOneLineAndKeepsTheDefaults) {
    const std::string contents[] = {
        "", "{", "{\"game_host\": \"a\",}", "[]", "\"game_host\"", "42", std::string("\xff\xfe\0", 3),
        // A number past the range of a double, as the fuzzer found it, and plainly.
        "6666666666.6666666666e58049608193366\xb2" "4", "{\"log_level\": 1e999}"};
    for (const auto& content : contents) {
        SCOPED_TRACE(content);
        test::TempDir dir;
        ASSERT_TRUE(WriteFileAtomic(dir / "settings.json", content));
        log::Capture capture;
        ExpectDefaults(Settings::Load(dir / "settings.json", true));
        EXPECT_EQ(LinesAtLeast(capture, log::Level::Warning), 1u);
        EXPECT_TRUE(capture.Contains("[Settings]", log::Level::Error));
    }
}

TEST(Settings, BadValueKeepsItsDefaultAndTheOtherValues) {
    struct Case {
        std::string json;
        std::string key;
    };
    const Case cases[] = {
        {R"("game_host": 5)", "game_host"},
        {R"("content_url": null)", "content_url"},
        {R"("product": ["brindle"])", "product"},
        {R"("aes_key": 1234567890123456)", "aes_key"},
        {R"("aes_key": "too short")", "aes_key"},
        {R"("aes_key": "seventeen bytes!!")", "aes_key"},
        {R"("log_level": "verbose")", "log_level"},
        {R"("log_level": 0)", "log_level"},
        {R"("sdk": "adjust")", "sdk"},
        {R"("texture_budget_mb": "64")", "texture_budget_mb"},
        {R"("texture_budget_mb": 1.5)", "texture_budget_mb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        log::Capture capture;
        Settings s = Settings::Parse("{" + c.json + R"(, "test_game_host": "kept"})", "test");
        EXPECT_EQ(s.testGameHost, "kept");
        Settings defaults = s;
        defaults.testGameHost.clear();
        ExpectDefaults(defaults);
        EXPECT_EQ(LinesAtLeast(capture, log::Level::Warning), 1u);
        EXPECT_TRUE(capture.Contains("\"" + c.key + "\"", log::Level::Warning));
    }
}

TEST(Settings, SdkEntriesThatAreNotTextsAreSkipped) {
    log::Capture capture;
    Settings s = Settings::Parse(R"({"sdk": {"good": "id", "bad": 7}})", "test");
    EXPECT_EQ(s.Sdk("good"), "id");
    EXPECT_EQ(s.sdk.count("bad"), 0u);
    EXPECT_TRUE(capture.Contains("\"bad\"", log::Level::Warning));
}

TEST(Settings, UnknownKeysAreLoggedAndIgnored) {
    log::Capture capture;
    Settings s = Settings::Parse(R"({"game_hots": "typo.example.com", "game_host": "game.example.com"})", "test");
    EXPECT_EQ(s.gameHost, "game.example.com");
    EXPECT_TRUE(capture.Contains("unknown key \"game_hots\""));
}

TEST(Settings, PathComesFromTheCommandLineThenTheEnvironmentThenTheDataFolder) {
    struct Case {
        std::optional<fs::path> given;
        std::map<std::string, std::string> env;
        fs::path expected;
        bool required;
    };
    const Case cases[] = {
        {"/cli/s.json", {{"ORVEL_SETTINGS", "/env/s.json"}}, "/cli/s.json", true},
        {std::nullopt, {{"ORVEL_SETTINGS", "/env/s.json"}}, "/env/s.json", true},
        {fs::path(), {{"ORVEL_SETTINGS", "/env/s.json"}}, "/env/s.json", true},
        {std::nullopt, {{"ORVEL_SETTINGS", ""}}, "/data/settings.json", false},
        {std::nullopt, {}, "/data/settings.json", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.string());
        auto source = ResolveSettingsPath(c.given, FixedEnvironment(c.env), "/data");
        EXPECT_EQ(source.path, c.expected);
        EXPECT_EQ(source.required, c.required);
    }
}

TEST(Settings, DeviceReadsTheSettingsFileItIsPointedAt) {
    test::TempDir dir;
    ASSERT_TRUE(WriteFileAtomic(dir / "data" / "settings.json", R"({"game_host": "in-data.example.com"})"));
    ASSERT_TRUE(WriteFileAtomic(dir / "env.json", R"({"game_host": "from-env.example.com"})"));
    ASSERT_TRUE(WriteFileAtomic(dir / "cli.json", R"({"game_host": "from-cli.example.com"})"));

    DeviceOptions options;
    options.dataDir = dir / "data";
    options.env = FixedEnvironment({{"HOME", (dir / "home").string()}});
    EXPECT_EQ(Device(options).GetSettings().gameHost, "in-data.example.com");

    options.env =
        FixedEnvironment({{"HOME", (dir / "home").string()}, {"ORVEL_SETTINGS", (dir / "env.json").string()}});
    EXPECT_EQ(Device(options).GetSettings().gameHost, "from-env.example.com");

    options.settingsPath = dir / "cli.json";
    Device device(options);
    EXPECT_EQ(device.GetSettings().gameHost, "from-cli.example.com");
    EXPECT_TRUE(device.IsReachable());
}

TEST(Settings, TheKeyNeverReachesALogLine) {
    const std::string customKey = "k3y-0f-sixteen!!";
    const std::vector<std::string> forbidden = {std::string(kShippedKey), customKey, "k3y-0f-sixteen", "sixteen!!"};

    test::TempDir dir;
    log::Capture capture;
    auto load = [&](const std::string& content) {
        ASSERT_TRUE(WriteFileAtomic(dir / "settings.json", content));
        Settings s = Settings::Load(dir / "settings.json", true);
        // A secret formatted by mistake shows only a placeholder.
        log::Info("[Test] key {}", s.aesKey);
    };
    load("{}");
    load(R"({"aes_key": ")" + customKey + R"(", "game_host": "g"})");
    // Syntax errors right after the key: the parser's own message would quote the text around them.
    load(R"({"aes_key": ")" + customKey + R"(" x})");
    load(R"({"aes_key": ")" + customKey + R"(")");
    load(R"({"aes_key": "k3y-0f-sixteen"})");
    load(R"({"aes_key": "k3y-0f-sixteen!!!"})");
    load(R"({"sdk": {"key": ")" + customKey + R"("}, "unknown": ")" + customKey + R"("})");
    {
        DeviceOptions options;
        options.dataDir = dir.Path();
        options.env = FixedEnvironment({{"HOME", (dir / "home").string()}});
        Device device(options);
    }

    ASSERT_FALSE(capture.Lines().empty());
    EXPECT_TRUE(capture.Contains("[Test] key (hidden)"));
    for (const auto& line : capture.Lines())
        for (const auto& secret : forbidden)
            EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
    EXPECT_EQ(fmt::format("{}", DefaultAesKey()), "(hidden)");
}

} // namespace
} // namespace orvel::platform::device
