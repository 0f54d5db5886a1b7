/*
 * Forwards calls to one replaceable set of callbacks held in a context slot, and supplies a
 * fallback where a callback is empty. Install swaps the whole set, so a callback left out of the
 * new set becomes empty. The theme lookup does not use the set: it reads the live room's rows and
 * then the config table.
 */
#include "meta/makeup/suits/SuitsServices.h"

#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "shell/config/ConfigManager.h"
#include "shell/text/DirtyWord.h"
#include "ui/framework/seams/UIServices.h"

namespace orvel::meta::makeup::suits {

namespace log = platform::log;

namespace {

struct SuitsServicesSlotsSeam {
    SuitsServices value;
};
SuitsServices& Slots() {
    return platform::ContextSlot<SuitsServicesSlotsSeam>().value;
}

void ReportOnce(bool& reported, std::string_view what) {
    // The exchange sets the flag and yields its old value, so only the first call logs. The flags
    // are function statics that Install does not reset.
    if (!std::exchange(reported, true)) {
        log::Info("[SuitsServices] no {} installed: {}", what,
                  what == "access jump" ? "items never navigate" : "no theme is today's");
    }
}

} // namespace

void SuitsServices::Install(SuitsServices services) {
    Slots() = std::move(services);
}

const SuitsServices& SuitsServices::Current() {
    return Slots();
}

bool SuitsServices::DirectToAccess(const cfg::PBItem& item) {
    static bool reported = false;
    if (!Slots().directToAccess) {
        ReportOnce(reported, "access jump");
        return false;
    }
    return Slots().directToAccess(item);
}

int32_t SuitsServices::TodayThemeId() {
    static bool reported = false;
    if (!Slots().todayThemeId) {
        ReportOnce(reported, "live room theme");
        return 0;
    }
    return Slots().todayThemeId();
}

std::string SuitsServices::Filter(std::string text) {
    if (Slots().filter) {
        Slots().filter(text);
        return text;
    }
    // The shared tables' word list; a missing table is logged by the filter.
    static shell::DirtyWord words;
    // The source asks for the config manager each time it runs, so no manager pointer is stored in
    // the static filter.
    words.SetTableSource([] {
        shell::ConfigManager* configs = ui::UIServices::Configs();
        return configs != nullptr ? configs->Get<::Orvel::Match3::Config::PBDirtyWord>() : nullptr;
    });
    words.Filter(text);
    return text;
}

const cfg::SuitThemeItem* SuitsServices::FindTheme(int32_t themeId) {
    if (const cfg::SuitThemeItem* theme = ui::UIServices::LiveRoomThemes().FindTheme(themeId)) {
        return theme;
    }
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const cfg::SuitTheme* table = configs != nullptr ? configs->Get<cfg::SuitTheme>() : nullptr;
    if (table == nullptr) {
        return nullptr;
    }
    // The first entry with the key wins. The result points into the table and is good only while
    // that table stays loaded.
    for (const auto& entry : table->configs()) {
        if (entry.key() == themeId) {
            return &entry.value();
        }
    }
    return nullptr;
}

} // namespace orvel::meta::makeup::suits
