/*
 * Turns gift ids into calls on a take journal that is rebuilt from the player for each operation,
 * so nothing is held here between calls. Begin writes the entries, Finish or Unanswered handles
 * the outcome of the take, and Settle judges entries against a newly arrived list.
 */
#include "ui/level/lives/LifeGifts.h"

#include "platform/core/Log.h"
#include "player/PlayerData.h"

#include <algorithm>
#include <charconv>

namespace orvel::ui::level {

player::TakeJournal LifeGifts::Journal(player::PlayerData& player) {
    return player::TakeJournal(player, player::TakeRoad::ReceivedLives, player::EItemReason::UnLimitItem);
}

bool LifeGifts::Begin(player::PlayerData& player, std::span<const int64_t> ids) {
    std::vector<player::TakeCopy> copies;
    for (int64_t id : ids) {
        copies.push_back({id, {{kLifeItem, kLivesPerGift}}});
    }
    return Journal(player).Write(copies);
}

int32_t LifeGifts::Finish(player::PlayerData& player, std::span<const int64_t> ids, std::optional<int32_t> counted) {
    if (!counted || *counted <= 0) {
        // Nothing counted may be the answer of a request the server saw twice: the next list tells.
        Journal(player).Release(ids);
        return 0;
    }
    // The smaller number bounds the grant. With 3 ids, a count of 5 grants 3, while a count of 2
    // grants the first 2 and passes the third id in the second span.
    const size_t granted = std::min(ids.size(), static_cast<size_t>(std::max(0, *counted)));
    if (static_cast<int32_t>(granted) != *counted) {
        platform::log::Warning("[Lives] the server counted {} gifts of {} sent: {} granted", *counted, ids.size(),
                               granted);
    }
    const player::TakeRewards lives = Journal(player).Settle(ids.first(granted), ids.subspan(granted));
    // Begin writes a single item kind per gift, so the first pair holds the lives.
    return lives.empty() ? 0 : lives.front().second;
}

void LifeGifts::Unanswered(player::PlayerData& player, std::span<const int64_t> ids) {
    Journal(player).Unanswered(ids);
}

void LifeGifts::Settle(player::PlayerData& player, std::span<const std::string> listedIds) {
    std::vector<int64_t> listed;
    for (const std::string& text : listedIds) {
        int64_t id = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
        // The whole text must be one number: "12a" stops early and is left out, as are empty text
        // and a value too large for int64_t.
        if (error == std::errc() && end == text.data() + text.size()) {
            listed.push_back(id);
        }
    }
    Journal(player).Resolve([&](int64_t id) {
        return std::find(listed.begin(), listed.end(), id) != listed.end() ? player::TakeState::Open
                                                                           : player::TakeState::Spent;
    });
}

} // namespace orvel::ui::level
