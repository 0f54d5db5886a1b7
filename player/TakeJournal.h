#pragma once
// The save's journal of takes the server spends (a mail's rewards, a guild gift, a contest result): a take is
// written into the save with a copy of its rewards before its request goes out; its reply grants the copy
// and clears the entry in one save. A take whose reply never came (a stop, a lost or doubled reply) is
// settled against the server's next list: one the server shows as spent is granted from its copy, once;
// one it still shows as open is dropped, and can be taken again. A take whose request is out (written and
// neither settled nor released in this process) is left alone by the lists: its reply decides. A take whose
// exchange broke after its request went out (a time-out, a cut connection) is in doubt: its request may still
// reach the server, so a list that shows it open neither grants nor drops it; it is sent again with the same
// keys and settled by that reply or by a list that shows it spent. A take in doubt sent again and answered
// with no take waits for a list that shows it spent or gone; an error never grants. A take is saved in doubt
// with its entry, before its request: one a stop left so (its request perhaps on its way) is in doubt at the
// next start; its reply, or an answer without it to its first request, clears the doubt in a save.
//
//   TakeJournal journal(player, TakeRoad::Mail, EItemReason::Mail);
//   journal.Write({{mailId, rewards}});             // one save, then the request
//   journal.Settle(confirmedIds, leftIds);          // the reply: one claim (grants, clears both lists)
//   journal.SettleWith(ids, fromReply);            // a reply that says what it grants (the live room's coins)
//   journal.Release(ids);                           // a refusal: the entries wait for the next list
//   journal.Unanswered(ids);                        // a time-out: the request may still arrive
//   journal.Resolve([&](int64_t id) { ... }, {},    // the next list: spent ones granted, open ones dropped,
//                   [&](std::vector<int64_t> ids) { ... });  // open ones in doubt sent again
//
// Main thread only; the player state outlives the object.

#include "player/ItemEnums.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvel::player {

class PlayerData;
struct TakeInFlight;

// The roads with journalled takes; stored numbers, never reorder.
enum class TakeRoad : int32_t {
    Mail = 1,
    GuildGiftPack = 2,
    GuildLifeHelp = 3,
    ReceivedLives = 4,
    // 5 is retired (never written): not to be reused.
    Contest = 6,
    Ladder = 7,
    InfiniteLevelReward = 8,
    LiveCollect = 9,
    LiveRob = 10,
    LuckyDraw = 11, // a draw by its id; its copy is empty: the reply says what it grants
    GuildBattleSettlement = 12,
    BattleRankReward = 13,
    ContestVoteReward = 14, // the drawn pick of a vote reward, by season and vote count
    ShareCodeGift = 15,     // a friend's code activated, by a hash of the code as typed
    ShareCodeStage = 16,    // a share-code stage's gift, by stage
};

// What the server's list says of a journalled take.
enum class TakeState { Spent, Open, Unknown };

// Whether a request of a journalled take may still reach the server; stored numbers, never reorder.
enum class TakeDoubt : int32_t {
    None = 0,      // answered, or never out: a list that shows it open drops it
    MayArrive = 1, // out and unanswered: a list that shows it open has it sent again
    SentAgain = 2, // sent again and answered with no take: kept until a list shows it spent or gone
    // 3 is read as MayArrive (older saves wrote it for a take whose request was out): not to be reused.
};

// The key older saves gave a take named by a text (FNV-1a, 64 bits); such a take is now keyed by
// TakeJournal::NextSequence with the text as its subject.
int64_t TextTakeKey(std::string_view text);

// A key made of two numbers (a result's rank ids).
constexpr int64_t TakeKey(uint32_t high, uint32_t low) {
    return static_cast<int64_t>((static_cast<uint64_t>(high) << 32) | low);
}

using TakeRewards = std::vector<std::pair<int32_t, int32_t>>;

struct TakeCopy {
    int64_t key = 0;
    TakeRewards rewards;
    // What the key does not name, kept with the entry where a road needs it to settle (a help's mate).
    std::string subject = {};
};

class TakeJournal {
public:
    TakeJournal(PlayerData& player, TakeRoad road, EItemReason reason)
        : m_player(player), m_road(road), m_reason(reason) {}

    // Journals the takes (a key already journalled gets the new copy) in one save and marks them in flight;
    // false without a loaded save (the request is then not to be sent).
    bool Write(std::span<const TakeCopy> takes);
    // The reply: grants the copies of `granted`, clears them and `cleared` (taken by nobody, or to be settled
    // otherwise) in one claim; `mark` joins that claim. A key without an entry grants nothing (its reply came
    // twice, or the list settled it); a key listed more than once is settled once. Returns what was granted,
    // summed per item in first-seen order.
    TakeRewards Settle(std::span<const int64_t> granted, std::span<const int64_t> cleared = {},
                       const std::function<void()>& mark = {});
    // The reply of a take whose server says what it grants: `rewards` (in place of the copies) granted, the
    // entries of `keys` cleared and `mark`, in one claim.
    void SettleWith(std::span<const int64_t> keys, const TakeRewards& rewards, const std::function<void()>& mark = {});
    // The exchange of `keys` was answered without settling them (a refusal, a reply that omits them) or was
    // never sent: no longer in flight. The entry of a first request is no longer in doubt; one in doubt before
    // it stays in doubt (an earlier request may still arrive) but is not sent again; the change is saved.
    void Release(std::span<const int64_t> keys);
    // The exchange of `keys` broke after its request went out (a time-out, a cut connection, an unreadable
    // reply): no longer in flight, and in doubt until a reply or a list settles them, in one save.
    void Unanswered(std::span<const int64_t> keys);
    // A take in doubt sent again: in flight until its exchange ends.
    void SendingAgain(std::span<const int64_t> keys);
    // The next list: every entry of the road the list shows as spent is granted, every open one dropped, in one
    // claim; unknown ones (a take in flight, a list that cannot tell) stay. An open one in doubt is neither
    // granted nor dropped: those whose request went unanswered are handed to `sendAgain` after the claim (a
    // road without it leaves them for a later list or take).
    // `mark` joins that claim when something was spent (the record's marks of a spent take).
    TakeRewards Resolve(const std::function<TakeState(int64_t key)>& state, const std::function<void()>& mark = {},
                        const std::function<void(std::vector<int64_t> keys)>& sendAgain = {});

    // `keys` with each key once, in first-seen order; a list that repeats keys logs one line naming `what`.
    static std::vector<int64_t> Unique(std::span<const int64_t> keys, std::string_view what);

    // A key never handed before (one counter for every road, kept in the save and saved with the next Write).
    int64_t NextSequence();
    // The subject an entry was written with ("" without one, or for an entry of an older save).
    std::string Subject(int64_t key) const;

    bool Has(int64_t key) const;
    bool InFlight(int64_t key) const;
    TakeDoubt Doubt(int64_t key) const;
    std::vector<int64_t> Keys() const;

private:
    // No longer in flight.
    void Land(std::span<const int64_t> keys);
    // The key's request out in this process; null when none is.
    const TakeInFlight* Flying(int64_t key) const;
    // Sets the doubt of the entries of `keys` that `change` maps to a new one; true when one changed.
    bool SetDoubt(std::span<const int64_t> keys, const std::function<TakeDoubt(TakeDoubt)>& change);

    PlayerData& m_player;
    TakeRoad m_road;
    EItemReason m_reason;
};

} // namespace orvel::player
