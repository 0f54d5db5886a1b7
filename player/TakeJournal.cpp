#include "player/TakeJournal.h"

#include "platform/core/KillPoint.h"
#include "platform/core/Log.h"
#include "player/PlayerData.h"

#include "PBKxPlayer.pb.h"

#include <algorithm>
#include <unordered_set>

namespace orvel::player {

namespace log = platform::log;

namespace {

using Entries = google::protobuf::RepeatedPtrField<cfg::PendingTake>;

void AddSummed(TakeRewards& sums, int32_t id, int32_t num) {
    const auto it = std::find_if(sums.begin(), sums.end(), [id](const auto& sum) { return sum.first == id; });
    if (it == sums.end()) {
        sums.emplace_back(id, num);
    } else {
        it->second += num;
    }
}

bool Of(const cfg::PendingTake& entry, TakeRoad road, std::span<const int64_t> keys) {
    return entry.road() == static_cast<int32_t>(road) && std::find(keys.begin(), keys.end(), entry.key()) != keys.end();
}

void Erase(cfg::PBKxPlayer& record, TakeRoad road, std::span<const int64_t> a, std::span<const int64_t> b = {}) {
    Entries& entries = *record.mutable_pending_takes();
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](const cfg::PendingTake& entry) { return Of(entry, road, a) || Of(entry, road, b); }),
                  entries.end());
}

} // namespace

bool TakeJournal::Write(std::span<const TakeCopy> takes) {
    cfg::PBKxPlayer* record = m_player.Data();
    if (record == nullptr) {
        log::Error("[TakeJournal] a take before the save was loaded: not sent");
        return false;
    }
    if (takes.empty()) {
        return true;
    }
    Entries& entries = *record->mutable_pending_takes();
    for (const TakeCopy& take : takes) {
        auto it = std::find_if(entries.begin(), entries.end(), [&](const cfg::PendingTake& entry) {
            return entry.road() == static_cast<int32_t>(m_road) && entry.key() == take.key;
        });
        cfg::PendingTake& entry = it != entries.end() ? *it : *entries.Add();
        // Out until its exchange ends; an earlier request of the take (one a stop left out) may still arrive.
        auto doubt = static_cast<TakeDoubt>(entry.doubt());
        if (doubt == TakeDoubt::None) {
            doubt = TakeDoubt::Out;
        } else if (doubt == TakeDoubt::Out && !InFlight(take.key)) {
            doubt = TakeDoubt::MayArrive;
        }
        entry.Clear();
        entry.set_doubt(static_cast<int32_t>(doubt));
        entry.set_road(static_cast<int32_t>(m_road));
        entry.set_key(take.key);
        entry.set_subject(take.subject);
        for (const auto& [id, num] : take.rewards) {
            auto* copy = entry.add_rewards();
            copy->set_id(id);
            copy->set_num(num);
        }
    }
    for (const TakeCopy& take : takes) {
        if (!InFlight(take.key)) {
            m_player.TakesInFlight().emplace_back(static_cast<int32_t>(m_road), take.key);
        }
    }
    platform::KillPoint("take.journalling");
    m_player.Save(true);
    platform::KillPoint("take.journalled");
    return true;
}

TakeRewards TakeJournal::Settle(std::span<const int64_t> granted, std::span<const int64_t> cleared,
                                const std::function<void()>& mark) {
    cfg::PBKxPlayer* record = m_player.Data();
    TakeRewards rewards;
    if (record == nullptr) {
        return rewards;
    }
    Land(granted);
    Land(cleared);
    const std::vector<int64_t> grants = Unique(granted, "[TakeJournal] the settled keys");
    bool any = false;
    for (int64_t key : grants) {
        for (const cfg::PendingTake& entry : record->pending_takes()) {
            if (entry.road() == static_cast<int32_t>(m_road) && entry.key() == key) {
                any = true;
                for (const auto& copy : entry.rewards()) {
                    AddSummed(rewards, copy.id(), copy.num());
                }
                break;
            }
        }
    }
    any = any || std::any_of(record->pending_takes().begin(), record->pending_takes().end(),
                             [&](const cfg::PendingTake& entry) { return Of(entry, m_road, cleared); });
    if (!any && !mark) {
        return rewards;
    }
    m_player.Claim(rewards, m_reason, [&] {
        Erase(*record, m_road, granted, cleared);
        if (mark) {
            mark();
        }
    });
    return rewards;
}

