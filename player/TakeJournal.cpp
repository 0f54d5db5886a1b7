/*
 * Keeps a list of takes in the save record (`pending_takes`) and, beside it on the player, a list
 * of those whose request is out (`TakesInFlight`). Write fills both and saves before the caller
 * sends. Settle and SettleWith end a take through a claim that also erases its entry, while
 * Release and Unanswered only end the exchange and adjust the stored doubt. Resolve sorts what is
 * left by the server's list and passes it to Settle or back to the caller for sending. Both lists
 * live outside the journal object, so two journals of one road on the same player see the same
 * takes.
 */
#include "player/TakeJournal.h"

#include "platform/core/Fnv1a.h"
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

// Adds to the item's pair or appends a new one, so the order of first appearance survives: (7,2),
// (9,1), (7,3) becomes (7,5), (9,1).
void AddSummed(TakeRewards& sums, int32_t id, int32_t num) {
    const auto it = std::find_if(sums.begin(), sums.end(), [id](const auto& sum) { return sum.first == id; });
    if (it == sums.end()) {
        sums.emplace_back(id, num);
    } else {
        it->second += num;
    }
}

// Road and key must both match, because two roads may use the same number as a key. An empty key
// list matches nothing.
bool Of(const cfg::PendingTake& entry, TakeRoad road, std::span<const int64_t> keys) {
    return entry.road() == static_cast<int32_t>(road) && std::find(keys.begin(), keys.end(), entry.key()) != keys.end();
}

// A stored doubt; 3 (older saves' take whose request was out) and unknown numbers read as in doubt.
TakeDoubt ReadDoubt(int32_t stored) {
    // The enum is based on int32_t, so casting any stored number is defined. A 3 matches no case
    // and reaches the return below the switch.
    switch (static_cast<TakeDoubt>(stored)) {
    case TakeDoubt::None:
        return TakeDoubt::None;
    case TakeDoubt::SentAgain:
        return TakeDoubt::SentAgain;
    case TakeDoubt::MayArrive:
        break;
    }
    return TakeDoubt::MayArrive;
}

// Removes the entries named by either list in one pass and leaves other roads alone. It changes
// the record in memory only; both callers run it inside a claim.
void Erase(cfg::PBKxPlayer& record, TakeRoad road, std::span<const int64_t> a, std::span<const int64_t> b = {}) {
    Entries& entries = *record.mutable_pending_takes();
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](const cfg::PendingTake& entry) { return Of(entry, road, a) || Of(entry, road, b); }),
                  entries.end());
}

} // namespace

