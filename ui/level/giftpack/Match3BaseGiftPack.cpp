#include "ui/level/giftpack/Match3BaseGiftPack.h"

#include "player/PlayerData.h"
#include "schema/config/TableText.h"
#include "schema/player/LevelGiftPackRecord.h"
#include "ui/level/giftpack/Match3GiftPackCtr.h"

#include "PBKxActivity.pb.h"
#include "PBKxPay.pb.h"
#include "PBLevelRates.pb.h"

#include <array>
#include <optional>

namespace orvel::ui::level {

namespace {

namespace rec = schema::player;
using platform::DateTime;
using platform::DayOfWeek;

constexpr int32_t kLifeItem = 13;
// The Unix second after which the version gate passes.
constexpr int64_t kVersionGateUnix = 1'688'629'000;
// The in-level boosters: hammer, refresh, dart and bowling.
constexpr std::array<int32_t, 4> kInLevelBoosters = {5, 6, 7, 8};
constexpr int32_t kTwoBoostersUsedUp = -1;

} // namespace

bool Match3BaseGiftPack::OnCheckPopNumCondition() const {
    const auto* data = m_Owner.Player().Data();
    return !IsPopOnce() || data == nullptr || !rec::WasGiftPackShown(*data, config.id());
}

bool Match3BaseGiftPack::OnCheckVersionMatch() const {
    return m_Owner.Player().UtcNow().ToUnixSeconds() > kVersionGateUnix;
}

bool Match3BaseGiftPack::AnyBought(Scope scope, bool within7Days) const {
    const auto* data = m_Owner.Player().Data();
    if (data == nullptr) {
        return false;
    }
    const DateTime now = m_Owner.Player().UtcNow();
    for (const auto& [id, time] : data->match3giftpackdata().buygiftpacks()) {
        const Match3BaseGiftPack* bought =
            scope == Scope::ThisPack ? (id == config.id() ? this : nullptr) : m_Owner.FindPack(id);
        if (bought == nullptr) {
            continue;
        }
        if (scope == Scope::SameBuyType && bought->config.pru_cd() != config.pru_cd()) {
            continue;
        }
        if (scope == Scope::SameSortCd && bought->config.sort_cd() != config.sort_cd()) {
            continue;
        }
        if (!within7Days || rec::IsGiftPackBoughtWithin7Days(*data, id, now)) {
            return true;
        }
    }
    return false;
}

bool Match3BaseGiftPack::OnCheckGiftPackCD() const {
    return !AnyBought(Scope::SameSortCd, true);
}

bool Match3BaseGiftPack::OnCheckGiftPackCondition() const {
    player::PlayerData& player = m_Owner.Player();
    const auto* data = player.Data();
    if (data == nullptr || player.Level() < config.lv_condition()) {
        return false;
    }
    bool result = true;
    const DateTime now = rec::AsUtc(player.UtcNow());
    if (IsWeekly()) {
        switch (now.DayOfWeek()) {
        case DayOfWeek::Friday:
            result = now.Hour() >= config.open_hour();
            break;
        case DayOfWeek::Saturday:
        case DayOfWeek::Sunday:
            result = true;
            break;
        case DayOfWeek::Monday:
            result = rec::AddSecondsClamped(now, -int64_t{config.duration()}).Hour() < config.open_hour();
            break;
        default:
            result = false;
            break;
        }
    }
    if (IsMoreFailedConditionType()) {
        std::optional<float> rate;
        if (const auto* rates = m_Owner.Tables().rates) {
            const auto row = rates->level_rates().find(player.Level());
            if (row != rates->level_rates().end()) {
                rate = row->second.level_rate();
            }
        }
        result = rec::FailedLevelConditionHolds(*data, rate);
    }
    if (IsLifesConditionType()) {
        result = player.Life() < config.heart_condition();
    }
    if (IsDiamondConditionType()) {
        result = player.Diamond() < config.dimond_condition() && player.HaveCurItemLimit(kLifeItem) != nullptr;
    }
    if (IsBuffConditionType()) {
        const auto* streak = m_Owner.Tables().streak;
        result = data->winningstreak() >= (streak != nullptr ? streak->rewards_size() : 0);
    }
    if (IsBoosterConditionType()) {
        if (config.boosters_condition() != kTwoBoostersUsedUp) {
            return player.GetProp(config.boosters_condition()) == 0;
        }
        int usedUp = 0;
        for (const int32_t booster : kInLevelBoosters) {
            usedUp += player.GetProp(booster) == 0 ? 1 : 0;
        }
        return usedUp >= 2;
    }
    return result;
}

DateTime Match3BaseGiftPack::GetWeekPackStartTime() const {
    return rec::WeekendWindowFriday(m_Owner.Player().UtcNow());
}

DateTime Match3BaseGiftPack::GetEndTime() const {
    return rec::GiftPackOfferEnd(m_Owner.Player().UtcNow(), IsWeekly(), config.open_hour(), config.duration());
}

platform::TimeSpan Match3BaseGiftPack::GetSurplusTime() const {
    if (!IsWeekly()) {
        return platform::TimeSpan();
    }
    return GetEndTime() - rec::AsUtc(m_Owner.Player().UtcNow());
}

const ::Orvel::Match3::Config::PBKxPay* Match3BaseGiftPack::GetGiftPackPayConfig() const {
    const auto* pays = m_Owner.Tables().pays;
    if (pays == nullptr) {
        return nullptr;
    }
    const auto byId = [pays](int32_t id) -> const ::Orvel::Match3::Config::PBKxPay* {
        for (const auto& pay : pays->pays()) {
            if (pay.id() == id) {
                return &pay;
            }
        }
        return nullptr;
    };
    if (config.gift_id1() != 0) {
        return byId(config.gift_id1());
    }
    const auto* data = m_Owner.Player().Data();
    const double spent = data != nullptr ? rec::RecentPaySum(*data, m_Owner.Player().UtcNow()) : 0.0;
    if (const auto* weekend = m_Owner.Tables().weekend) {
        for (const auto& item : weekend->items()) {
            if (item.pay_range_size() >= 2 && item.pay_range(0) <= spent && spent < item.pay_range(1)) {
                return byId(item.gift_id());
            }
        }
    }
    return pays->pays_size() > 0 ? &pays->pays(0) : nullptr;
}

} // namespace orvel::ui::level
