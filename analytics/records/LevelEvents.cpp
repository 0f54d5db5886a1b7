/*
 * Turns engine level events and editor results into flat analytics records and guards the end of
 * an attempt. OnLevelEvent is the live path: it updates the ended flag and the stored enter data,
 * then builds the record with MakeLevelRecord and sends it. The stored enter data links two runs
 * of the program: Enter writes it, the first end deletes it, and SendInterruptedAttempt reports
 * what is still there at the next start. Records are positional, so the append order here must
 * match the field tables of the header.
 */
#include "analytics/records/LevelEvents.h"

#include "analytics/core/EventDataHelper.h"
#include "platform/core/Log.h"
#include "sdk/core/SDK.h"
#include "shell/storage/LocalData.h"

#include <exception>

namespace orvel::analytics {
namespace {

// The attempt's end was sent; the next Enter starts a new attempt.
bool g_attemptEnded = false;

// Shared by the level and editor snapshots, which have the same member names. The order is that of
// kProduceFields; note that the passive pair has vertical before horizontal, the reverse of the
// initiative pair.
template <class Snapshot> void AppendProduce(std::vector<FieldValue>& v, const Snapshot& s) {
    for (const int32_t value : {s.initiative_produce_paperplane,
                                s.initiative_produce_energycube,
                                s.initiative_produce_sparklingray_horizontal,
                                s.initiative_produce_sparklingray_vertical,
                                s.initiative_produce_iridescentcrystal,
                                s.passively_produce_paperplane,
                                s.passively_produce_energycube,
                                s.passively_produce_sparklingray_vertical,
                                s.passively_produce_sparklingray_horizontal,
                                s.passively_produce_iridescentcrystal,
                                s.match_paperplane_paperplane,
                                s.match_paperplane_sparklingray,
                                s.match_paperplane_energycube,
                                s.match_paperplane_iridescentcrystal,
                                s.match_sparklingray_sparklingray,
                                s.match_sparklingray_energycube,
                                s.match_sparklingray_iridescentcrystal,
                                s.match_energycube_energycube,
                                s.match_energycube_iridescentcrystal,
                                s.match_iridescentcrystal_iridescentcrystal}) {
        v.emplace_back(value);
    }
}

// Writes 9 groups of 5 values, 45 in all, to match kStepProgressFields. For k = 2 and t = 1 the
// value is at index 2 * 5 + 2 = 12 of that table, "step_progress_3_trgt2_remain".
template <class Snapshot> void AppendProgress(std::vector<FieldValue>& v, const Snapshot& s) {
    for (int k = 0; k < 9; ++k) {
        v.emplace_back(s.step_progress[k]);
        for (int t = 0; t < 4; ++t) {
            v.emplace_back(s.step_progress_trgt_remain[k][t]);
        }
    }
}

// Fills the 100 fields of kLevelEvent in table order: 30 head, 20 produce, 5 tail and 45 progress
// values. A default-constructed endType stands for null.
Record LevelRecord(std::string_view action, FieldValue endType, float rateScore, const match3::LevelEventData& s) {
    std::vector<FieldValue> v;
    v.reserve(kLevelEvent.fields.size());
    v.emplace_back(std::string(action));
    v.push_back(std::move(endType));
    v.emplace_back(rateScore);
    v.emplace_back(s.fuuu());
    v.emplace_back(s.level_pos_id);
    // Appended by itself because the field is unsigned; the lists below hold int32_t values.
    v.emplace_back(s.seed_id);
    v.emplace_back(s.level_type);
    v.emplace_back(s.level_version);
    for (const int32_t value : {s.step_remain,
                                s.step_used,
                                s.bfgame_sparklingray_horizontal,
                                s.bfgame_sparklingray_vertical,
                                s.bfgame_energycube,
                                s.bfgame_iridescentcrystal,
                                s.bfgame_paperplane,
                                s.ingame_hammer,
                                s.ingame_dart,
                                s.ingame_bowling,
                                s.ingame_refresh,
                                s.ingame_hammer_p,
                                s.ingame_dart_p,
                                s.ingame_bowling_p,
                                s.ingame_refresh_p,
                                s.extra_move_times,
                                s.challenge_times,
                                s.trgt1_remain,
                                s.trgt2_remain,
                                s.trgt3_remain,
                                s.trgt4_remain,
                                s.coin_number}) {
        v.emplace_back(value);
    }
    AppendProduce(v, s);
    for (const int32_t value : {s.guide, s.lv_tm, s.lv_AIhard, s.consecutiveChessNum, s.winstreak}) {
        v.emplace_back(value);
    }
    AppendProgress(v, s);
    return Record(kLevelEvent, std::move(v));
}

// Null when no source is set or the source has no local data; callers then skip the stored enter
// data.
shell::LocalData* Local() {
    const auto& source = EventDataHelper::Sources().local;
    return source ? source() : nullptr;
}

// Catches a failed send here, so that the caller's next step still runs, such as the delete in
// SendInterruptedAttempt.
void Send(const Record& record) {
    try {
        sdk::SDK::SendEvent(record);
    } catch (const std::exception& e) {
        platform::log::Error("[Analytics] level record not sent: {}", e.what());
    }
}

} // namespace

// The three end kinds share the action "lv_end" and differ in their end type. Enter and Reshuffle
// drop the given rateScore and send 0.
Record LevelEvents::MakeLevelRecord(match3::ELevelEventType type, const match3::LevelEventData& snapshot,
                                    float rateScore) {
    using match3::ELevelEventType;
    switch (type) {
    case ELevelEventType::Enter:
        return LevelRecord("lv_entr", {}, 0.0f, snapshot);
    case ELevelEventType::Reshuffle:
        return LevelRecord("lv_reshuffle", {}, 0.0f, snapshot);
    case ELevelEventType::PassEnd:
        return LevelRecord("lv_end", std::string("lv_pas"), rateScore, snapshot);
    case ELevelEventType::QuitEnd:
        // A quit after 0, 1 or 2 used steps counts as immediate; from 3 steps on it is "lv_quit".
        return LevelRecord("lv_end", std::string(snapshot.step_used < 3 ? "lv_immi_quit" : "lv_quit"), rateScore,
                           snapshot);
    case ELevelEventType::FailEnd:
        return LevelRecord("lv_end", std::string("lv_fail"), rateScore, snapshot);
    }
    // Reached only by a value outside the cases above. OnLevelEvent catches the exception and logs
    // it.
    throw std::invalid_argument("unknown level event type");
}

// Starts from a default snapshot and sets just the three values that the enter data keeps, as the
// rest of the attempt's state is gone after a restart.
Record LevelEvents::MakeInterruptRecord(int32_t levelPosId, uint32_t seedId, std::string levelType) {
    match3::LevelEventData snapshot;
    snapshot.level_pos_id = levelPosId;
    snapshot.seed_id = seedId;
    snapshot.level_type = std::move(levelType);
    return LevelRecord("lv_interrupt", {}, 0.0f, snapshot);
}

// Fills 74 fields: 8 head, 20 produce, 1 time and 45 progress values. The end type is passed
// through as given, without the quit rule of MakeLevelRecord.
Record LevelEvents::MakeEditorRecord(std::string_view levelEndType, std::string_view levelName,
                                     std::string_view userName, const match3::Match3EditorEventData& s) {
    std::vector<FieldValue> v;
    v.reserve(kMatch3EditorEvent.fields.size());
    v.emplace_back(std::string(levelEndType));
    v.emplace_back(std::string(levelName));
    v.emplace_back(std::string(userName));
    for (const int32_t value : {s.fuuu(), s.trgt1_remain, s.trgt2_remain, s.trgt3_remain, s.trgt4_remain}) {
        v.emplace_back(value);
    }
    AppendProduce(v, s);
    v.emplace_back(s.lv_tm);
    AppendProgress(v, s);
    return Record(kMatch3EditorEvent, std::move(v));
}

// Bookkeeping comes before sending. Enter stores the attempt first, so a stop at any later moment
// leaves it for the next start to report; Reshuffle changes neither the flag nor the stored data.
void LevelEvents::OnLevelEvent(match3::ELevelEventType type, const match3::LevelEventData& snapshot, float rateScore) {
    using match3::ELevelEventType;
    try {
        shell::LocalData* local = Local();
        if (type == ELevelEventType::Enter) {
            // Opens the new attempt, so its first end passes the check below.
            g_attemptEnded = false;
            if (local != nullptr) {
                local->WriteEnterMatch3({snapshot.level_pos_id, snapshot.seed_id, snapshot.level_type});
            }
        } else if (type != ELevelEventType::Reshuffle) {
            if (g_attemptEnded) {
                platform::log::Warning("[Analytics] level {}: a second end of the same attempt is not sent",
                                       snapshot.level_pos_id);
                return;
            }
            // Set before the delete and the send, so a failure in either does not let a second end
            // through.
            g_attemptEnded = true;
            if (local != nullptr) {
                local->DeleteEnterMatch3();
            }
        }
        Send(MakeLevelRecord(type, snapshot, rateScore));
    } catch (const std::exception& e) {
        platform::log::Error("[Analytics] level event not sent: {}", e.what());
    }
}

// Call it before the first Enter of a run: Enter writes the same stored data, and a running
// attempt would then be reported as interrupted.
void LevelEvents::SendInterruptedAttempt() {
    try {
        shell::LocalData* local = Local();
        if (local == nullptr) {
            return;
        }
        const std::optional<shell::LocalData::EnterMatch3Data> entered = local->GetEnterMatch3Data();
        if (!entered) {
            return;
        }
        // Send does not pass on a std::exception, so the stored data is deleted even when sending
        // failed and the attempt is not reported again at the next start.
        Send(MakeInterruptRecord(entered->level_pos_id, entered->seed_id, entered->level_type));
        local->DeleteEnterMatch3();
    } catch (const std::exception& e) {
        platform::log::Error("[Analytics] interrupted level not sent: {}", e.what());
    }
}

// The action is the record's only field; the Action_ constants of the header are the texts meant
// for it.
void LevelEvents::SendPropHint(std::string_view action) {
    PostRecord(kLevelPropHintEvent, {std::string(action)});
}

// The flag outlives a single test, so an end sent in one test would block an end without an Enter
// in the next.
void LevelEvents::ResetForTests() {
    g_attemptEnded = false;
}

} // namespace orvel::analytics
