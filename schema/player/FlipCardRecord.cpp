/*
 * Carries one flip-card run from its reset, through choosing targets and starting the floors, to
 * the turns and the move to the next floor. The number of target cards on the board is the shared
 * key: it tells how many targets were found and is also the index of the counter for the next one.
 * The caller asks NextFlipGivesTarget before a turn and passes the outcome to RecordFlipTurn,
 * which updates board and counter together. NextFlipFloor leaves the old counters in place, so
 * SetFlipFloorCounts must store new ones before the next turn.
 */
#include "schema/player/FlipCardRecord.h"

#include "schema/player/RecordValues.h"

namespace orvel::schema::player {

namespace {

constexpr int kTargets = config::kFlipCardTreasures;

void BlankBoard(cfg::PBKxPlayer::FlipCardData& flip) {
    // Adding appends, so without the clear a second call would leave 50 entries. The two lists run
    // in parallel: the same index in both is the same card.
    flip.clear_curfloorcardstatus();
    flip.clear_curfloorcardvalue();
    for (int i = 0; i < kFlipBoardCards; ++i) {
        flip.add_curfloorcardstatus(0);
        flip.add_curfloorcardvalue(0);
    }
}

// Setting an element of a repeated field needs that element to exist, so short lists are filled
// with zeros first. Longer lists are left as they are.
void PadTo(google::protobuf::RepeatedField<int32_t>& list, int size) {
    while (list.size() < size) {
        list.Add(0);
    }
}

} // namespace

bool InitFlipCardData(cfg::PBKxPlayer& player) {
    if (player.has_flipdata()) {
        return false;
    }
    player.mutable_flipdata();
    return true;
}

bool ResetFlipCardRun(cfg::PBKxPlayer& player, int64_t runStartUnix, int32_t pointStartNum, DateTime now) {
    // Without a record nothing is reset, so InitFlipCardData has to run first. The stored start
    // makes later calls for the same run return false and keep its progress.
    if (!player.has_flipdata() || player.flipdata().activitystime() >= runStartUnix) {
        return false;
    }
    auto& flip = *player.mutable_flipdata();
    flip.set_scores(pointStartNum);
    flip.mutable_exchangedtimes()->clear();
    flip.set_reddot(0);
    flip.set_flipcardfloor(1);
    flip.set_isnormalfloorstart(false);
    flip.set_israrefloorstart(false);
    flip.clear_normalselectindexlist();
    flip.clear_rareselectindexlist();
    BlankBoard(flip);
    flip.clear_curfloorflipsteps();
    for (int i = 0; i < kTargets; ++i) {
        flip.add_curfloorflipsteps(0);
    }
    // The pop-up time is set a full day back because IsFlipCardEntryDue needs a stored time on
    // another UTC date; leaving it unset would keep the pop-up off.
    flip.set_activitystime(runStartUnix);
    *flip.mutable_lastflipcardtime() = ToTimestamp(AsUtc(now) - TimeSpan(1, 0, 0, 0));
    return true;
}

bool SetFlipTargets(cfg::PBKxPlayer& player, bool rareFloors, std::span<const int32_t> rewardIndices) {
    if (static_cast<int>(rewardIndices.size()) != kTargets) {
        return false;
    }
    auto& flip = *player.mutable_flipdata();
    auto& list = rareFloors ? *flip.mutable_rareselectindexlist() : *flip.mutable_normalselectindexlist();
    // A second choice replaces the first. Appending would give six entries, and StartFlipFloors
    // accepts exactly three.
    list.Clear();
    for (int32_t index : rewardIndices) {
        list.Add(index);
    }
    return true;
}

bool StartFlipFloors(cfg::PBKxPlayer& player, bool rareFloors) {
    const auto& flip = player.flipdata();
    const int chosen = rareFloors ? flip.rareselectindexlist_size() : flip.normalselectindexlist_size();
    if (chosen != kTargets) {
        return false;
    }
    auto& data = *player.mutable_flipdata();
    if (rareFloors) {
        data.set_israrefloorstart(true);
    } else {
        data.set_isnormalfloorstart(true);
    }
    // Fills up a short status list so that the loop covers the whole board. Card values and
    // counters are not touched here.
    PadTo(*data.mutable_curfloorcardstatus(), kFlipBoardCards);
    for (int32_t& status : *data.mutable_curfloorcardstatus()) {
        status = static_cast<int32_t>(FlipCardStatus::UnFlip);
    }
    return true;
}

bool AreFlipFloorsStarted(const cfg::PBKxPlayer& player, bool rareFloors) {
    return rareFloors ? player.flipdata().israrefloorstart() : player.flipdata().isnormalfloorstart();
}

int CountFlipTargetsFound(const cfg::PBKxPlayer& player) {
    int found = 0;
    for (int32_t status : player.flipdata().curfloorcardstatus()) {
        found += status == static_cast<int32_t>(FlipCardStatus::FlipedReward) ? 1 : 0;
    }
    return found;
}

bool NextFlipGivesTarget(const cfg::PBKxPlayer& player) {
    const int found = CountFlipTargetsFound(player);
    if (found >= kTargets) {
        return false;
    }
    const auto& steps = player.flipdata().curfloorflipsteps();
    // The count found so far picks the counter: with one target found and counters 1, 4, 6, the 4
    // is read.
    const int32_t counter = found < steps.size() ? steps.Get(found) : 0;
    return config::FlipUncoversTreasure(counter);
}

bool RecordFlipTurn(cfg::PBKxPlayer& player, int cardIndex, bool target, int32_t rewardIndex, int32_t points) {
    if (cardIndex < 0 || cardIndex >= kFlipBoardCards) {
        return false;
    }
    // Counted before the card's status is written. Counted afterwards, a turn that uncovers a
    // target would already include it and lower the counter of the following target instead.
    const int found = CountFlipTargetsFound(player);
    auto& flip = *player.mutable_flipdata();
    flip.set_scores(AddSaturated(flip.scores(), points));
    PadTo(*flip.mutable_curfloorcardstatus(), cardIndex + 1);
    PadTo(*flip.mutable_curfloorcardvalue(), cardIndex + 1);
    flip.set_curfloorcardstatus(cardIndex,
                                static_cast<int32_t>(target ? FlipCardStatus::FlipedReward : FlipCardStatus::Fliped));
    flip.set_curfloorcardvalue(cardIndex, target ? rewardIndex : 0);
    if (found < kTargets) {
        PadTo(*flip.mutable_curfloorflipsteps(), kTargets);
        // Every turn lowers the current counter by one, so a counter of 3 puts the target on the
        // third turn: 3 and 2 give a miss, 1 gives the target. After that the next counter is
        // used. With all targets found no counter is left to lower.
        flip.set_curfloorflipsteps(found, AddSaturated(flip.curfloorflipsteps(found), -1));
    }
    return true;
}

FlipCardStatus FlipCardStatusAt(const cfg::PBKxPlayer& player, int cardIndex) {
    const auto& statuses = player.flipdata().curfloorcardstatus();
    if (cardIndex < 0 || cardIndex >= statuses.size()) {
        // A card beyond the stored list counts as face down, which matches the zero that PadTo
        // would write for it.
        return FlipCardStatus::UnFlip;
    }
    return static_cast<FlipCardStatus>(statuses.Get(cardIndex));
}

void SetFlipFloorCounts(cfg::PBKxPlayer& player, const config::FlipFloorCounts& counts) {
    auto& flip = *player.mutable_flipdata();
    flip.clear_curfloorflipsteps();
    // The order matters: position 0 is read while no target is found, position 1 after the first
    // and position 2 after the second.
    flip.add_curfloorflipsteps(counts.first);
    flip.add_curfloorflipsteps(counts.second);
    flip.add_curfloorflipsteps(counts.third);
    flip.set_nextfloorflip1value(counts.carried);
}

void NextFlipFloor(cfg::PBKxPlayer& player) {
    auto& flip = *player.mutable_flipdata();
    flip.set_flipcardfloor(AddSaturated(flip.flipcardfloor(), 1));
    // The chosen targets and the started flags survive, so the new floor can be played without
    // choosing again.
    BlankBoard(flip);
}

FlipExchangeResult FlipExchange(cfg::PBKxPlayer& player, const cfg::FlipCardPointChangeItem& offer) {
    const int32_t made = FlipExchangesMade(player, offer.exchangegoodsid());
    // Both refusals come before points or counts change, so a failed exchange costs nothing. When
    // the offer is used up and the points are short too, NoneLeft is the answer.
    if (config::FlipExchangesLeft(offer, made) < 1) {
        return FlipExchangeResult::NoneLeft;
    }
    auto& flip = *player.mutable_flipdata();
    if (flip.scores() < offer.costpoint()) {
        return FlipExchangeResult::NoPoints;
    }
    flip.set_scores(SubtractFloorZero(flip.scores(), offer.costpoint()));
    // The map's operator[] inserts 0 for an id not seen before, so the first exchange stores 1.
    // The running total is what FlipExchangesLeft is asked with next time.
    int32_t& count = (*flip.mutable_exchangedtimes())[offer.exchangegoodsid()];
    count = AddSaturated(count, 1);
    return FlipExchangeResult::Done;
}

int32_t FlipExchangesMade(const cfg::PBKxPlayer& player, int32_t exchangeGoodsId) {
    const auto& made = player.flipdata().exchangedtimes();
    const auto it = made.find(exchangeGoodsId);
    return it == made.end() ? 0 : it->second;
}

bool RefreshFlipRedDot(cfg::PBKxPlayer& player, bool runningUnlocked, bool rewardPhaseUnlocked) {
    auto& flip = *player.mutable_flipdata();
    bool on = false;
    if (runningUnlocked && flip.reddot() == 0) {
        on = true;
    }
    if (rewardPhaseUnlocked) {
        if (flip.reddot() != 2 && flip.reddot() != 3) {
            flip.set_reddot(2);
        }
        // Overrides the running-phase result when both flags are set. A mark of 1 left from the
        // running phase turns into 2 and shows the reminder again; once dismissed to 3, it stays
        // off on later refreshes.
        on = flip.reddot() == 2;
    }
    return on;
}

void DismissFlipRedDot(cfg::PBKxPlayer& player) {
    auto& flip = *player.mutable_flipdata();
    if (flip.reddot() == 0) {
        flip.set_reddot(1);
    } else if (flip.reddot() == 2) {
        flip.set_reddot(3);
    }
}

bool IsFlipCardEntryDue(const cfg::PBKxPlayer& player, DateTime now) {
    // A record fresh from InitFlipCardData has no time stored and is not due; ResetFlipCardRun
    // supplies the first one.
    return player.flipdata().has_lastflipcardtime() &&
           !IsSameUtcDate(FromTimestamp(player.flipdata().lastflipcardtime()), now);
}

void MarkFlipCardEntryShown(cfg::PBKxPlayer& player, DateTime now) {
    *player.mutable_flipdata()->mutable_lastflipcardtime() = ToTimestamp(now);
}

} // namespace orvel::schema::player
