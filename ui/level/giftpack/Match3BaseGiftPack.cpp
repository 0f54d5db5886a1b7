/*
 * Answers whether a trigger pack may be offered, how long its window lasts and which product it
 * sells. The rules themselves live in the schema functions: StateOf gathers the player's state
 * into a plain snapshot for the validity checks, while the time and product methods pass the clock
 * and the stored records directly. No answer is cached in the pack, so each call follows the
 * current clock, player data and tables, and two calls can differ.
 */
#include "ui/level/giftpack/Match3BaseGiftPack.h"

#include "player/PlayerData.h"
#include "schema/config/GiftPackTables.h"
#include "schema/player/LevelGiftPackRecord.h"
#include "ui/level/LevelItemIds.h"
#include "ui/level/giftpack/Match3GiftPackCtr.h"

#include "PBKxActivity.pb.h"
#include "PBKxPay.pb.h"
#include "PBLevelRates.pb.h"

#include <vector>

namespace orvel::ui::level {

namespace {

namespace rec = schema::player;
using platform::DateTime;

// The Unix second after which the version gate passes.
constexpr int64_t kVersionGateUnix = 1'688'629'000;

// What the shop's trigger-pack rules read of the player, in UTC Unix seconds.
schema::config::TriggerPackState StateOf(const Match3GiftPackCtr& owner) {
    player::PlayerData& player = owner.Player();
    schema::config::TriggerPackState state;
    state.now = player.UtcNow().ToUnixSeconds();
    state.level = player.Level();
    state.diamonds = player.Diamond();
    state.lives = player.Life();
    state.unlimitedLives = player.HaveCurItemLimit(kLifeItem) != nullptr;
    // A callback rather than a copied value, so the rules can ask for any item id. It holds the
    // player by reference, so the snapshot must not outlive the player; the callers here use it
    // within one expression.
    state.itemCount = [&player](int32_t id) { return player.GetProp(id); };
    const auto* data = player.Data();
    // Without player data the fail count, the streak and both pack histories keep the defaults of
    // the state.
    if (data != nullptr) {
        const auto& record = data->match3giftpackdata();
        state.failedNum = record.playerfailednum();
        state.winningStreak = data->winningstreak();
        for (const auto& [id, time] : record.buygiftpacks()) {
            state.buyGiftPacks[id] = rec::FromTimestamp(time).ToUnixSeconds();
        }
        state.popGiftPacks.insert(record.popgiftpacks().begin(), record.popgiftpacks().end());
    }
    if (const auto* rates = owner.Tables().rates) {
        // A level with no row leaves `levelRate` at its default instead of failing the check.
        if (const auto row = rates->level_rates().find(state.level); row != rates->level_rates().end()) {
            state.levelRate = row->second.level_rate();
        }
    }
    state.winningStreakRewardCount = owner.Tables().streak != nullptr ? owner.Tables().streak->rewards_size() : 0;
    return state;
}

} // namespace

bool Match3BaseGiftPack::OnCheckPopNumCondition() const {
    // With no player data there is no record of an earlier showing, so a pop-once pack passes as
    // well.
    const auto* data = m_Owner.Player().Data();
    return !IsPopOnce() || data == nullptr || !rec::WasGiftPackShown(*data, config.id());
}

bool Match3BaseGiftPack::OnCheckVersionMatch() const {
    // The comparison is strict: second 1688629000 itself still fails and 1688629001 passes.
    return m_Owner.Player().UtcNow().ToUnixSeconds() > kVersionGateUnix;
}

bool Match3BaseGiftPack::IsValidKind() const {
    const auto* table = m_Owner.Tables().packs;
    // The order matters: the table is dereferenced only after its null test, and the snapshot is
    // not built at all while the gate is closed.
    return OnCheckVersionMatch() && table != nullptr &&
           schema::config::IsTriggerPackValid(*table, config, StateOf(m_Owner));
}

bool Match3BaseGiftPack::OnCheckGiftPackCondition() const {
    return schema::config::TriggerPackConditionsMet(config, StateOf(m_Owner));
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
    // With an end at 10:00 and a clock at 09:30 this gives 30 minutes. The difference is not
    // clamped here.
    return GetEndTime() - rec::AsUtc(m_Owner.Player().UtcNow());
}

const ::Orvel::Match3::Config::PBKxPay* Match3BaseGiftPack::GetGiftPackPayConfig() const {
    const auto* pays = m_Owner.Tables().pays;
    if (pays == nullptr) {
        return nullptr;
    }
    // The last 11 days of spending, stored and compared in UTC.
    std::vector<schema::config::PayRecord> records;
    if (const auto* data = m_Owner.Player().Data()) {
        for (const auto& entry : data->match3giftpackdata().lastpayrecord()) {
            // A payment without a time cannot be placed in the spending window, so it is left out
            // rather than counted as very old or new.
            if (entry.has_time()) {
                records.push_back({rec::FromTimestamp(entry.time()).ToUnixSeconds(), entry.price()});
            }
        }
    }
    // The product rule takes the brackets by reference, so an empty table stands in when the
    // weekend table is absent; a pack that does not depend on spending can then still be resolved.
    static const ::Orvel::Match3::Config::PBWeekendGift kNoBrackets;
    const auto* brackets = m_Owner.Tables().weekend;
    return schema::config::TriggerPackProduct(
        config, brackets != nullptr ? *brackets : kNoBrackets, *pays,
        schema::config::RecentSpending(records, m_Owner.Player().UtcNow().ToUnixSeconds()));
}

} // namespace orvel::ui::level
