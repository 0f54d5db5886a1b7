/*
 * Plays the flip-card board straight on the player's save: the class holds references to the
 * controller and the random source and keeps no copy of cards, floor or choices. Queries read the
 * save anew, so a change made by one call is seen by the next. A floor type goes from choosing
 * three treasures, through Start, to flips that pass CheckFlip, Draw and one recorded claim, until
 * NextFloor moves on. Settings and reward lists come from the controller, where the floor number
 * selects the normal or the rare list. Player data and a settings row must exist before a call
 * that reads them.
 */
#include "liveops/flip_card/FlipCardBoard.h"

#include "platform/core/Log.h"
#include "player/Grants.h"
#include "player/PlayerData.h"

#include <algorithm>

namespace orvel::liveops::flip_card {

namespace table = schema::config;
namespace record = schema::player;
namespace log = platform::log;

namespace {

constexpr int kCards = record::kFlipBoardCards;
// One number serves for the chosen treasures, the countdowns and the cards that preview the
// choice; a choice of another size counts as not made.
constexpr int kTargets = table::kFlipCardTreasures;

} // namespace

FlipCardBoard::FlipCardBoard(FlipCardController& controller, table::ITableRandom& random)
    : m_controller(controller), m_random(random) {}

// Hands out the live save by reference: a write takes effect in memory at once and is stored only
// by a later save call on the player.
cfg::PBKxPlayer& FlipCardBoard::Save() const {
    return *m_controller.Context().activity.player.Data();
}

const cfg::FlipCardOverallItem& FlipCardBoard::Settings() const {
    return *m_controller.Settings();
}

bool FlipCardBoard::IsRareFloor() const {
    return FloorType() == table::kFlipFloorRare;
}

int32_t FlipCardBoard::FloorType() const {
    return m_controller.CurrentFloorType();
}

int32_t FlipCardBoard::Floor() const {
    return Save().flipdata().flipcardfloor();
}

bool FlipCardBoard::IsStarted() const {
    return record::AreFlipFloorsStarted(Save(), IsRareFloor());
}

std::vector<int32_t> FlipCardBoard::SelectList() const {
    const auto& flip = Save().flipdata();
    // Normal and rare floors keep separate lists, because the saved numbers are positions in
    // different reward lists.
    const auto& list = IsRareFloor() ? flip.rareselectindexlist() : flip.normalselectindexlist();
    return {list.begin(), list.end()};
}

FlipCardStatus FlipCardBoard::StatusAt(int card) const {
    return record::FlipCardStatusAt(Save(), card);
}

const cfg::FlipCardRewardConfigItem* FlipCardBoard::TreasureAt(int card) const {
    const FlipCardStatus status = StatusAt(card);
    const auto& values = Save().flipdata().curfloorcardvalue();
    // The value is read as a reward position in these two states alone. A face-down card holds 0,
    // which would otherwise pass for the first treasure of the list. The size test covers a value
    // list that has not been filled yet.
    if ((status != FlipCardStatus::RewardTips && status != FlipCardStatus::FlipedReward) || card >= values.size()) {
        return nullptr;
    }
    const auto& rewards = m_controller.RewardItems(FloorType());
    const int32_t index = values.Get(card);
    // A saved position outside the list gives null: with 8 entries, 7 is the last one accepted.
    return index >= 0 && static_cast<size_t>(index) < rewards.size() ? rewards[static_cast<size_t>(index)] : nullptr;
}

std::vector<const cfg::FlipCardRewardConfigItem*> FlipCardBoard::FoundTreasures() const {
    std::vector<const cfg::FlipCardRewardConfigItem*> found;
    for (int card = 0; card < kCards; ++card) {
        if (StatusAt(card) == FlipCardStatus::FlipedReward) {
            // A found card whose position does not fit the list is left out, so the result can be
            // shorter than the number of FlipedReward cards.
            if (const auto* treasure = TreasureAt(card)) {
                found.push_back(treasure);
            }
        }
    }
    return found;
}

int FlipCardBoard::FlippedCards() const {
    int flipped = 0;
    for (int card = 0; card < kCards; ++card) {
        const FlipCardStatus status = StatusAt(card);
        flipped += status == FlipCardStatus::Fliped || status == FlipCardStatus::FlipedReward ? 1 : 0;
    }
    return flipped;
}

bool FlipCardBoard::FloorCleared() const {
    // The loop looks for face-down cards alone, so a board that has not started has to be ruled
    // out first.
    if (!IsStarted()) {
        return false;
    }
    for (int card = 0; card < kCards; ++card) {
        if (StatusAt(card) == FlipCardStatus::UnFlip) {
            return false;
        }
    }
    return true;
}

void FlipCardBoard::EnsureCountdowns() {
    auto& steps = *Save().mutable_flipdata()->mutable_curfloorflipsteps();
    // A list of another length is rebuilt as zeros, which the test below takes as not drawn yet.
    // One non-zero countdown keeps the list: 0, 0, 4 stays, 0, 0, 0 is drawn anew.
    if (steps.size() != kTargets) {
        steps.Clear();
        for (int i = 0; i < kTargets; ++i) {
            steps.Add(0);
        }
    }
    if (std::all_of(steps.begin(), steps.end(), [](int32_t step) { return step == 0; })) {
        DrawCountdowns();
    }
}

void FlipCardBoard::DrawCountdowns() {
    cfg::PBKxPlayer& save = Save();
    // Without a result the stored countdowns stay as they are and nothing is saved.
    const auto counts = table::DrawFlipFloorCounts(Settings(), save.flipdata().nextfloorflip1value(), m_random);
    if (!counts) {
        return;
    }
    record::SetFlipFloorCounts(save, *counts);
    m_controller.Context().activity.player.SaveAndUpload();
}

void FlipCardBoard::SetCard(int card, FlipCardStatus status, int32_t value) {
    auto& flip = *Save().mutable_flipdata();
    // A repeated field must already hold an index before it can be set, so both lists are filled
    // up to the board's size first; existing entries are kept. Saving is left to the caller, which
    // lets many cards go into one save.
    while (flip.curfloorcardstatus_size() < kCards) {
        flip.add_curfloorcardstatus(0);
    }
    while (flip.curfloorcardvalue_size() < kCards) {
        flip.add_curfloorcardvalue(0);
    }
    flip.set_curfloorcardstatus(card, static_cast<int32_t>(status));
    flip.set_curfloorcardvalue(card, value);
}

// Reads the choice back from the save, so it has to be stored there before this call.
void FlipCardBoard::ShowChosenOnFirstCards() {
    const std::vector<int32_t> chosen = SelectList();
    if (IsStarted() || static_cast<int>(chosen.size()) != kTargets) {
        return;
    }
    for (int card = 0; card < kTargets; ++card) {
        SetCard(card, FlipCardStatus::RewardTips, chosen[static_cast<size_t>(card)]);
    }
    m_controller.Context().activity.player.Save(false);
}

FlipRefusal FlipCardBoard::CheckFlip(int card) const {
    if (!IsStarted() || SelectList().size() != static_cast<size_t>(kTargets)) {
        return FlipRefusal::NotStarted;
    }
    const FlipCardStatus status = StatusAt(card);
    // A plain flipped card on a finished floor would match both this reason and NotFaceDown, so
    // Cleared has to be tested first to be reported.
    if (status == FlipCardStatus::Fliped && FloorCleared()) {
        return FlipRefusal::Cleared;
    }
    if (status != FlipCardStatus::UnFlip) {
        return FlipRefusal::NotFaceDown;
    }
    // Having exactly the cost is enough: at a cost of 2, 1 token is refused and 2 pass.
    if (m_controller.Tokens() < Settings().flipcost()) {
        return FlipRefusal::NoTokens;
    }
    return FlipRefusal::None;
}

FlipOutcome FlipCardBoard::Draw() {
    const cfg::PBKxPlayer& save = Save();
    if (record::NextFlipGivesTarget(save)) {
        const auto& rewards = m_controller.RewardItems(FloorType());
        const auto found = FoundTreasures();
        // The chosen treasures not found yet, compared by address, which works because both sides
        // come from the same reward list. With positions 2, 5 and 9 chosen and 5 found, 2 and 9
        // are left.
        std::vector<int32_t> left;
        for (const int32_t index : SelectList()) {
            if (index >= 0 && static_cast<size_t>(index) < rewards.size() &&
                std::find(found.begin(), found.end(), rewards[static_cast<size_t>(index)]) == found.end()) {
                left.push_back(index);
            }
        }
        if (!left.empty()) {
            // A single candidate takes no random number, so a seeded sequence moves on only when
            // there is a real choice.
            const int32_t pick = left.size() == 1 ? 0 : m_random.Range(0, static_cast<int32_t>(left.size()));
            return {.treasure = true, .rewardIndex = left[static_cast<size_t>(pick)]};
        }
        // A saved choice outside the reward list leaves nothing to give: the flip gives points.
        log::Warning("[FlipCard] a treasure was due on floor {} but no chosen treasure is left", Floor());
    }
    return {.points = table::DrawFlipPoints(Settings(), m_random)};
}

std::optional<FlipOutcome> FlipCardBoard::Flip(int card) {
    // The range is tested before CheckFlip, so no card off the board is looked up in the save.
    if (card < 0 || card >= kCards || CheckFlip(card) != FlipRefusal::None) {
        return std::nullopt;
    }
    const FlipOutcome outcome = Draw();
    player::PlayerData& player = m_controller.Context().activity.player;
    // Stays empty for a points flip. The claim runs all the same, since its callback records the
    // turn and takes the cost.
    std::vector<std::pair<int32_t, int32_t>> treasure;
    if (outcome.treasure) {
        const auto& rewards = m_controller.RewardItems(FloorType());
        if (const auto* found = static_cast<size_t>(outcome.rewardIndex) < rewards.size()
                                    ? rewards[static_cast<size_t>(outcome.rewardIndex)]
                                    : nullptr) {
            treasure.emplace_back(found->rewarditemid(), found->rewarditemnum());
            // The counters wait for the treasure's pop-up to fly the gain in.
            if (player::IPlayerPresentation* presentation = player.Services().presentation) {
                presentation->SetRewardAutoSync(false);
            }
        }
    }
    // The turn, its cost and a found treasure's items are one save: a treasure is never saved as found
    // without being the player's.
    player::Grants(player).Claim(treasure, player::EItemReason::FlipCard, [&] {
        record::RecordFlipTurn(Save(), card, outcome.treasure, outcome.rewardIndex, outcome.points);
        player::Grants(player).MinusProp(Settings().token(), Settings().flipcost(), player::EItemReason::FlipCard);
    });
    // Posted after the claim, so both counts are read from the save that already holds this flip.
    if (outcome.treasure) {
        m_controller.Post(analytics::EFlipCardReason::FlipCardOpenTreasure,
                          {FlippedCards(), static_cast<int32_t>(FoundTreasures().size())});
    }
    return outcome;
}

bool FlipCardBoard::ConfirmTargets(const std::array<int32_t, 3>& chosen) {
    const auto& rewards = m_controller.RewardItems(FloorType());
    for (size_t i = 0; i < chosen.size(); ++i) {
        // Looks for the value among the slots before it. For 4, 7, 4 the third slot finds 4 in
        // slot 0 and the choice is refused; for slot 0 the searched part is empty and nothing can
        // match.
        if (chosen[i] < 0 || static_cast<size_t>(chosen[i]) >= rewards.size() ||
            std::find(chosen.begin(), chosen.begin() + static_cast<std::ptrdiff_t>(i), chosen[i]) !=
                chosen.begin() + static_cast<std::ptrdiff_t>(i)) {
            return false;
        }
    }
    // Stored before the preview, which reads the choice from the save.
    record::SetFlipTargets(Save(), IsRareFloor(), chosen);
    ShowChosenOnFirstCards();
    m_controller.Context().activity.player.Save(false);
    m_controller.Post(analytics::EFlipCardReason::FlipCardChooseTreasure,
                      {Floor(), rewards[static_cast<size_t>(chosen[0])]->goodsid(),
                       rewards[static_cast<size_t>(chosen[1])]->goodsid(),
                       rewards[static_cast<size_t>(chosen[2])]->goodsid()});
    // A type that is already running is not started again: Start turns the cards face down and
    // would wipe the flips made so far.
    if (!IsStarted()) {
        Start();
    }
    return true;
}

bool FlipCardBoard::Start() {
    // The start is recorded first and a refusal leaves the cards untouched. On success the loop
    // also overwrites preview cards and their values.
    if (!record::StartFlipFloors(Save(), IsRareFloor())) {
        return false;
    }
    for (int card = 0; card < kCards; ++card) {
        SetCard(card, FlipCardStatus::UnFlip, 0);
    }
    m_controller.Context().activity.player.Save(false);
    return true;
}

// ConfirmTargets does not ask this itself; the caller does so before offering a change.
bool FlipCardBoard::CanChangeTargets() const {
    return FoundTreasures().empty();
}

bool FlipCardBoard::NextFloor() {
    // Both counts are taken before the step, because the new floor has its own cards and its
    // number may select the other reward list.
    const int32_t found = static_cast<int32_t>(FoundTreasures().size());
    const int32_t flipped = FlippedCards();
    record::NextFlipFloor(Save());
    m_controller.Post(analytics::EFlipCardReason::FlipCardNextFloor, {found, flipped});
    DrawCountdowns();
    // DrawCountdowns saves only when it drew something; this save stores the step to the new floor
    // in either case.
    m_controller.Context().activity.player.SaveAndUpload();
    // With a treasurefloor of 5, the step from 4 to 5 returns true and the step from 5 to 6
    // returns false.
    return Floor() == Settings().treasurefloor();
}

} // namespace orvel::liveops::flip_card
