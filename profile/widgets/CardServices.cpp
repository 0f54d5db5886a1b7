/*
 * Keeps the installed set of card services and supplies the fallbacks for slots left empty. The
 * set lives in a platform context slot, while the guild opener has its own static, so installing a
 * new set leaves the opener in place.
 */
#include "profile/widgets/CardServices.h"

#include "platform/core/Context.h"
#include "shell/config/GameUtility.h"
#include "shell/text/DirtyWord.h"
#include "ui/framework/seams/UIServices.h"

#include "PBKxChapter.pb.h"
#include "PBKxTaskGroupMap.pb.h"

#include <algorithm>

namespace orvel::profile::widgets {

namespace {

struct CardServicesInstalledSeam {
    CardServices value;
};
CardServices& Installed() {
    return platform::ContextSlot<CardServicesInstalledSeam>().value;
}

} // namespace

// For example, if season 1 lists chapters 1 to 3 and season 2 lists 4 to 6, a group of chapter 5
// gives season 2. A null season table gives season 1 as well.
std::optional<std::pair<int32_t, std::string>>
CardServices::StoryProgressOf(const ::Orvel::Match3::Config::PBKxTaskGroup* group,
                              const ::Orvel::Match3::Config::PBKxChapterSeason* seasons) {
    if (group == nullptr) {
        return std::nullopt;
    }
    int32_t season = 1;
    if (seasons != nullptr) {
        const auto& list = seasons->seasons();
        const auto found = std::find_if(list.begin(), list.end(), [chapter = group->chapter()](const auto& entry) {
            return std::find(entry.content().begin(), entry.content().end(), chapter) != entry.content().end();
        });
        if (found != list.end()) {
            season = found->id();
        }
    }
    return std::pair<int32_t, std::string>{season, group->number()};
}

// Replaces the whole set, so slots not filled in the new one return to their fallbacks rather than
// keeping earlier values.
void CardServices::Install(CardServices services) {
    Installed() = std::move(services);
}

namespace {

std::function<void(int32_t)>& GuildOpener() {
    static std::function<void(int32_t)> open;
    return open;
}

} // namespace

void CardServices::SetOpenGuild(std::function<void(int32_t guildId)> open) {
    GuildOpener() = std::move(open);
}

void CardServices::OpenGuild(int32_t guildId) {
    if (GuildOpener()) {
        GuildOpener()(guildId);
    }
}

const CardServices& CardServices::Current() {
    return Installed();
}

std::string CardServices::Filter(std::string text) {
    if (const auto& filter = Installed().filter) {
        filter(text);
        return text;
    }
    // The word filter is kept between calls, but its config manager is set each time so that it
    // follows the one currently in service.
    static shell::DirtyWord words;
    words.SetConfigManager(ui::UIServices::Configs());
    words.Filter(text);
    return text;
}

int CardServices::LanguageId() {
    const auto& language = Installed().languageId;
    return language ? language() : -1;
}

// The installed source is held by plain pointer, so its owner must keep it alive until another set
// is installed.
schema::config::ITableRandom& CardServices::Random() {
    schema::config::ITableRandom* random = Installed().random;
    return random != nullptr ? *random : shell::GameUtility::Rng();
}

} // namespace orvel::profile::widgets
