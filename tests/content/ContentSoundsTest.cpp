// The sound events behind the content: every event name that a table, a prefab, a level file or a plot of
// content/ names is an event of one of the sound banks, and every sound a bank plays is a sound file of the
// content, so that nothing the content asks for logs "unknown event".

#include "platform/core/AtomicFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace orvel::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

fs::path ContentFolder() {
    return fs::path(ORVEL_SOURCE_DIR) / "content";
}

Json ReadContentJson(const fs::path& path) {
    const std::optional<std::string> text = platform::ReadWholeFile(path);
    return text ? Json::parse(*text, nullptr, false) : Json();
}

// Every string value in the document that looks like a sound event ("SE_...", "BGM_..."), with where it is.
void CollectSoundEvents(const Json& json, const std::string& where, std::map<std::string, std::string>& found) {
    static const std::regex kEvent("^(SE|BGM)_[A-Za-z0-9_]+$");
    if (json.is_string()) {
        const std::string value = json.get<std::string>();
        if (std::regex_match(value, kEvent)) {
            found.emplace(value, where);
        }
    } else if (json.is_array() || json.is_object()) {
        for (const auto& item : json) {
            CollectSoundEvents(item, where, found);
        }
    }
}

TEST(ContentSoundsTest, EveryEventTheContentNamesIsInABankAndEveryBankSoundIsThere) {
    std::set<std::string> events;
    std::set<std::string> sounds;
    for (const auto& entry : fs::directory_iterator(ContentFolder() / "Sounds")) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".json")) {
            const Json bank = ReadContentJson(entry.path());
            ASSERT_TRUE(bank.is_object() && bank.contains("events")) << name;
            for (const auto& [event, actions] : bank["events"].items()) {
                events.insert(event);
                for (const auto& action : actions) {
                    for (const auto& sound : action.value("sounds", Json::array())) {
                        sounds.insert(sound.get<std::string>());
                    }
                }
            }
        }
    }
    for (const std::string& sound : sounds) {
        ASSERT_TRUE(sound.starts_with("Sounds/")) << sound;
        EXPECT_TRUE(fs::is_regular_file(ContentFolder() / (sound + ".wav"))) << sound << " has no sound file";
    }

    std::map<std::string, std::string> named;
    for (const auto& entry : fs::recursive_directory_iterator(ContentFolder())) {
        const fs::path relative = fs::relative(entry.path(), ContentFolder());
        const std::string top = relative.begin()->string();
        if (!entry.is_regular_file() || entry.path().extension() != ".json" || top == "Sounds" ||
            top == "Localization" || top == "Analytics") {
            continue;
        }
        CollectSoundEvents(ReadContentJson(entry.path()), relative.string(), named);
    }
    ASSERT_FALSE(named.empty());
    for (const auto& [event, where] : named) {
        EXPECT_TRUE(events.contains(event)) << event << " (named in " << where << ") is in no sound bank";
    }
}

} // namespace
} // namespace orvel::test
