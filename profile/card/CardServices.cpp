/*
 * Keeps one set of services for the whole process and, apart from it, the guild opener. Installing
 * replaces the entire set, so installing an empty one brings the fallbacks back, while the guild
 * opener stays as it was.
 */
#include "profile/card/CardServices.h"

#include "shell/common/GameUtility.h"
#include "shell/text/DirtyWord.h"
#include "ui/framework/seams/UIServices.h"

namespace orvel::profile::card {

namespace {

CardServices& Installed() {
    static CardServices services;
    return services;
}

} // namespace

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
    // The text was taken by value, so masking in place leaves the caller's string alone.
    if (const auto& filter = Installed().filter) {
        filter(text);
        return text;
    }
    static shell::DirtyWord words;
    // The filter object is kept between calls, so it is given the current config tables each time
    // before it is used.
    words.SetConfigManager(ui::UIServices::Configs());
    words.Filter(text);
    return text;
}

int CardServices::LanguageId() {
    const auto& language = Installed().languageId;
    return language ? language() : -1;
}

schema::config::ITableRandom& CardServices::Random() {
    schema::config::ITableRandom* random = Installed().random;
    return random != nullptr ? *random : shell::GameUtility::Rng();
}

} // namespace orvel::profile::card
