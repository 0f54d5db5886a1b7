#pragma once
// The guild mates' life gifts in the save's take journal: a gift is worth 12 lives (the life item), written
// into the journal before its take is sent and granted from there with the reply. The server's list of gifts
// settles what a stop or a lost reply left: a journalled gift the list no longer holds was taken, and is
// granted once; one it still holds is dropped (it can be taken again). Gifts whose take is in flight wait for
// their reply. Main thread only.
//
//   const auto taking = LifeGifts::Begin(player, ids);   // journalled, marked in flight
//   ... the reply: LifeGifts::Finish(player, ids, counted) ...
//   LifeGifts::Settle(player, listedIds);                // whenever the list arrives

#include "player/TakeJournal.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orvel::player {
class PlayerData;
}

namespace orvel::ui::level {

class LifeGifts {
public:
    static constexpr int32_t kLivesPerGift = 12;
    static constexpr int32_t kLifeItem = static_cast<int32_t>(player::EItemId::Life);

    // Journals the gifts' lives (one save) and marks them in flight; false when nothing could be written.
    static bool Begin(player::PlayerData& player, std::span<const int64_t> ids);
    // The accepted reply: the lives of `counted` gifts are granted and all of `ids` leave the journal, in one
    // save; returns the lives granted. A refusal, a failure (`counted` empty) or a count of 0 (perhaps the
    // answer of a request the server saw twice) keeps them for the next list.
    static int32_t Finish(player::PlayerData& player, std::span<const int64_t> ids, std::optional<int32_t> counted);
    // The take failed after it was sent: the gifts stay journalled until the server's list tells.
    static void Unanswered(player::PlayerData& player, std::span<const int64_t> ids);
    // The server's list of gifts (decimal ids).
    static void Settle(player::PlayerData& player, std::span<const std::string> listedIds);

private:
    static player::TakeJournal Journal(player::PlayerData& player);
};

} // namespace orvel::ui::level