void TakeJournal::SettleWith(std::span<const int64_t> keys, const TakeRewards& rewards,
                             const std::function<void()>& mark) {
    cfg::PBKxPlayer* record = m_player.Data();
    if (record == nullptr) {
        return;
    }
    Land(keys);
    m_player.Claim(rewards, m_reason, [&] {
        Erase(*record, m_road, keys);
        if (mark) {
            mark();
        }
    });
}

TakeRewards TakeJournal::Resolve(const std::function<TakeState(int64_t key)>& state, const std::function<void()>& mark,
                                 const std::function<void(std::vector<int64_t> keys)>& sendAgain) {
    std::vector<int64_t> spent;
    std::vector<int64_t> open;
    std::vector<int64_t> again;
    size_t waiting = 0;
    for (int64_t key : Keys()) {
        if (InFlight(key)) {
            continue;
        }
        switch (state(key)) {
        case TakeState::Spent: spent.push_back(key); break;
        case TakeState::Open:
            switch (Doubt(key)) {
            case TakeDoubt::None:
                open.push_back(key);
                break;
            case TakeDoubt::MayArrive:
            case TakeDoubt::Out: // a stop left its request out
                again.push_back(key);
                break;
            case TakeDoubt::SentAgain:
                ++waiting;
                break;
            }
            break;
        case TakeState::Unknown: break;
        }
    }
    if (!again.empty() || waiting > 0) {
        log::Info("[TakeJournal] road {}: {} open takes whose request may still arrive kept ({} to send again)",
                  static_cast<int32_t>(m_road), again.size() + waiting, sendAgain ? again.size() : 0);
    }
    TakeRewards granted;
    if (!spent.empty() || !open.empty()) {
        log::Info("[TakeJournal] road {}: {} spent while away granted from the journal, {} still open dropped",
                  static_cast<int32_t>(m_road), spent.size(), open.size());
        granted = Settle(spent, open, spent.empty() ? std::function<void()>() : mark);
    }
    if (!again.empty() && sendAgain) {
        sendAgain(std::move(again));
    }
    return granted;
}

void TakeJournal::Release(std::span<const int64_t> keys) {
    // This process's own request answered: no longer out (kept in memory; the next save writes it, and a stop
    // before that leaves a take in doubt that a list settles all the same).
    std::vector<int64_t> answered;
    for (int64_t key : keys) {
        if (InFlight(key) && Doubt(key) == TakeDoubt::Out) {
            answered.push_back(key);
        }
    }
    Land(keys);
    SetDoubt(answered, [](TakeDoubt) { return TakeDoubt::None; });
    if (SetDoubt(keys, [](TakeDoubt doubt) { return doubt == TakeDoubt::None ? doubt : TakeDoubt::SentAgain; })) {
        m_player.Save(true);
    }
}

void TakeJournal::Land(std::span<const int64_t> keys) {
    auto& flying = m_player.TakesInFlight();
    std::erase_if(flying, [&](const std::pair<int32_t, int64_t>& take) {
        return take.first == static_cast<int32_t>(m_road) && std::find(keys.begin(), keys.end(), take.second) != keys.end();
    });
}

void TakeJournal::Unanswered(std::span<const int64_t> keys) {
    Land(keys);
    if (SetDoubt(keys, [](TakeDoubt) { return TakeDoubt::MayArrive; })) {
        log::Info("[TakeJournal] road {}: {} takes unanswered, kept until the server tells",
                  static_cast<int32_t>(m_road), keys.size());
        m_player.Save(true);
    }
}