// A hash with its top bit set becomes a negative key; the bits are kept, so equal texts still give
// equal keys.
int64_t TextTakeKey(std::string_view text) {
    return static_cast<int64_t>(platform::Fnv1a(text));
}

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
        // Searching before adding keeps one entry per road and key, which Settle relies on when it
        // stops at the first match. A key repeated within `takes` finds the entry its earlier copy
        // added, and the last copy wins. The search is done afresh for each take because Add may
        // invalidate the iterators.
        auto it = std::find_if(entries.begin(), entries.end(), [&](const cfg::PendingTake& entry) {
            return entry.road() == static_cast<int32_t>(m_road) && entry.key() == take.key;
        });
        const bool journalled = it != entries.end();
        cfg::PendingTake& entry = journalled ? *it : *entries.Add();
        // In doubt from before its request goes out (a stop leaves it so); its exchange's end settles it.
        TakeDoubt doubt = journalled ? ReadDoubt(entry.doubt()) : TakeDoubt::None;
        // `first` records the doubt as it was before this write, so this has to run before the
        // doubt is raised below. A new entry gets first = true and is stored as 1; an entry stored
        // as 2 gets first = false and stays 2. A key already in flight keeps its earlier mark.
        if (!InFlight(take.key)) {
            m_player.TakesInFlight().push_back(
                {.road = static_cast<int32_t>(m_road), .key = take.key, .first = doubt == TakeDoubt::None});
        }
        if (doubt == TakeDoubt::None) {
            doubt = TakeDoubt::MayArrive;
        }
        // Clearing drops the old reward copy; without it add_rewards would append and the take
        // would grant both copies. The old doubt has been read by now.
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
    platform::KillPoint("take.journalling");
    // The save comes before the return because the caller sends on true. In the other order a stop
    // could leave a take spent on the server with no copy here to grant from.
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
    // The marks go first, even for keys without an entry, so that the early return below leaves
    // none behind. Resolve would skip a key whose mark stayed.
    Land(granted);
    Land(cleared);
    // Without this a repeated key would add its copy again: keys 5, 5 with the copy (7,2) would
    // grant (7,4).
    const std::vector<int64_t> grants = Unique(granted, "[TakeJournal] the settled keys");
    bool any = false;
    for (int64_t key : grants) {
        for (const cfg::PendingTake& entry : record->pending_takes()) {
            if (entry.road() == static_cast<int32_t>(m_road) && entry.key() == key) {
                // Set even when the copy is empty, since the entry still has to be erased by the
                // claim.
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
    // A `mark` forces the claim even when no entry matched; without one, a repeated reply ends
    // here.
    if (!any && !mark) {
        return rewards;
    }
    // The rewards were copied out above, so erasing the entries inside the claim does not lose
    // them. A key in both lists is granted and erased once.
    m_player.Claim(rewards, m_reason, [&] {
        Erase(*record, m_road, granted, cleared);
        if (mark) {
            mark();
        }
    });
    return rewards;
}

// The entries are not looked up: `rewards` is claimed as given, even when no key has an entry.
// Call it once per reply.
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

// Doubt matters only for takes the list shows as open. With 11 spent, and 12, 13 and 14 open with
// doubt None, MayArrive and SentAgain, 11 is granted, 12 is erased without a grant, 13 goes to
// `sendAgain` and 14 stays.
TakeRewards TakeJournal::Resolve(const std::function<TakeState(int64_t key)>& state, const std::function<void()>& mark,
                                 const std::function<void(std::vector<int64_t> keys)>& sendAgain) {
    std::vector<int64_t> spent;
    std::vector<int64_t> open;
    std::vector<int64_t> again;
    size_t waiting = 0;
    // Keys returns a copy, so the walk does not depend on the entries. A take in flight is skipped
    // before `state` is asked about it.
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
        // The open keys go in as `cleared`, which erases them without a grant. `mark` is withheld
        // when nothing was spent, because Settle would run it in the claim that drops the open
        // ones.
        granted = Settle(spent, open, spent.empty() ? std::function<void()>() : mark);
    }
    // Runs last, with these entries still journalled and not in flight, so the callback can pass
    // the keys to SendingAgain.
    if (!again.empty() && sendAgain) {
        sendAgain(std::move(again));
    }
    return granted;
}

void TakeJournal::Release(std::span<const int64_t> keys) {
    // A first request answered: no request of the take is left out. One in doubt before it may still arrive.
    std::vector<int64_t> answered;
    std::vector<int64_t> doubted;
    for (int64_t key : keys) {
        // Must be read before Land, which removes the mark that holds `first`. A key with no mark
        // counts as doubted.
        const TakeInFlight* flying = Flying(key);
        (flying != nullptr && flying->first ? answered : doubted).push_back(key);
    }
    Land(keys);
    bool changed = SetDoubt(answered, [](TakeDoubt) { return TakeDoubt::None; });
    // SetDoubt stands left of the || so that it runs even when `changed` is already true; the
    // other way round it would be skipped. A doubt of None stays None, so releasing an answered
    // take twice does not put it in doubt.
    changed =
        SetDoubt(doubted, [](TakeDoubt doubt) { return doubt == TakeDoubt::None ? doubt : TakeDoubt::SentAgain; }) ||
        changed;
    if (changed) {
        m_player.Save(true);
    }
}

// Touches only the in-flight list, never the entries, and ignores keys that have no mark.
void TakeJournal::Land(std::span<const int64_t> keys) {
    std::erase_if(m_player.TakesInFlight(), [&](const TakeInFlight& take) {
        return take.road == static_cast<int32_t>(m_road) && std::find(keys.begin(), keys.end(), take.key) != keys.end();
    });
}

void TakeJournal::Unanswered(std::span<const int64_t> keys) {
    Land(keys);
    if (std::any_of(keys.begin(), keys.end(), [&](int64_t key) { return Has(key); })) {
        log::Info("[TakeJournal] road {}: {} takes unanswered, kept until the server tells",
                  static_cast<int32_t>(m_road), keys.size());
    }
    // A first request's entry is in doubt on disk since its write.
    if (SetDoubt(keys, [](TakeDoubt) { return TakeDoubt::MayArrive; })) {
        // Reached only when a stored number changed: a 2 going back to 1 is saved, a 1 that stays
        // 1 is not.
        m_player.Save(true);
    }
}

void TakeJournal::SendingAgain(std::span<const int64_t> keys) {
    // Never a first request: an answer without it keeps it for a list.
    for (int64_t key : keys) {
        // A key whose entry is gone is not marked, and a repeated key is marked once. With first =
        // false, a later Release moves the take to SentAgain instead of clearing its doubt.
        if (Has(key) && !InFlight(key)) {
            m_player.TakesInFlight().push_back({.road = static_cast<int32_t>(m_road), .key = key, .first = false});
        }
    }
}

// Changes the record in memory and leaves saving to the caller, so Release can make two changes
// with one save.
bool TakeJournal::SetDoubt(std::span<const int64_t> keys, const std::function<TakeDoubt(TakeDoubt)>& change) {
    cfg::PBKxPlayer* record = m_player.Data();
    bool changed = false;
    if (record == nullptr) {
        return changed;
    }
    for (cfg::PendingTake& entry : *record->mutable_pending_takes()) {
        if (Of(entry, m_road, keys)) {
            const auto doubt = static_cast<int32_t>(change(ReadDoubt(entry.doubt())));
            // Compares with the raw stored number, so an old 3 mapped to MayArrive counts as a
            // change and is rewritten as 1.
            changed = changed || doubt != entry.doubt();
            entry.set_doubt(doubt);
        }
    }
    return changed;
}

// None is also the answer for a key without an entry; Has tells the two apart.
TakeDoubt TakeJournal::Doubt(int64_t key) const {
    const cfg::PBKxPlayer* record = static_cast<const PlayerData&>(m_player).Data();
    if (record != nullptr) {
        for (const cfg::PendingTake& entry : record->pending_takes()) {
            if (entry.road() == static_cast<int32_t>(m_road) && entry.key() == key) {
                return ReadDoubt(entry.doubt());
            }
        }
    }
    return TakeDoubt::None;
}

bool TakeJournal::InFlight(int64_t key) const {
    return Flying(key) != nullptr;
}

// The pointer leads into the player's list, so it must not be used after a mark is added or
// removed.
const TakeInFlight* TakeJournal::Flying(int64_t key) const {
    const auto& flying = m_player.TakesInFlight();
    const auto it = std::find_if(flying.begin(), flying.end(), [&](const TakeInFlight& take) {
        return take.road == static_cast<int32_t>(m_road) && take.key == key;
    });
    return it != flying.end() ? &*it : nullptr;
}

int64_t TakeJournal::NextSequence() {
    cfg::PBKxPlayer* record = m_player.Data();
    if (record == nullptr) {
        return 0;
    }
    // A counter at 4 becomes 5 and hands out 5. The 0 above means that no save is loaded.
    record->set_take_sequence(record->take_sequence() + 1);
    return record->take_sequence();
}

// Returns a copy that outlives the entry. Read it before settling the take, because the claim
// erases the entry and the subject with it.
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

// Keys 5, 9, 5, 5 give 5, 9, and the log line reports 2 of 4 as repeats.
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
