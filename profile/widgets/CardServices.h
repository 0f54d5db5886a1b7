#pragma once
// What the player card, the rename panel and the praise-back controller ask of the program, installed by
// the card composition.
//
//   CardServices::Install({.filter = [&](std::string& text) { words.Filter(text); },
//                          .languageId = [&] { return local.curLanguageID(); }});
//   ...
//   CardServices::Install({});
//
// Empty slots: names are filtered by a word filter over the shared config tables (ui::UIServices::Configs),
// the language is -1 (none chosen) and random names come from the game's shared random source. Main thread
// only.

#include "PBUser.pb.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace Orvel::Match3::Config {
class PBKxChapterSeason;
class PBKxTaskGroup;
} // namespace Orvel::Match3::Config
namespace orvel::schema::config {
class ITableRandom;
}

namespace orvel::profile::widgets {

struct CardServices {
    // `DirtyWord.Filter`: masks the listed words in place.
    std::function<void(std::string& text)> filter{};
    // `LocalData.curLanguageID`: the index of the chosen language, -1 before one is chosen.
    std::function<int()> languageId{};
    // The random source of the proposed names; null: the shared one.
    schema::config::ITableRandom* random = nullptr;
    // `Network.GetSimpleUserData`: another player's card ("brindle/user/simpledata"); none: the card stays
    // unfilled.
    std::function<void(std::string userId, std::function<void(const ::pb::GetSimpleUserDataReply&)> onReply)>
        requestCard{};
    // `Network.IsOffline`; none: online.
    std::function<bool()> isOffline{};
    // The season id and the episode text ("2-3") of the story task group that holds a task; none: the card
    // reads season 1, episode 1-1.
    std::function<std::optional<std::pair<int32_t, std::string>>(int32_t taskId)> storyProgress{};

    // What `storyProgress` answers for the task group of a task: the id of the first season that lists the
    // group's chapter (1 when none does) and the group's number text; none without a group.
    static std::optional<std::pair<int32_t, std::string>>
    StoryProgressOf(const ::Orvel::Match3::Config::PBKxTaskGroup* group,
                    const ::Orvel::Match3::Config::PBKxChapterSeason* seasons);

    static void Install(CardServices services);
    // The guild button: leads to the card owner's guild by its id; installed by the guild (none: nothing).
    static void SetOpenGuild(std::function<void(int32_t guildId)> open);
    static void OpenGuild(int32_t guildId);
    static const CardServices& Current();

    // The text after the word filter.
    static std::string Filter(std::string text);
    static int LanguageId();
    static schema::config::ITableRandom& Random();
};

} // namespace orvel::profile::widgets
