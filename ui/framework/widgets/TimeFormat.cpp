/*
 * Works out how long a time-limited item still runs and turns seconds into short countdown text.
 * GetCurPropTimeStr chains the two steps: the raw seconds, possibly negative, leave through
 * `time`, while the text is clamped at zero. ConvertTimeFormat tests its ranges from small to
 * large, so each branch relies on the earlier ones having returned.
 */
#include "ui/framework/widgets/TimeFormat.h"

#include "platform/l10n/CompositeFormat.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/scene/UISystem.h"
#include "player/PlayerData.h"
#include "shell/config/ConfigManager.h"

#include "PBKxPlayer.pb.h"

#include <fmt/format.h>

namespace orvel::ui {

namespace {

std::string Unit(const char* key) {
    const platform::ui::UISystem* ui = platform::ui::UISystem::Current();
    const platform::l10n::Localization* localization = ui ? ui->GetLocalization() : nullptr;
    return localization ? localization->GetString("Match3", key) : std::string(key);
}

} // namespace

std::string ConvertTimeFormat(int64_t seconds, bool withzero) {
    using platform::l10n::Format;
    if (seconds < 0) {
        seconds = 0;
    }
    if (seconds <= 60) {
        return Format("00:{0:00}", seconds);
    }
    // 3600 itself belongs here and reads as 60 minutes, not as one hour: 3600 / 60 = 60 with rest
    // 0.
    if (seconds <= 3600) {
        const int64_t minutes = seconds / 60;
        const int64_t rest = seconds % 60;
        if (rest != 0) {
            return Format("{0:00}:{1:00}", minutes, rest);
        }
        const std::string m = Unit("UI_TimeUnit_Minute1");
        return withzero ? Format("{0:00}{1}", minutes, m) : fmt::format("{}{}", minutes, m);
    }
    // 359999 is 99 h 59 min 59 s, the last value whose hours fit two digits. Leftover seconds are
    // dropped: 3725 gives 1 hour and 125 / 60 = 2 minutes.
    if (seconds <= 359999) {
        const int64_t hours = seconds / 3600;
        const int64_t minutes = seconds % 3600 / 60;
        const std::string h = Unit("UI_TimeUnit_Hour");
        if (minutes >= 1) {
            return Format("{0:00}{1}{2:00}{3}", hours, h, minutes, Unit("UI_TimeUnit_Minute1"));
        }
        return withzero ? Format("{0:00}{1}", hours, h) : fmt::format("{}{}", hours, h);
    }
    return "99h";
}

int64_t GetCurPropLastTime(const ::Orvel::Match3::Config::PBItem& item, const player::PlayerData& player,
                           shell::ConfigManager& configs) {
    namespace cfg = ::Orvel::Match3::Config;
    const cfg::PBKxPlayer* data = player.Data();
    if (data == nullptr) {
        return 0;
    }
    auto start = data->limititem_record().find(item.id());
    if (start == data->limititem_record().end()) {
        return 0;
    }
    int64_t total = 0;
    // These types add up the held props that match the item in both type and subtype. Other types
    // add up the `unlimitlife` map, where no type is compared.
    const bool passKind = item.type() == cfg::EItemType_Prop || item.type() == cfg::EItemType_Match3BG ||
                          item.type() == cfg::EItemType_Buff;
    if (passKind) {
        for (const auto& [id, count] : data->props()) {
            const cfg::PBItem* row = count >= 1 ? configs.GetItem(id) : nullptr;
            if (row != nullptr && row->type() == item.type() && row->subtype() == item.subtype() &&
                row->validtime() > 0) {
                // The cast comes before the multiplication, so the product is formed in 64 bits.
                total += static_cast<int64_t>(count) * row->validtime();
            }
        }
    } else {
        for (const auto& [id, count] : data->unlimitlife()) {
            const cfg::PBItem* row = count >= 1 ? configs.GetItem(id) : nullptr;
            if (row != nullptr) {
                total += static_cast<int64_t>(count) * row->validtime();
            }
        }
    }
    // For a start at 1000, two held passes of 1800 s and a current time of 2800, this gives 1000 +
    // 3600 - 2800 = 1800 s left.
    return start->second + total - player.UtcNow().ToUnixSeconds();
}

std::string GetCurPropTimeStr(const ::Orvel::Match3::Config::PBItem& item, const player::PlayerData& player,
                              shell::ConfigManager& configs, int64_t& time) {
    time = GetCurPropLastTime(item, player, configs);
    return ConvertTimeFormat(time, true);
}

} // namespace orvel::ui
