/*
 * Each of the three tracks moves through the same steps on the player record: a refresh or login
 * count opens it, points or days raise the progress, a test compares progress and claim bit, and a
 * take sets the bit. The refresh functions store the start of the run they reset for, so repeated
 * calls within one run keep the progress. They have to come before points are added, or the points
 * land in the previous run's total. The take functions do not compare progress with the threshold,
 * so the matching claimable test belongs before them.
 */
#include "schema/player/ClaimBitRecords.h"

#include "schema/config/PinataTables.h"
#include "schema/player/RecordValues.h"

namespace orvel::schema::player {

bool IsRunInProgress(int64_t startUnix, int64_t endUnix, DateTime serverNow) {
    const int64_t now = ToUnixSeconds(serverNow);
    // Both ends are excluded: a run from 100 to 200 is in progress at 101 and 199 but not at 100
    // or 200. A run whose end is not after its start is never in progress.
    return startUnix < now && now < endUnix;
}

int32_t SevenDayOfRow(int32_t rowId) {
    const int32_t day = rowId % 7;
    // Row 6 gives day 6, row 7 has remainder 0 and gives day 7, and row 8 begins the next week at
    // day 1. Ids are expected to be positive, because a negative id keeps its negative remainder.
    return day == 0 ? 7 : day;
}

bool CanTakeSevenDayReward(const cfg::PBKxPlayer& player, int32_t day) {
    const auto& days = player.sevendaysdata();
    return days.loginday() >= day && !CheckBitValAt(days.takenflag(), day);
}

// Sets the bit without testing the login days or an earlier claim and reports nothing back, so ask
// CanTakeSevenDayReward before granting anything.
void TakeSevenDayReward(cfg::PBKxPlayer& player, int32_t day) {
    auto& days = *player.mutable_sevendaysdata();
    days.set_takenflag(SetBitValAt(days.takenflag(), day, 1));
}

int CountUntakenSevenDays(const cfg::PBKxPlayer& player, std::span<const int32_t> rowDays) {
    int count = 0;
    for (int32_t day : rowDays) {
        count += CanTakeSevenDayReward(player, day) ? 1 : 0;
    }
    return count;
}

bool HasUnclaimedSevenDay(const cfg::PBKxPlayer& player, std::span<const int32_t> rowDays) {
    for (int32_t day : rowDays) {
        // Login days are left out on purpose of the test: with days 1 and 2 taken, loginDay at 2
        // and a row for day 3, this returns true while CountUntakenSevenDays returns 0. Without
        // rows the result is false.
        if (!CheckBitValAt(player.sevendaysdata().takenflag(), day)) {
            return true;
        }
    }
    return false;
}

bool CountSevenDayLogin(cfg::PBKxPlayer& player, DateTime now) {
    if (player.has_lastlogintime()) {
        const DateTime last = FromTimestamp(player.lastlogintime());
        // Both tests are needed. The date test alone would count a clock set back to an earlier
        // date; the time test alone would count a second login on the same date. A login at 23:59
        // followed by one at 00:01 UTC counts as two days.
        if (!(AsUtc(now) > last) || IsSameUtcDate(last, now)) {
            return false;
        }
    }
    *player.mutable_lastlogintime() = ToTimestamp(now);
    auto& days = *player.mutable_sevendaysdata();
    // Goes up by one however many dates were skipped, so a gap neither resets the count nor adds
    // the missed days.
    days.set_loginday(AddSaturated(days.loginday(), 1));
    return true;
}

bool RefreshPinataRun(cfg::PBKxPlayer& player, int64_t runStartUnix, int64_t runEndUnix, DateTime serverNow,
                      DateTime deviceNow) {
    // Tested before the record is touched, so a call outside the window does not create an empty
    // record.
    if (!IsRunInProgress(runStartUnix, runEndUnix, serverNow)) {
        return false;
    }
    auto& pinata = *player.mutable_pinatadata();
    // The field holds the start of the run last reset for, not the moment of the reset. With 1000
    // stored, a run starting at 1000 keeps its progress and one starting at 2000 resets it. An
    // absent record reads 0, so a first run with a positive start resets too.
    if (pinata.lastrefreshtime() >= runStartUnix) {
        return false;
    }
    pinata.set_takenflag(0);
    pinata.set_scores(0);
    pinata.set_lastrefreshtime(runStartUnix);
    *pinata.mutable_start_time() = ToTimestamp(deviceNow);
    pinata.set_step(0);
    pinata.set_has_event_end(false);
    pinata.set_haspop(false);
    return true;
}

PinataGain AddPinataScores(cfg::PBKxPlayer& player, const cfg::PBEVPinataConfig& track, int32_t points) {
    PinataGain gain;
    auto& pinata = *player.mutable_pinatadata();
    gain.added = config::PinataPointsAdded(track, pinata.scores(), points);
    // With nothing to add, the stage scan is skipped and a negative result is reported as 0, so
    // the caller sees no gain and no step events.
    if (gain.added <= 0) {
        gain.added = 0;
        return gain;
    }
    pinata.set_scores(AddSaturated(pinata.scores(), gain.added));
    for (const cfg::ActivityPinataConfig& stage : track.stages()) {
        // The step rises inside the loop, so each row is compared with the highest stage reached
        // so far. With stages 1, 2, 3 at 20, 40, 60 points, step 0 and a score going from 10 to
        // 45, stages 1 and 2 are reported and step ends at 2. Rows must be in ascending stage
        // order, as a lower stage after a higher one would be passed over.
        if (pinata.scores() >= stage.collectnum() && stage.stage() > pinata.step()) {
            pinata.set_step(stage.stage());
            gain.reachedSteps.push_back(stage.stage());
        }
    }
    return gain;
}

bool TakePinataReward(cfg::PBKxPlayer& player, const cfg::ActivityPinataConfig& stage) {
    if (stage.stage() < 1 || stage.stage() > config::kPinataMaxStages) {
        return false;
    }
    auto& pinata = *player.mutable_pinatadata();
    // Neither the score nor an earlier claim is tested here, and a stage already taken also
    // returns true. IsPinataStageClaimable has to be asked first.
    pinata.set_takenflag(SetBitValAt(pinata.takenflag(), stage.stage(), 1));
    return true;
}

bool IsPinataStageClaimable(const cfg::PBKxPlayer& player, const cfg::ActivityPinataConfig& stage) {
    const auto& pinata = player.pinatadata();
    return pinata.scores() >= stage.collectnum() && !config::IsPinataStageTaken(pinata.takenflag(), stage.stage());
}

int CountClaimablePinataStages(const cfg::PBKxPlayer& player, const cfg::PBEVPinataConfig& track) {
    int count = 0;
    for (const cfg::ActivityPinataConfig& stage : track.stages()) {
        count += IsPinataStageClaimable(player, stage) ? 1 : 0;
    }
    return count;
}

int CountClaimedPinataStages(const cfg::PBKxPlayer& player, const cfg::PBEVPinataConfig& track) {
    int count = 0;
    // Goes through the rows of the table instead of counting bits, so a bit with no matching row
    // is not counted.
    for (const cfg::ActivityPinataConfig& stage : track.stages()) {
        count += config::IsPinataStageTaken(player.pinatadata().takenflag(), stage.stage()) ? 1 : 0;
    }
    return count;
}

bool RefreshAccumulateChargeRun(cfg::PBKxPlayer& player, int64_t runStartUnix) {
    auto& charge = *player.mutable_accumulatechargedata();
    // Unlike RefreshPinataRun there is no test of the run's window here; a start later than the
    // stored one is enough to clear points and claims.
    if (charge.lastrefreshtime() >= runStartUnix) {
        return false;
    }
    charge.set_takenflag(0);
    charge.set_scores(0);
    charge.set_lastrefreshtime(runStartUnix);
    return true;
}

bool AddAccumulateChargeScores(cfg::PBKxPlayer& player, int32_t points, int64_t runStartUnix, int64_t runEndUnix,
                               DateTime serverNow) {
    if (!IsRunInProgress(runStartUnix, runEndUnix, serverNow)) {
        return false;
    }
    auto& charge = *player.mutable_accumulatechargedata();
    // The points go to whatever run the record holds, as the stored start is not compared with
    // runStartUnix. Without RefreshAccumulateChargeRun first, they join the old total and are
    // wiped by the next reset.
    charge.set_scores(AddSaturated(charge.scores(), points));
    return true;
}

bool IsAccumulateChargeRowClaimable(const cfg::PBKxPlayer& player, int index, int32_t rowPoint) {
    const auto& charge = player.accumulatechargedata();
    // The range test comes first so that an index without a bit never reaches the bit test.
    return index >= 0 && index < kAccumulateChargeRewardBits && charge.scores() >= rowPoint &&
           !CheckBitValAt(charge.takenflag(), index);
}

bool TakeAccumulateChargeReward(cfg::PBKxPlayer& player, int index) {
    // Reads through the const accessor, so a refusal leaves an absent record absent. The points
    // are not compared with the row here; IsAccumulateChargeRowClaimable does that.
    if (index < 0 || index >= kAccumulateChargeRewardBits ||
        CheckBitValAt(player.accumulatechargedata().takenflag(), index)) {
        return false;
    }
    auto& charge = *player.mutable_accumulatechargedata();
    charge.set_takenflag(SetBitValAt(charge.takenflag(), index, 1));
    return true;
}

} // namespace orvel::schema::player