void TakeJournal::SendingAgain(std::span<const int64_t> keys) {
    // A take a stop left out goes again as one in doubt: an answer without it keeps it for a list.
    SetDoubt(keys, [](TakeDoubt doubt) { return doubt == TakeDoubt::Out ? TakeDoubt::MayArrive : doubt; });
    for (int64_t key : keys) {
        if (Has(key) && !InFlight(key)) {
            m_player.TakesInFlight().emplace_back(static_cast<int32_t>(m_road), key);
        }
    }
}

bool TakeJournal::SetDoubt(std::span<const int64_t> keys, const std::function<TakeDoubt(TakeDoubt)>& change) {
    cfg::PBKxPlayer* record = m_player.Data();
    bool changed = false;
    if (record == nullptr) {
        return changed;
    }
    for (cfg::PendingTake& entry : *record->mutable_pending_takes()) {
        if (Of(entry, m_road, keys)) {
            const auto doubt = static_cast<int32_t>(change(static_cast<TakeDoubt>(entry.doubt())));
            changed = changed || doubt != entry.doubt();
            entry.set_doubt(doubt);
        }
    }
    return changed;
}

TakeDoubt TakeJournal::Doubt(int64_t key) const {
    const cfg::PBKxPlayer* record = static_cast<const PlayerData&>(m_player).Data();
    if (record != nullptr) {
        for (const cfg::PendingTake& entry : record->pending_takes()) {
            if (entry.road() == static_cast<int32_t>(m_road) && entry.key() == key) {
                switch (static_cast<TakeDoubt>(entry.doubt())) {
                case TakeDoubt::MayArrive:
                    return TakeDoubt::MayArrive;
                case TakeDoubt::SentAgain:
                    return TakeDoubt::SentAgain;
                case TakeDoubt::Out:
                    return TakeDoubt::Out;
                case TakeDoubt::None:
                    break;
                }
                return TakeDoubt::None;
            }
        }
    }
    return TakeDoubt::None;
}

bool TakeJournal::InFlight(int64_t key) const {
    const auto& flying = m_player.TakesInFlight();
    return std::find(flying.begin(), flying.end(), std::pair<int32_t, int64_t>(static_cast<int32_t>(m_road), key)) !=
           flying.end();
}

int64_t TakeJournal::NextSequence() {
    cfg::PBKxPlayer* record = m_player.Data();
    if (record == nullptr) {
        return 0;
    }
    record->set_take_sequence(record->take_sequence() + 1);
    return record->take_sequence();
}

std::string TakeJournal::Subject(int64_t key) const {
    const cfg::PBKxPlayer* record = static_cast<const PlayerData&>(m_player).Data();
    if (record != nullptr) {
        for (const cfg::PendingTake& entry : record->pending_takes()) {
            if (entry.road() == static_cast<int32_t>(m_road) && entry.key() == key) {
                return entry.subject();
            }
        }
    }
    return {};
}

bool TakeJournal::Has(int64_t key) const {
    const cfg::PBKxPlayer* record = static_cast<const PlayerData&>(m_player).Data();
    return record != nullptr && std::any_of(record->pending_takes().begin(), record->pending_takes().end(),
                                            [&](const cfg::PendingTake& entry) {
                                                return entry.road() == static_cast<int32_t>(m_road) &&
                                                       entry.key() == key;
                                            });
}

std::vector<int64_t> TakeJournal::Unique(std::span<const int64_t> keys, std::string_view what) {
    std::vector<int64_t> unique;
    unique.reserve(keys.size());
    std::unordered_set<int64_t> seen;
    for (int64_t key : keys) {
        if (seen.insert(key).second) {
            unique.push_back(key);
        }
    }
    if (unique.size() != keys.size()) {
        log::Warning("{} repeat {} of {} ids: each is taken once", what, keys.size() - unique.size(), keys.size());
    }
    return unique;
}

std::vector<int64_t> TakeJournal::Keys() const {
    std::vector<int64_t> keys;
    const cfg::PBKxPlayer* record = static_cast<const PlayerData&>(m_player).Data();
    if (record != nullptr) {
        for (const cfg::PendingTake& entry : record->pending_takes()) {
            if (entry.road() == static_cast<int32_t>(m_road)) {
                keys.push_back(entry.key());
            }
        }
    }
    return keys;
}

} // namespace orvel::player
