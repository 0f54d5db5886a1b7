/*
 * Carries one take from its written copy to its settlement. RunTake writes the journal entry first
 * and calls `send` only after that, so a request that goes out has an entry to settle. The failure
 * callback, the reply callback and the task's continuation all lead into one `finish`, and the
 * shared Exchange lets just the first of them through. `finish` settles, leaves in doubt or
 * releases the entry, then hands the result to `done`.
 */
#include "player/JournalledTake.h"

#include "platform/core/Log.h"
#include "player/PlayerData.h"

#include <memory>
#include <string>
#include <utility>

namespace orvel::player {

namespace log = platform::log;

bool RunTake(const std::function<PlayerData*()>& owner, TakeRoad road, EItemReason reason, const TakeCopy& copy,
             const SendTake& send, std::function<void(std::optional<TakeRewards> granted)> done) {
    PlayerData* player = owner ? owner() : nullptr;
    if (player == nullptr || !TakeJournal(*player, road, reason).Write({&copy, 1})) {
        return false;
    }
    enum class End { Refused, Failed, Unsent };
    struct Exchange {
        // True until `send` returns: a failure reported from inside the call counts as Unsent and
        // releases the entry, while the same callback later counts as Failed.
        bool sending = true;
        bool over = false;
    };
    const auto exchange = std::make_shared<Exchange>();
    // Copied out because `copy` is the caller's reference and the reply may come after it is gone.
    const int64_t key = copy.key;
    // The first end of the exchange settles it; later ones (a doubled reply, the task's end) find it over.
    const auto finish = [exchange, owner, road, reason, key,
                         done = std::move(done)](std::optional<End> end, const std::function<void()>& mark) {
        if (exchange->over) {
            return;
        }
        exchange->over = true;
        // Asked again, not kept from the start: the state at the end may be another one, or none.
        PlayerData* current = owner();
        std::optional<TakeRewards> granted;
        if (current != nullptr) {
            const int64_t keys[] = {key};
            TakeJournal journal(*current, road, reason);
            if (!end) {
                granted = journal.Settle(keys, {}, mark);
            } else if (*end == End::Failed) {
                journal.Unanswered(keys); // the request may still arrive
            } else {
                journal.Release(keys);
            }
        }
        if (done) {
            done(std::move(granted));
        }
    };
    const auto shared = std::make_shared<decltype(finish)>(std::move(finish));
    const platform::Task<bool> task = send(
        [exchange, shared, road](std::string_view error) {
            const bool unsent = exchange->sending;
            log::Warning("[TakeJournal] road {}: the take {}: {}", static_cast<int32_t>(road),
                         unsent ? "was not sent" : "failed", error);
            (*shared)(unsent ? End::Unsent : End::Failed, {});
        },
        [shared](bool accepted, const std::function<void()>& mark) {
            (*shared)(accepted ? std::nullopt : std::optional<End>(End::Refused), mark);
        });
    exchange->sending = false;
    // The request layer may end the exchange without answering either callback.
    task.ContinueWith([shared] { (*shared)(End::Unsent, {}); });
    return true;
}

} // namespace orvel::player
